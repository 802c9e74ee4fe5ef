-- What the scripts of a page test share. In every Lua state it follows the startup script, and
-- Constants.lua and Objects.lua of content/Library.

---------------------------------------------------------------------------------------------------- the test

local function Join(...)
    local words = table.pack(...)
    for index = 1, words.n do
        words[index] = tostring(words[index])
    end
    return table.concat(words, " ")
end

-- Adds one text to what the test gets from TakeReports: the values, with a blank between them.
function Report(...)
    ZARNGLUE.NotifyToBrowser("test.report", Join(...))
end

-- Calls a function. An error in it fails the test.
local function Guarded(call, ...)
    local function Finish(succeeded, ...)
        if succeeded then
            return ...
        end
        ZARNGLUE.NotifyToBrowser("test.error", (...))
    end
    return Finish(xpcall(call, debug.traceback, ...))
end

-- The class of a main script whose constructor runs `body`. Its instance is the global `page`, and its destructor
-- calls the global OnLeave, if there is one.
function PageClass(body)
    local class = {}

    function class:Constructor()
        page = self
        UsePage(self)
        On(page, "test.run", function(code)
            ZARNGLUE.NotifyToBrowser("test.answer", Join(assert(load(code))()))
        end)
        Guarded(body)
        ZARNGLUE.NotifyToBrowser("test.started", tostring(GLOBALDATA):match("0x%x+"))
    end

    function class:Destructor()
        if OnLeave then
            Guarded(OnLeave)
        end
    end

    return class
end

---------------------------------------------------------------------------------------------------- handlers

local PlainHandler = Handler

function Handler(call)
    return PlainHandler(function(...) return Guarded(call, ...) end)
end

-- Reports the label for each such message.
function Listen(source, message, label)
    On(source, message, function() Report(label) end)
end

-- The same, followed by the message's text.
function ListenWithText(source, message, label)
    On(source, message, function(data) Report(label, data) end)
end

---------------------------------------------------------------------------------------------------- properties

-- What a GUI object shows: a colour; an image; a text from its top left corner.
function Filled(color)
    return { CRender2D = { "CRender2D-4", color, true, false, false } }
end

function WithImage(path)
    return { CRender2D = { "CRender2D-4", WHITE, true, false, true, false, false, path, "" } }
end

function WithText(text, color, size)
    local leftAndTop = 0x5
    local font = { 2, { "sans", size or 16, leftAndTop, 0, 0, 0, false } }
    return { CRender2D = { "CRender2D-4", CLEAR, true, true, text, color or WHITE, font, false } }
end

-- The left button turns it, by 0.4 degrees a pixel, and the wheel zooms, by a tenth a notch.
ORBIT = { CBaseController = { "1", 1, 1, false, false, 0, 1, 0xFFFF, false } }

---------------------------------------------------------------------------------------------------- making things
-- Each of these gives a logic object, and takes further tables of sections after its own arguments.
-- A parent of nil is the main window, and one of false is none.

function Panel(parent, x, y, width, height, color, ...)
    return Make(FOID_GUI_OBJECT, parent, Area(x, y, width, height), Filled(color), ...)
end

function Image(parent, x, y, width, height, path, ...)
    return Make(FOID_GUI_OBJECT, parent, Area(x, y, width, height), WithImage(path), ...)
end

function Text(parent, x, y, width, height, text, color, ...)
    return Make(FOID_GUI_OBJECT, parent, Area(x, y, width, height), WithText(text, color), ...)
end

function Space()
    return Logic(false, "", "", SPACE_OBJECT)
end

-- At `eye`, { x, y, z }, looking at the origin, with +z up. It sees from 1 to 1000, and 45 degrees from top to bottom.
function Camera(space, eye, ...)
    return Make(FOID_3D_CAMERA, space, At(eye[1], eye[2], eye[3]), Kinds(0, 0), { C3DCamera = { "1", 0, 0, 0 } }, ...)
end

-- It clears its area to black.
function View(parent, x, y, width, height, camera, ...)
    local clearing = { CFrameBase = { "CFrameBase-v001", true, 0xFF, BLACK, 0, 0, 0, 0 } }
    local view = Make(FOID_VIEW, parent, Area(x, y, width, height), Kinds(FOID_BOUNDING_INTERFACE, 0), clearing, ...)
    if camera then
        G.AttachCamera(view, camera)
    end
    return view
end

-- The main light, at `position`, aimed at the origin.
function Light(space, position, ambient, diffuse, ...)
    local light = { C3DLight = { "C3DLight-5", 0, 0, 0, 0, ambient or BLACK, diffuse or WHITE, BLACK, true } }
    return Make(FOID_3D_LIGHT, space, At(position[1], position[2], position[3]), Kinds(0, 0), light, ...)
end

-- Under this light every face of a box has its colour, if that is one of the named ones. A later light replaces it.
function FullLight(space)
    return Light(space, { 0, -500, 500 }, WHITE, WHITE)
end

-- A cube that reaches 1 from its centre, and does not fade in. It is always lit.
function Box(parent, x, y, z, color, ...)
    return Make(FOID_3D_OBJECT, parent, At(x, y, z), Kinds(FOID_BOUNDING_BOX, FOID_RENDER_3D), {
        CBoundingBox = { "CBoundingBox-v001", -1, -1, -1, 1, 1, 1, 50 },
        CRender3D = { "CRender3D-2", color, true, false, true },
        CRenderObject = { "CRenderObject-2", 1, 1, 1, 1, false, 0x20 },
    }, ...)
end

-- Gives a space with a FullLight, its camera, and the camera's view, which fills the window.
-- The further tables go to the camera. From the default eye, +x is to the right and +z up.
function Scene(eye, ...)
    local space = Space()
    local camera = Camera(space, eye or { 0, -10, 0 }, ...)
    FullLight(space)
    local _, _, width, height = G.GetBoundingArea(Object(G.GetMainWindow()), true)
    return space, camera, View(nil, 0, 0, width, height, camera)
end

---------------------------------------------------------------------------------------------------- widgets

-- Tables of sections as a value that may be absent, within a section.
local function Optional(sections)
    return sections and { 2, { true, Nested(sections) } } or false
end

-- The properties of a coloured rectangle that does not fade in.
function Tile(width, height, color, ...)
    return Props(Area(0, 0, width, height), Filled(color), RenderFlags(RENDER_NO_FADE_IN), ...)
end

-- Options: type, over, pressed and disabled (colours), tooltip (properties), offset.
function ButtonProps(width, height, color, options)
    local function Look(stateColor)
        return Optional(stateColor and Tile(0, 0, stateColor))
    end
    return Tile(width, height, color, { CButton = {
        "CButton-v001", options.type or 0, Look(options.over), Look(options.pressed), Optional(options.tooltip),
        options.offset or false, Look(options.disabled),
    } })
end

function Button(parent, x, y, width, height, color, options)
    return Make(FOID_BUTTON, parent, ButtonProps(width, height, color, options or {}), At(x, y, 0))
end

-- White on blue, with a red caret and a green selection. Options: text, wrap (a width), limit, mask.
function EditBox(parent, x, y, width, height, options)
    return Make(FOID_EDIT_BOX, parent, Tile(width, height, BLUE), At(x, y, 0), { CEditBox = {
        "CEditBox-3", options.text or "", WHITE, 14, "sans", 0, options.wrap or -1, options.limit or -1, 2, 2, 2,
        options.wrap ~= nil, RED, GREEN, options.mask or "",
    } })
end

-- It has no background. Options: rows, columns, itemWidth, itemHeight, margin, gap, multiple, mustHaveOne, maxSlots,
-- icons (properties by kind), autoArrange.
function ListBox(parent, x, y, width, height, options)
    local icons, iconCount = {}, 0
    for kind, properties in pairs(options.icons or {}) do
        iconCount = iconCount + 1
        icons[iconCount] = { 2, { kind, false, Nested(properties) } }
    end
    local margin, gap = options.margin or 0, options.gap or 0
    return Make(FOID_LIST_BOX, parent, Tile(width, height, CLEAR), At(x, y, 0), { CListBox = {
        "CListBox-v002", options.rows or 0, options.columns or 0, options.itemWidth or 0, options.itemHeight or 0,
        margin, margin, gap, gap, options.multiple or false, false, options.mustHaveOne or false,
        options.maxSlots or -1, iconCount, { 2, icons }, 0, options.autoArrange or false, true,
    } })
end

-- Ten wide, with a yellow thumb and white buttons of ten by ten. Without a target it is a slider.
function ScrollBar(parent, x, y, height, target, lineStep, ...)
    local function Piece(color)
        return { 2, { FOID_GUI_OBJECT, Nested(Tile(10, 10, color)) } }
    end
    local id = target or NOBODY
    return Make(FOID_SCROLL_BAR, parent, Tile(10, height, CLEAR), At(x, y, 0), { CScrollBar = {
        "1", id.id, id.contextId, target == nil, lineStep, Piece(YELLOW), Piece(WHITE), Piece(WHITE),
    } }, ...)
end
