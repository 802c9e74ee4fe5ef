-- Objects as values, handlers as functions, and property tables from parts.

---------------------------------------------------------------------------------------------------- objects

local objectType = {
    __eq = function(a, b) return a.id == b.id and a.contextId == b.contextId end,
    __tostring = function(object) return object.id .. " " .. object.contextId end,
}

-- An id as one value, or nil: Object(G.FindObject("door")). A script's `self` also counts as an object.
function Object(id, contextId)
    return id and setmetatable({ id = id, contextId = contextId }, objectType)
end

NOBODY = Object(0, 0)

local function Spread(...)
    local arguments, spread, count = table.pack(...), {}, 0
    for index = 1, arguments.n do
        local value = arguments[index]
        if type(value) == "table" and value.contextId then
            spread[count + 1], spread[count + 2], count = value.id, value.contextId, count + 2
        else
            spread[count + 1], count = value, count + 1
        end
    end
    return table.unpack(spread, 1, count)
end

-- ZARNGLUE, with each object among the arguments passed as its two integers: G.SetNodeFlag(panel, 1, true).
G = setmetatable({}, {
    __index = function(_, name)
        local glue = ZARNGLUE[name] or error("there is no ZARNGLUE." .. name, 2)
        return function(...) return glue(Spread(...)) end
    end,
})

---------------------------------------------------------------------------------------------------- handlers

local listener
local handlerCount = 0

-- Names the instance that hears all messages and timers: the main script's `self`.
function UsePage(instance)
    listener = instance
end

-- Makes a function of (data, sender) a method of the page, and gives its name: for whatever takes a handler's name.
function Handler(call)
    handlerCount = handlerCount + 1
    local name = "Handler" .. handlerCount
    listener[name] = function(_, data, senderId, senderContextId)
        return call(data, Object(senderId, senderContextId))
    end
    return name
end

-- Calls `call(data, sender)` when the source receives the message, which is a number or a name.
function On(source, message, call)
    local register = type(message) == "string" and G.RegisterStringMessage or G.RegisterMessage
    register(listener, source, message, Handler(call), true)
end

-- Gives the timer's name.
function Every(milliseconds, call)
    local name = Handler(call)
    G.SetLoopTimer(listener, name, milliseconds, name, 0)
    return name
end

function Delete(object)
    G.SendMessage(NOBODY, object, MSG_DELETE, "", 0)
end

---------------------------------------------------------------------------------------------------- properties

-- A property table from tables of sections, of which later ones win: Props(At(1, 2, 3), { CNodeObject = { "1", 1 } }).
function Props(...)
    local properties = {}
    for index = 1, select("#", ...) do
        for name, section in pairs(select(index, ...) or {}) do
            if type(name) == "string" then
                if not properties[name] then
                    properties[#properties + 1] = name
                end
                properties[name] = section
            end
        end
    end
    return properties
end

-- Two values of a section that stand for more: a nested property table, from tables of sections, and a list's values.
function Nested(...)
    return { 0, Props(...) }
end

function InPlace(list)
    return { 2, list }
end

-- A position, and perhaps a rotation in degrees and a scale, each { x, y, z }.
function At(x, y, z, rotation, scale)
    local r, s = rotation or { 0, 0, 0 }, scale or { 1, 1, 1 }
    local hasMotion, hasLayout = false, false
    return { CPositionObject = { "CPositionObject-2", x, y, z, InPlace(r), InPlace(s), hasMotion, hasLayout, false } }
end

-- The kinds of an object's bounds and of its render component. A render kind of 0 is none.
-- Only components that are named here read their sections; those made by default do not.
function Kinds(bounding, render)
    return { CGraphicObject = { "1", bounding, render } }
end

-- The place of a GUI object within its parent.
function Area(x, y, width, height)
    return Props(At(x, y, 0), Kinds(FOID_BOUNDING_INTERFACE, FOID_RENDER_2D), {
        CBoundingInterface = { "1", 0, 0, width, height },
    })
end

-- The same, placed by layout flags: x and y are then measured from the parent's centre or far edges.
function Anchored(flags, x, y, width, height)
    local hasMotion, hasLayout = false, true
    return Props(Area(x, y, width, height), {
        CPositionObject = { "1", x, y, 0, 0, 0, 0, 1, 1, 1, hasMotion, hasLayout },
        CLayoutObject = { "1", flags },
    })
end

function NodeFlags(flags)
    return { CNodeObject = { "1", flags } }
end

function RenderFlags(flags)
    return { CRenderObject = { "CRenderObject-2", 1, 1, 1, 1, false, flags } }
end

---------------------------------------------------------------------------------------------------- making things
-- A parent of nil is the main window, and one of false is none.

function Attach(parent, object)
    if parent then
        G.AddLogicChild(parent, object)
    elseif parent == nil then
        G.AddToMainWindow(object)
    end
    return object
end

-- A logic object without a graphic, perhaps with a class script and a name.
function Logic(parent, script, name, logicType)
    return Attach(parent, Object(G.CreateLogicObject(name or "", script or "", logicType or LOGIC_OBJECT)))
end

local logicTypes = {
    [FOID_3D_OBJECT] = CLIENT_OBJECT, [FOID_3D_LIGHT] = CLIENT_OBJECT, [FOID_3D_CAMERA] = CAMERA_OBJECT,
}

-- One that carries a graphic object of that kind, which is its field `graphic`. Tables of sections follow.
function Make(kind, parent, ...)
    local object = Logic(false, "", "", logicTypes[kind])
    object.graphic = Object(G.CreateGraphicObject("", "", object, kind, Props(...))) or error("no graphic was made", 2)
    return Attach(parent, object)
end

-- A graphic object that stands alone, such as an item for a list.
function Part(properties, kind)
    return Object(G.CreateGraphicObject("", "", NOBODY, kind or FOID_GUI_OBJECT, properties))
end
