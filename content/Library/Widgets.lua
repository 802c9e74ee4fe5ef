-- Widgets with a look. Each takes a parent, or nil for the window, and its `area`: see Area and Anchored.
-- The sections are described in docs/reference/widgets.md.

Widgets = {}

-- Change these before making the widgets.
Widgets.theme = {
    panel = 0xFF161C2D, field = 0xFF0B0F1B, control = 0xFF2A344E, over = 0xFF3A486B, thumb = 0xFF6B7BA6,
    accent = 0xFFF09030, highlight = 0x50F09030, hover = 0x18FFFFFF,
    text = 0xFFE8ECF4, faintText = 0xFF93A0BE, textOnAccent = 0xFF1A1206,
    face = "sans", textSize = 14, rowHeight = 28, barWidth = 12,
}

local theme = Widgets.theme

local SKIN, SKIN_SIDE, SKIN_CORNER = "$(_CURPATH_)Rounded.png", 32, 6
local PLAIN_BUTTON, TOGGLE_BUTTON = 0, 1
local ICON_SELECTED, ICON_UNDER_POINTER = 11, 13
local PADDING, LIST_MARGIN = 8, 4
local NO_LIMIT, NO_PART = -1, 0

---------------------------------------------------------------------------------------------------- looks

-- A caption is { text, color = ..., size = ..., align = ..., style = ..., margin = ... }.
local function Caption(caption)
    return caption ~= nil and InPlace {
        true, caption[1], caption.color or theme.text, theme.face, caption.size or theme.textSize,
        caption.align or 0, caption.style or 0, caption.margin or 0, 0, false,
    }
end

local function Look(color, caption, image, segments)
    local filled, tiled, writesDepth, hasVertexColors = true, false, false, false
    return Props(RenderFlags(RENDER_NO_FADE_IN), { CRender2D = {
        "CRender2D-v008", color, filled, Caption(caption), image ~= nil and InPlace { true, tiled, 1, image, "" },
        writesDepth, hasVertexColors, segments ~= nil and InPlace { true, segments, segments },
    } })
end

local function Rounded(color, caption)
    local corner, middle = InPlace { SKIN_CORNER, SKIN_CORNER, true }, InPlace { SKIN_SIDE - 2 * SKIN_CORNER, 0, false }
    return Look(color, caption, SKIN, InPlace { 3, corner, middle, corner })
end

-- Frames and their kin would otherwise follow a drag.
local FIXED = { CMoveHeader = { "CMoveHeader-v001", MSG_LBUTTON_DOWN, MSG_LBUTTON_UP, 0, 0, 0, false } }
local NO_INPUT = NodeFlags(NODE_IGNORE_INPUT)

---------------------------------------------------------------------------------------------------- things to look at

-- It keeps the pointer from what lies behind it.
function Widgets.Panel(parent, area)
    return Make(FOID_FRAME, parent, area, Look(theme.panel), FIXED)
end

-- A caption with nothing behind it. Like the tag, it takes a caption table, { "Score" }: a bare text shows nothing.
function Widgets.Label(parent, area, caption)
    return Make(FOID_GUI_OBJECT, parent, area, Look(CLEAR, caption), NO_INPUT)
end

-- A label on a plate.
function Widgets.Tag(parent, area, caption)
    return Make(FOID_GUI_OBJECT, parent, area, Rounded(theme.panel, caption), NO_INPUT)
end

function Widgets.Image(parent, area, path)
    return Make(FOID_GUI_OBJECT, parent, area, Look(WHITE, nil, path), NO_INPUT)
end

---------------------------------------------------------------------------------------------------- buttons

local function MakeButton(parent, area, text, buttonType)
    local over = Nested(Rounded(theme.over, { text }))
    local pressed = Nested(Rounded(theme.accent, { text, color = theme.textOnAccent }))
    local hasTooltip, movesWhenPressed = false, false
    return Make(FOID_BUTTON, parent, area, Rounded(theme.control, { text }), {
        CButton = { "CButton-3", buttonType, true, over, true, pressed, hasTooltip, movesWhenPressed },
    })
end

function Widgets.Button(parent, area, text, onClick)
    local button = MakeButton(parent, area, text, PLAIN_BUTTON)
    On(button, MSG_LBUTTON_CLICK, function() onClick() end)
    return button
end

-- Calls onChange(on), also for the first state.
function Widgets.Toggle(parent, area, text, on, onChange)
    local button = MakeButton(parent, area, text, TOGGLE_BUTTON)
    On(button, MSG_SELECT, function() onChange(true) end)
    On(button, MSG_DESELECT, function() onChange(false) end)
    G.SendMessage(NOBODY, button, on and MSG_SELECT or MSG_DESELECT, "", 0)
    return button
end

---------------------------------------------------------------------------------------------------- edit boxes

-- One line of at most `maxBytes`. Calls onEnter(text).
function Widgets.EditBox(parent, area, text, maxBytes, onEnter)
    local style, lineGap, multiLine = 0, 0, false
    local box = Make(FOID_EDIT_BOX, parent, area, Rounded(theme.field), { CEditBox = {
        "CEditBox-2", text, theme.text, theme.textSize, theme.face, style, NO_LIMIT, maxBytes,
        PADDING, PADDING - 1, lineGap, multiLine, theme.accent, theme.highlight,
    } })
    On(box, MSG_EDIT_ENTER, function() onEnter(G.GetGUIText(box)) end)
    return box
end

---------------------------------------------------------------------------------------------------- lists and bars

local function BarSection(target, step, thumbLength, thumbColor)
    local thumb = Nested(Area(0, 0, theme.barWidth, thumbLength), Rounded(thumbColor))
    local isSlider = target == NOBODY
    return { CScrollBar = {
        "1", target.id, target.contextId, isSlider, step, FOID_GUI_OBJECT, thumb, NO_PART, NO_PART,
    } }
end

local function ListSection(rowWidth)
    local function Icon(kind, color)
        return InPlace { kind, false, Nested(Area(0, 0, rowWidth, theme.rowHeight), Rounded(color)) }
    end
    local columns, gap, multiple, option, mustHaveOne, itemCount = 1, 0, false, false, true, 0
    return { CListBox = {
        "CListBox-2", NO_LIMIT, columns, rowWidth, theme.rowHeight, LIST_MARGIN, LIST_MARGIN, gap, gap,
        multiple, option, mustHaveOne, NO_LIMIT,
        2, Icon(ICON_SELECTED, theme.highlight), Icon(ICON_UNDER_POINTER, theme.hover), itemCount,
    } }
end

-- A column of texts with a scroll bar. Calls onSelect(index), counted from 1, also for the first text.
function Widgets.List(parent, area, texts, onSelect)
    local frame = Make(FOID_GUI_OBJECT, parent, area, Rounded(theme.field))
    local _, _, width, height = G.GetBoundingArea(frame, true)
    local listWidth = width - theme.barWidth - LIST_MARGIN
    local rowWidth = listWidth - 2 * LIST_MARGIN

    local list = Make(FOID_LIST_BOX, frame, Area(0, 0, listWidth, height), Look(CLEAR), ListSection(rowWidth))
    Make(FOID_SCROLL_BAR, frame, Area(listWidth, LIST_MARGIN, theme.barWidth, height - 2 * LIST_MARGIN), Look(CLEAR),
        BarSection(list.graphic, theme.rowHeight, theme.rowHeight, theme.thumb))

    for _, text in ipairs(texts) do
        local look = Look(CLEAR, { text, align = ALIGN_LEFT, margin = PADDING })
        G.AppendListItem(list, Part(Props(Area(0, 0, rowWidth, theme.rowHeight), look)), true)
    end
    On(list, MSG_LIST_ITEM_SELECTED, function(data) onSelect(tonumber(data:match("%d+$")) + 1) end)
    G.SelectListItem(list, 0, true, false)
    return list
end

-- Calls onChange(ratio), from 0 at the left to 1 at the right, also for the first ratio.
function Widgets.Slider(parent, area, ratio, onChange)
    local frame = Make(FOID_GUI_OBJECT, parent, area, Rounded(theme.field))
    local _, _, width, height = G.GetBoundingArea(frame, true)

    -- A bar lies along its own y axis.
    local onItsSide = At(0, height, 0, { 0, 0, -90 })
    local bar = Make(FOID_SCROLL_BAR, frame, Area(0, 0, height, width), onItsSide, Look(CLEAR),
        BarSection(NOBODY, PADDING, theme.rowHeight, theme.accent))
    On(bar, MSG_SCROLL_POSITION, function(data) onChange(tonumber(data)) end)
    -- A bar that is already at the ratio does not move, and so tells nothing: then the first ratio is given here.
    local before = G.GetScrollbarPos(bar)
    G.SendMessage(NOBODY, bar.graphic, MSG_MOVE_SCROLLBAR, tostring(ratio), 0)
    if G.GetScrollbarPos(bar) == before then
        onChange(before)
    end
    return bar
end
