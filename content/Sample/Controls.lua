-- The heading, and the panel that changes the aquarium.

Controls = { PANEL_WIDTH = 236 }

local MARGIN, GAP = 20, 6
local LOGO_SIDE, TITLE_SIZE, TEXT_WIDTH, LINE_HEIGHT = 48, 24, 300, 28
local PANEL_WIDTH, PADDING = Controls.PANEL_WIDTH, 19
local CAPTION_SIZE, CAPTION_HEIGHT, CONTROL_HEIGHT, LIST_HEIGHT, SECTION_GAP = 11, 24, 32, 204, 20

local FIRST_NAME, MAX_NAME_BYTES = "Otto", 12
local MOVES, FIRST_MOVE = { "Rest", "Wave", "Swim" }, "Wave"
local FIRST_SUN = 0.22

local theme = Widgets.theme

local function CreateHeading()
    local x = MARGIN + LOGO_SIDE + 2 * GAP
    Widgets.Image(nil, Area(MARGIN, MARGIN, LOGO_SIDE, LOGO_SIDE), "Art/Logo.png")
    Widgets.Label(nil, Area(x, MARGIN, TEXT_WIDTH, LINE_HEIGHT),
        { "Zarn", size = TITLE_SIZE, style = STYLE_BOLD, align = ALIGN_LEFT })
    Widgets.Label(nil, Area(x, MARGIN + TITLE_SIZE, TEXT_WIDTH, LINE_HEIGHT),
        { "3D pages in Lua", color = theme.faintText, align = ALIGN_LEFT })
    Widgets.Label(nil, Anchored(LAYOUT_BOTTOM, MARGIN, GAP, TEXT_WIDTH, LINE_HEIGHT),
        { "Drag to turn, scroll to zoom", color = theme.faintText, align = ALIGN_LEFT })
end

-- Gives a function that adds a captioned row to the panel, and returns the areas of its `count` equal cells.
local function Rows(panel)
    local width, y = PANEL_WIDTH - 2 * PADDING, PADDING - GAP
    return function(caption, height, count)
        Widgets.Label(panel, Area(PADDING, y, width, CAPTION_HEIGHT),
            { caption, size = CAPTION_SIZE, style = STYLE_BOLD, color = theme.faintText, align = ALIGN_LEFT })
        local cells, step = {}, math.floor((width + GAP) / count)
        for index = 1, count do
            cells[index] = Area(PADDING + (index - 1) * step, y + CAPTION_HEIGHT, step - GAP, height)
        end
        y = y + CAPTION_HEIGHT + height + SECTION_GAP
        return cells
    end
end

local function LookNames()
    local names = {}
    for index, look in ipairs(Looks) do
        names[index] = look.name
    end
    return names
end

local function CreatePanel()
    local panel = Widgets.Panel(nil, Anchored(LAYOUT_RIGHT + LAYOUT_FILL_HEIGHT, 0, 0, PANEL_WIDTH, 1))
    local Row = Rows(panel)

    Widgets.EditBox(panel, Row("NAME", CONTROL_HEIGHT, 1)[1], FIRST_NAME, MAX_NAME_BYTES, Aquarium.SetName)

    for index, cell in ipairs(Row("MOVE", CONTROL_HEIGHT, #MOVES)) do
        Widgets.Button(panel, cell, MOVES[index], function() Aquarium.Play(MOVES[index]) end)
    end

    local cells = Row("FLOOR", CONTROL_HEIGHT, 2)
    Widgets.Toggle(panel, cells[1], "Shadow", true, Aquarium.SetShadow)
    Widgets.Toggle(panel, cells[2], "Mirror", true, Aquarium.SetMirror)

    Widgets.Slider(panel, Row("SUN", theme.barWidth, 1)[1], FIRST_SUN, Aquarium.SetSun)

    Widgets.List(panel, Row("LOOK", LIST_HEIGHT, 1)[1], LookNames(), function(index) Aquarium.SetLook(Looks[index]) end)
end

function Controls.Create()
    CreateHeading()
    CreatePanel()
    Aquarium.SetName(FIRST_NAME)
    Aquarium.Play(FIRST_MOVE)
end
