-- A page that misuses the engine, by spoiling what Specimens.lua shows. FOLDER is its scratch folder, with a slash.
-- With ZARN_TRACE set, each call is printed before it is made.

Hostile = {}

local NAN, INFINITY = 0 / 0, math.huge
local TRACE = os.getenv("ZARN_TRACE")

local NUMBERS = {
    0, 1, -1, 2, 3, 4, 7, 8, 9, 16, 17, 40, 255, 0.5, -0.5, 1e-9, 1e-40, 1000, -1000, 32768, 65536, 1e6, 2 ^ 31 - 1,
    -2 ^ 31, 2 ^ 32 - 1, 2 ^ 53, 1e19, 3e38, -3e38, 1e300, INFINITY, -INFINITY, NAN,
}
-- None is a path that leaves the scratch folder, or the address of a server.
local TEXTS = {
    "", " ", "1", "true", "x", "%s%n%s", "a\0b", "\255\254\192", "\240\159", "\n\r\t|\"", "nan nan", "1e39 -1e39",
    "2147483647 -2147483648", ("long "):rep(300), "spare", "plain", "tip", "missing.hwm", "a.bmp", "cube.hwm",
    "strip.hwm", "made.hwm", "hero.bin", "sway.hwa", "wide.morph", "paints.mat", "Idler.lua", "beep.wav",
}
local loop = { "loop" }
loop.loop = { { 0, loop } }
local OTHERS = { true, false, {}, { 1, 2 }, { "a", a = 5 }, loop, print, io.stdout, GLOBALDATA }

local cast, objects, calls, sections, callNames, messages, kinds, method

---------------------------------------------------------------------------------------------------- chance

local state

-- From 1 to `count`. The same on every machine, unlike math.random.
local function Roll(count)
    state = state * 48271 % 2147483647
    return state % count + 1
end

local function OneIn(count)
    return Roll(count) == 1
end

local function Any(list)
    return list[Roll(#list)]
end

local function SortedKeys(map)
    local keys = {}
    for key in pairs(map) do
        keys[#keys + 1] = key
    end
    table.sort(keys)
    return keys
end

---------------------------------------------------------------------------------------------------- spoiling

local function IsObject(value)
    return type(value) == "table" and value.contextId
end

-- Mostly a bad value of the same type, which gets further than one of another.
local function Spoiled(value)
    if IsObject(value) then
        return OneIn(12) and Object(Any(NUMBERS), Any(NUMBERS)) or Any(objects)
    elseif OneIn(12) then
        return Any(Any { NUMBERS, TEXTS, OTHERS })
    elseif type(value) == "boolean" then
        return not value
    elseif type(value) == "string" then
        return Any(TEXTS)
    elseif KIND_SECTIONS[value] and value > FOID_NOTIFIER_SET then
        return Any(kinds)
    elseif type(value) == "number" and value >= MSG_GROUP_MOUSE and value <= MSG_TOUCH_END then
        return Any(messages)
    end
    return OneIn(6) and bit32.lshift(1, Roll(16) - 1) or Any(NUMBERS)
end

-- A copy of the table, and a list of the places in it: { table, key } for each plain value.
local function Dissect(original, places)
    local copy = {}
    for index, value in ipairs(original) do
        if type(value) == "table" and not IsObject(value) then
            copy[index] = Dissect(value, places)
        elseif type(original[value]) == "table" and type(value) == "string" then
            copy[index], copy[value] = value, Dissect(original[value], places)
        else
            copy[index], places[#places + 1] = value, { copy, index }
        end
    end
    return copy, places
end

-- A copy of a list of arguments or of a section, with a few of its values spoiled, however deep they lie.
local function Damaged(original)
    local copy, places = Dissect(original, {})
    for _ = 1, #places > 0 and Roll(4) - 1 or 0 do
        local place = Any(places)
        place[1][place[2]] = Spoiled(place[1][place[2]])
    end
    return copy
end

---------------------------------------------------------------------------------------------------- calling

local function Describe(value, depth)
    if type(value) ~= "table" or IsObject(value) or depth > 8 then
        return type(value) == "string" and ("%q"):format(value:sub(1, 40)) or tostring(value)
    end
    local words = {}
    for index, element in ipairs(value) do
        local section = type(element) == "string" and value[element]
        words[index] = section and element .. "=" .. Describe(section, depth + 1) or Describe(element, depth + 1)
    end
    return "{" .. table.concat(words, ", ") .. "}"
end

local function InFolder(path)
    return (type(path) == "string" or type(path) == "number") and path ~= "" and FOLDER .. "/" .. path or path
end

local function Nothing() end

-- By function and argument, what keeps the machine out of harm's way.
local RESTRAINTS = {
    ChangeImage = { InFolder, nil, nil, InFolder },
    CopyFile = { InFolder, InFolder },
    CreateConnector = { [3] = Nothing },
    DeleteFile = { InFolder },
    RemoveFolder = { InFolder },
    UpgradeLuaFile = { InFolder },
}

local function Call(name, ...)
    local arguments = table.pack(...)
    for index, restrain in pairs(RESTRAINTS[name] or {}) do
        arguments[index] = restrain(arguments[index])
    end
    if TRACE then
        io.stderr:write(name, " ", Describe(arguments, 0), "\n")
    end
    return G[name](table.unpack(arguments, 1, arguments.n))
end

local function Adopt(name, object)
    objects[#objects + 1] = object
    if TRACE and object then
        io.stderr:write(name, " is ", tostring(object), "\n")
    end
    return object
end

---------------------------------------------------------------------------------------------------- blows

local function SpoilCall()
    local name = Any(callNames)
    local first, second = Call(name, table.unpack(Damaged(calls[name])))
    if name:find("^Create") then
        Adopt(name, Object(first, second))
    end
end

local function SendAnything()
    Call("SendMessage", Any(objects), Any(objects), OneIn(4) and MSG_DELETE or Any(messages), Any(TEXTS), Any { 0, 0, 30 })
end

-- The sections of the given kinds, of which a few are damaged.
local function Properties(...)
    local properties = {}
    for _, kind in ipairs { ... } do
        for _, name in ipairs(KIND_SECTIONS[kind]) do
            local section = Any(sections[name])
            properties = Props(properties, { [name] = OneIn(select("#", ...) > 1 and 3 or 1) and Damaged(section) or section })
        end
    end
    return properties
end

local GUI_KINDS = {
    FOID_GUI_OBJECT, FOID_FRAME_BASE, FOID_FRAME, FOID_VIEW, FOID_BUTTON, FOID_EDIT_BOX, FOID_LIST_BOX, FOID_SCROLL_BAR,
}
local SCENE_KINDS = { FOID_3D_OBJECT, FOID_3D_OBJECT, FOID_3D_OBJECT, FOID_3D_CAMERA, FOID_3D_LIGHT, FOID_GRAPHIC_OBJECT }
local BOUNDING_KINDS = { FOID_BOUNDING_BOX, FOID_BOUNDING_SPHERE, FOID_BOUNDING_INTERFACE }
local RENDER_KINDS = {
    FOID_RENDER_2D, FOID_RENDER_3D, FOID_RENDER_RESOURCE, FOID_RENDER_RESOURCE, FOID_RENDER_LINE, FOID_GRID_OBJECT,
    FOID_RENDER_REDIRECT_OBJECT,
}

local function MakeAnything()
    local isGUI = OneIn(2)
    local kind = Any(isGUI and GUI_KINDS or SCENE_KINDS)
    local plain = isGUI and not OneIn(4)
    local bounding = plain and FOID_BOUNDING_INTERFACE or Any(BOUNDING_KINDS)
    local render = plain and FOID_RENDER_2D or Any(RENDER_KINDS)
    local properties = Props(Properties(kind, bounding, render, FOID_POSITION_OBJECT, FOID_NODE_OBJECT), Kinds(bounding, render))

    local owner = Adopt("owner", Object(Call("CreateLogicObject", "", "", isGUI and LOGIC_OBJECT or CLIENT_OBJECT)))
    Adopt("graphic", Object(Call("CreateGraphicObject", "", "", owner, kind, properties)))
    if isGUI and not OneIn(4) then
        Call("AddToMainWindow", owner)
    else
        Call("AddLogicChild", OneIn(4) and Any(objects) or cast.space, owner)
    end
    if kind == FOID_VIEW then
        Call("AttachCamera", owner, cast.camera)
    elseif kind == FOID_3D_CAMERA then
        Call("AttachCamera", cast.view, owner)
    end
end

-- Any kind of component on any object, whether it belongs there or not.
local function ReloadAnything()
    local kind = Any(kinds)
    Call("SetProperty", Any(objects), kind, Properties(kind), true)
end

-- The one who has such a section reads it again. Most are found under the kind of their family.
local function ReloadInPlace()
    local name, kind, family = table.unpack(Any {
        { "camera", FOID_ENVIRONMENT_MAP_MANAGER }, { "camera", FOID_SHADOW_MAP_MANAGER }, { "camera", FOID_POST_EFFECTOR },
        { "camera", FOID_3D_CAMERA, FOID_GRAPHIC_OBJECT }, { "light", FOID_3D_LIGHT, FOID_GRAPHIC_OBJECT },
        { "list", FOID_LIST_BOX, FOID_GRAPHIC_OBJECT }, { "bar", FOID_SCROLL_BAR, FOID_GRAPHIC_OBJECT },
        { "edit", FOID_EDIT_BOX, FOID_GRAPHIC_OBJECT }, { "button", FOID_BUTTON, FOID_GRAPHIC_OBJECT },
        { "screen", FOID_FRAME, FOID_GRAPHIC_OBJECT }, { "view", FOID_VIEW, FOID_GRAPHIC_OBJECT },
        { "actor", FOID_RENDER_RESOURCE, FOID_RENDER_OBJECT }, { "label", FOID_RENDER_2D, FOID_RENDER_OBJECT },
        { "grid", FOID_GRID_OBJECT, FOID_RENDER_OBJECT }, { "line", FOID_RENDER_LINE, FOID_RENDER_OBJECT },
        { "walker", FOID_POSITION_OBJECT }, { "space", FOID_FOG_OBJECT },
    })
    Call("SetProperty", cast[name].graphic or cast[name], family or kind, Properties(kind), true)
end

local BLOWS = {
    calls = { SpoilCall, SpoilCall, SpoilCall, SpoilCall, SpoilCall, SpoilCall, SpoilCall, SendAnything },
    properties = { MakeAnything, MakeAnything, ReloadInPlace, ReloadInPlace, ReloadAnything, SpoilCall },
}
BLOWS.handlers = { SpoilCall, SpoilCall, SpoilCall, SendAnything, SendAnything, ReloadInPlace }

local blows
local blowsLeftToHandlers = 0

-- What the engine sends in the middle of its own work.
local BUSY_MESSAGES = {
    MSG_BEFORE_RENDER, MSG_RENDER, MSG_AFTER_RENDER, MSG_RUN, MSG_CULLING, MSG_CAN_RENDER, MSG_BEFORE_VIEW, MSG_AFTER_VIEW,
    MSG_RENDERED, MSG_MOVING_STARTED, MSG_CALC_WORLD_MATRIX, MSG_MOUSE_OVER, MSG_MOUSE_LEAVE, MSG_LBUTTON_DOWN,
    MSG_FLAG_CHANGED, MSG_CHILD_ADDED, MSG_CHILD_REMOVED, MSG_BEFORE_RELEASE, MSG_SET_FOCUSED, MSG_RESET_FOCUSED,
}

local function StrikeBack(_, source)
    if blowsLeftToHandlers > 0 and OneIn(8) then
        blowsLeftToHandlers = blowsLeftToHandlers - 1
        if TRACE then
            io.stderr:write("in a handler of ", tostring(source), ": ")
        end
        if OneIn(6) then
            Call("SendMessage", NOBODY, source, MSG_DELETE, "", 0)
        else
            Any(blows)()
        end
    end
    return OneIn(8) and Any { RESULT_OK, RESULT_FAIL } or RESULT_NOT_HANDLED
end

---------------------------------------------------------------------------------------------------- the test's calls

-- `manner` is one of the keys of BLOWS.
function Hostile.Begin(seed, manner)
    if TRACE then
        io.stderr:write("seed ", seed, "\n")
    end
    state, blows = seed * 7919 % 2147483646 + 1, BLOWS[manner]
    cast, objects, messages, method = Cast(), {}, {}, Handler(StrikeBack)
    for _, name in ipairs(SortedKeys(cast)) do
        Adopt(name, cast[name])
        Adopt(name .. ".graphic", cast[name].graphic)
    end
    for _, name in ipairs(SortedKeys(_G)) do
        messages[#messages + 1] = name:find("^MSG_") and _G[name] or nil
    end
    sections, calls = Sections(cast), Calls(cast, method)
    callNames, kinds = SortedKeys(calls), SortedKeys(KIND_SECTIONS)
    for _ = 1, manner == "handlers" and 300 or 0 do
        G.RegisterMessage(page, Any(objects), Any(OneIn(2) and BUSY_MESSAGES or messages), method, true)
    end
end

function Hostile.Strike(count)
    blowsLeftToHandlers = count
    for _ = 1, count do
        Any(blows)()
    end
end

function Hostile.FunctionNames()
    return table.concat(SortedKeys(ZARNGLUE), " ")
end

-- Calls a function with no arguments, with each bad value for all of them, and with each object before those.
function Hostile.Sweep(name)
    local function Repeated(value, count)
        if count > 0 then
            return value, Repeated(value, count - 1)
        end
    end
    Call(name)
    for _, value in ipairs { NAN, INFINITY, -1, 2 ^ 31 - 1, 1e300, "", "%s%n%s", true, {}, print, GLOBALDATA } do
        Call(name, Repeated(value, 24))
    end
    for _, object in ipairs(objects) do
        Call(name, object, Repeated(Any { NAN, -1, 1e300, "x", {}, Any(objects) }, 22))
    end
end
