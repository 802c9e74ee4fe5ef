-- Shadows, mirrors and post effects for a camera. The tables are described in docs/reference/effects.md.

Effects = {}

local FOID_ENVIRONMENT_MAP_MANAGER = 0x1000C
local FOID_SHADOW_MAP_MANAGER = 0x1000D
local FOID_POST_EFFECTOR = 0x10026

-- The codes of a list's elements that are tables.
local NESTED, IN_PLACE = 0, 2

-- The shader functions that effects replace.
local SLOT_COLOR_ADJUST, SLOT_DIFFUSE_FACTOR = 7, 17

Effects.HISTORY, Effects.NO_MATERIAL, Effects.SHADOWS_ONLY = 0x2, 0x4, 0x40

local function Properties(section, values)
    return { section, [section] = values }
end

local function SetPass(id, contextId, kind, section, values)
    return ZARNGLUE.SetProperty(id, contextId, kind, Properties(section, values), true)
end

-- A nested material that is nothing but code for one slot. Each variable is { name, value } and a FLOAT.
local function Shader(slot, code, variables)
    local list = {}
    for i, variable in ipairs(variables or {}) do
        list[i] = { IN_PLACE, { 1, variable[1], 1, variable[2], 1 } }
    end
    return { NESTED, Properties("shader", {
        4, "CMaterialData-v001", "shader", 0, true,
        "SShaderInfo-v001", 2, #list, { IN_PLACE, list }, 0, 1, slot, code,
    }) }
end

---------------------------------------------------------------------------------------------------- post effects

-- A stage is { code, flags = ..., width = ..., height = ..., variables = ... }, all of them optional.
local function PostEffectSection(stages)
    local values = { "CPostEffector-v001", #stages }
    for _, stage in ipairs(stages) do
        local code = stage[1]
        values[#values + 1] = { IN_PLACE, {
            stage.width or 0, stage.height or 0,
            bit32.bor(stage.flags or 0, code and 0 or Effects.NO_MATERIAL),
            code and Shader(SLOT_COLOR_ADJUST, code, stage.variables),
        } }
    end
    return values
end

-- Each stage's code returns the colour of the pixel at TEXCOORD.
function Effects.SetPostEffect(id, contextId, stages)
    return SetPass(id, contextId, FOID_POST_EFFECTOR, "CPostEffector", PostEffectSection(stages))
end

---------------------------------------------------------------------------------------------------- shadows

local HARD_SHADOW = [[
    FLOAT depth = SHADOWMAP_DEPTH.z / SHADOWMAP_DEPTH.w * 0.5 + 0.5;
    FLOAT lit = STEP(MIN(depth, 1.0), SHADOWMAP(SHADOWMAP_UV).r);
    return lit * MAX(0.0, DOT(NORMAL, LIGHT_DIRECTION));
]]

local SOFT_SHADOW = "return SCREENMAP(SCREENMAP_UV).r;"

local BLUR = [[
    FLOAT4 sum = FLOAT4(0.0);
    for (INT i = -3; i <= 3; ++i)
        sum += LAST_SCREEN(TEXCOORD + FLOAT2(stepX, stepY) * FLOAT(i));
    return sum / 7.0;
]]

-- `box` is { minX, minY, minZ, maxX, maxY, maxZ } around all that casts or receives a shadow, `size` the side of the
-- map. With `softness`, edges are blurred over that share of the view.
function Effects.SetShadows(id, contextId, box, size, softness)
    local values = {
        "CShadowMapManager-v001", true, size, size, { IN_PLACE, box },
        false, true, Shader(SLOT_DIFFUSE_FACTOR, HARD_SHADOW), softness ~= nil,
    }
    if softness then
        values[#values + 1] = { NESTED, Properties("CPostEffector", PostEffectSection {
            { flags = Effects.SHADOWS_ONLY },
            { BLUR, variables = { { "stepX", softness / 6 }, { "stepY", 0 } } },
            { BLUR, variables = { { "stepX", 0 }, { "stepY", softness / 6 } } },
        }) }
        values[#values + 1] = Shader(SLOT_DIFFUSE_FACTOR, SOFT_SHADOW)
    end
    return SetPass(id, contextId, FOID_SHADOW_MAP_MANAGER, "CShadowMapManager", values)
end

---------------------------------------------------------------------------------------------------- mirrors

-- Has the camera draw reflections, `size` pixels square, for the meshes that have a mirror material.
function Effects.SetMirrors(id, contextId, size)
    return SetPass(id, contextId, FOID_ENVIRONMENT_MAP_MANAGER, "CEnvironmentMapManager",
        { "CEnvironmentMapManager-2", false, size })
end

-- The properties of such a material, for ZARNGLUE.SetMaterialWithProperty. The brighter `levelImage` is, the more of
-- the reflection takes the place of the colour { red, green, blue }.
function Effects.MirrorMaterial(name, color, levelImage)
    local rgba = { IN_PLACE, { color[1], color[2], color[3], 1 } }
    return Properties(name, {
        4, "CMaterialData-v001", name, 3,
        0x200, "2", 1, 4, "3", true, 12, rgba,                          -- ambient colour
        0x1, "2", 1, 4, "3", true, 13, rgba,                            -- diffuse colour
        0x20, "2", 3,                                                   -- environment:
            6, "3", true, 21,                                           --   the reflection,
            7, "3", true, 9, 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1,        --   its projection,
            5, "3", true, 22, levelImage, 0, "", 1,1,1,1, false, true,  --   its level;
            0,                                                          --   planar
        false,
    })
end
