-- The script side of the engine: the first thing to run in every Lua state that runs content.
-- It runs before any engine function exists, also on loader threads, so it only defines things.
-- See docs/reference/startup-script.md.

local RESULT_OK = 1
local RESULT_NOT_HANDLED = 10001

---------------------------------------------------------------------------------------------------- engine functions

-- The engine registers its functions here.
ZARNGLUE = {}

ZARN = {}

local glueFunctions = {}

local protectedGlue = {
    __index = glueFunctions,
    __pairs = function()
        return next, glueFunctions, nil
    end,
    __newindex = function(_, name, value)
        -- The engine itself may register again.
        if debug.getinfo(2, "S").what ~= "C" then
            error("ZARNGLUE." .. tostring(name) .. " is read-only", 2)
        end
        glueFunctions[name] = value
    end,
}

-- Makes ZARNGLUE read-only for scripts.
function ZARN.ProtectGlueFunctions()
    for name, value in next, ZARNGLUE do
        glueFunctions[name] = value
        rawset(ZARNGLUE, name, nil)
    end
    setmetatable(ZARNGLUE, protectedGlue)
end

---------------------------------------------------------------------------------------------------- the running script

ZARN_DYNAMIC_DATA = {}

-- Relative paths start from the folder on top. The objects that a script creates are recorded under the file.
-- The engine hands this script a stack of its own, whose top it reads without calling into Lua; when the script is
-- run by hand, it keeps one in Lua.
local PushPath, PopPath, GetCurrentPath = ...
if not GetCurrentPath then
    local folders, files, depth = {}, {}, 0

    function PushPath(folder, file)
        depth = depth + 1
        folders[depth], files[depth] = folder, file
    end

    function PopPath()
        if depth > 0 then
            folders[depth], files[depth] = nil, nil
            depth = depth - 1
        end
    end

    function GetCurrentPath()
        return folders[depth] or "", files[depth] or ""
    end
end

ZARN_DYNAMIC_DATA.PushPath, ZARN_DYNAMIC_DATA.PopPath = PushPath, PopPath
ZARN_DYNAMIC_DATA.GetCurrentPath = GetCurrentPath

---------------------------------------------------------------------------------------------------- instances

-- By id, then by context id.
local instances = {}

-- The instance that belongs to an engine object, or nil.
function ZARN.GetInstance(id, contextId)
    local slot = instances[id]
    return slot and slot[contextId]
end

local GetInstance = ZARN.GetInstance

-- A class that failed to load has no table, and its object no instance.
function ZARN.NewInstance(className, id, contextId)
    local class = rawget(_G, className)
    if type(class) ~= "table" then
        return
    end
    instances[id] = instances[id] or {}
    instances[id][contextId] = setmetatable({ id = id, contextId = contextId }, { __index = class })
end

function ZARN.CallConstructor(id, contextId)
    local instance = GetInstance(id, contextId)
    if instance and instance.Constructor then
        instance:Constructor()
    end
end

-- The instance is forgotten first: a destructor that fails or comes round again still runs only once.
function ZARN.CallDestructor(id, contextId)
    local instance = GetInstance(id, contextId)
    if not instance then
        return
    end
    instances[id][contextId] = nil
    if instance.Destructor then
        instance:Destructor()
    end
end

-- Gives the message's status: what the handler returns if that is a number, else success.
function ZARN.CallHandler(name, id, contextId, senderId, senderContextId, data)
    local instance = GetInstance(id, contextId)
    local handler = instance and instance[name]
    if not handler then
        return RESULT_NOT_HANDLED
    end
    local status = handler(instance, data, senderId, senderContextId)
    return type(status) == "number" and status or RESULT_OK
end
