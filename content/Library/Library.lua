-- A small library over ZARNGLUE, in plain Lua: load this file, and call UsePage in the main script's constructor.
-- See docs/reference/library.md.

ZARNGLUE.LoadScript("Constants.lua")
ZARNGLUE.LoadScript("Objects.lua")
ZARNGLUE.LoadScript("World.lua")
ZARNGLUE.LoadScript("Effects.lua")
ZARNGLUE.LoadScript("Widgets.lua")
