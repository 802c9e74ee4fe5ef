-- A box in a 3D view, under an image and a line of text. Drag to turn it; the wheel zooms.
-- The property sections are described in docs/reference.

local LOGIC_OBJECT, CLIENT_OBJECT, SPACE, CAMERA_OBJECT = 0, 1, 2, 3

local BOUNDING_RECT, BOUNDING_BOX, RENDER_2D, RENDER_3D = 0x10002, 0x10005, 0x10009, 0x1000A
local OBJECT_3D, GUI_OBJECT, VIEW, CAMERA, LIGHT = 0x1000F, 0x10013, 0x10014, 0x10015, 0x10016

local LEFT_DRAG, WHEEL = 1, 0xFFFF
local FILL_PARENT, ALIGN_LEFT = 0x30, 0x1

-- Makes a logic object that carries a graphic object of that kind, below `parent` or else in the window.
-- An object is kept as { id, contextId }.
local function Create(parent, logicType, kind, sections)
    local properties = {}
    for name, values in pairs(sections) do
        properties[#properties + 1], properties[name] = name, values
    end

    local id, contextId = ZARNGLUE.CreateLogicObject("", "", logicType)
    ZARNGLUE.CreateGraphicObject("", "", id, contextId, kind, properties)
    if parent then
        ZARNGLUE.AddLogicChild(parent[1], parent[2], id, contextId)
    else
        ZARNGLUE.AddToMainWindow(id, contextId)
    end
    return { id, contextId }
end

local function Position(x, y, z, hasLayout)
    return { "CPositionObject-2", x, y, z, 0, 0, 0, 1, 1, 1, false, hasLayout or false, false }
end

local function Rectangle(width, height)
    return { "1", 0, 0, width, height }
end

-- Gives the scene's camera.
local function CreateScene()
    local space = { ZARNGLUE.CreateLogicObject("", "", SPACE) }
    Create(space, CLIENT_OBJECT, LIGHT, {
        CGraphicObject = { "1", 0, 0 },
        CPositionObject = Position(3, -6, 9),
        C3DLight = { "C3DLight-5", 0, 0, 0, 0, 0xFF484848, 0xFFE0E0E0, 0xFF000000, true },
    })
    Create(space, CLIENT_OBJECT, OBJECT_3D, {
        CGraphicObject = { "1", BOUNDING_BOX, RENDER_3D },
        CBoundingBox = { "1", -1, -1, -1, 1, 1, 1 },
        CRender3D = { "1", 0xFFF09030, true, false },
    })
    return Create(space, CAMERA_OBJECT, CAMERA, {
        CPositionObject = Position(4, -6, 3),
        C3DCamera = { "1", 0, 0, 0 },
        CBaseController = { "1", 1, LEFT_DRAG, false, false, 0, 1, WHEEL, true, 3, 40, 0.1 },
    })
end

local function CreateView(camera)
    local view = Create(nil, LOGIC_OBJECT, VIEW, {
        CGraphicObject = { "1", BOUNDING_RECT, 0 },
        CPositionObject = Position(0, 0, 0, true),
        CLayoutObject = { "1", FILL_PARENT },
        CFrameBase = { "CFrameBase-v001", true, 0, 0, 0, 0, 0, 0 },
    })
    ZARNGLUE.AttachCamera(view[1], view[2], camera[1], camera[2])
end

local function CreateHeading()
    Create(nil, LOGIC_OBJECT, GUI_OBJECT, {
        CGraphicObject = { "1", BOUNDING_RECT, RENDER_2D },
        CPositionObject = Position(16, 16, 0),
        CBoundingInterface = Rectangle(48, 48),
        CRender2D = { "1", 0xFFFFFFFF, true, false, true, "Logo.png", "" },
    })
    Create(nil, LOGIC_OBJECT, GUI_OBJECT, {
        CGraphicObject = { "1", BOUNDING_RECT, RENDER_2D },
        CPositionObject = Position(76, 28, 0),
        CBoundingInterface = Rectangle(400, 28),
        CRender2D = { "CRender2D-4", 0, true, true, "Drag to turn, scroll to zoom", 0xFFE8ECF4, "sans", 20,
                      ALIGN_LEFT, 0, 0, 0, false, false },
    })
end

function SampleMain_ClassDefinition()
    SampleMain = {}

    function SampleMain:Constructor()
        CreateView(CreateScene())
        CreateHeading()
    end
end
