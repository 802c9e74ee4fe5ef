-- Shadows, mirrors and post effects for a camera. The tables are described in docs/reference/effects.md.

Effects = {}

-- The shader functions that effects replace.
local SLOT_COLOR_ADJUST, SLOT_DIFFUSE_FACTOR = 7, 17
local FLOAT = 1

Effects.HISTORY, Effects.NO_MATERIAL, Effects.SHADOWS_ONLY = 0x2, 0x4, 0x40

local function SetPass(camera, kind, sections)
    return G.SetProperty(camera.graphic, kind, Props(sections), true)
end

-- A nested material that is nothing but code for one slot. Each variable is { name, value } and a FLOAT.
local function Shader(slot, code, variables)
    local list = {}
    for i, variable in ipairs(variables or {}) do
        list[i] = InPlace { FLOAT, variable[1], 1, variable[2], 1 }
    end
    return Nested { shader = {
        4, "CMaterialData-v001", "shader", 0, true,
        "SShaderInfo-v001", 2, #list, InPlace(list), 0, 1, slot, code,
    } }
end

---------------------------------------------------------------------------------------------------- post effects

-- A stage is { code, flags = ..., width = ..., height = ..., variables = ... }, all of them optional.
local function PostEffectSection(stages)
    local values = { "CPostEffector-v001", #stages }
    for _, stage in ipairs(stages) do
        local code = stage[1]
        values[#values + 1] = InPlace {
            stage.width or 0, stage.height or 0,
            bit32.bor(stage.flags or 0, code and 0 or Effects.NO_MATERIAL),
            code and Shader(SLOT_COLOR_ADJUST, code, stage.variables),
        }
    end
    return values
end

local BLUR = [[
    FLOAT4 sum = FLOAT4(0.0);
    for (INT i = -3; i <= 3; ++i)
        sum += LAST_SCREEN(TEXCOORD + FLOAT2(stepX, stepY) * FLOAT(i));
    return sum / 7.0;
]]

-- A stage that blurs along a line, whose width and height are shares of the picture's.
function Effects.Blur(width, height)
    return { BLUR, variables = { { "stepX", width / 6 }, { "stepY", height / 6 } } }
end

-- Each stage's code returns the colour of the pixel at TEXCOORD.
function Effects.SetPostEffect(camera, stages)
    return SetPass(camera, FOID_POST_EFFECTOR, { CPostEffector = PostEffectSection(stages) })
end

---------------------------------------------------------------------------------------------------- shadows

local HARD_SHADOW = [[
    FLOAT depth = SHADOWMAP_DEPTH.z / SHADOWMAP_DEPTH.w * 0.5 + 0.5;
    FLOAT lit = STEP(MIN(depth, 1.0), SHADOWMAP(SHADOWMAP_UV).r);
    return lit * MAX(0.0, DOT(NORMAL, LIGHT_DIRECTION));
]]

local SOFT_SHADOW = "return SCREENMAP(SCREENMAP_UV).r;"

-- `box` is { minX, minY, minZ, maxX, maxY, maxZ } around all that casts or receives a shadow, `size` the side of the
-- map. With `softness`, edges are blurred over that share of the view.
function Effects.SetShadows(camera, box, size, softness)
    local values = {
        "CShadowMapManager-v001", true, size, size, InPlace(box),
        false, true, Shader(SLOT_DIFFUSE_FACTOR, HARD_SHADOW), softness ~= nil,
    }
    if softness then
        values[#values + 1] = Nested { CPostEffector = PostEffectSection {
            { flags = Effects.SHADOWS_ONLY },
            Effects.Blur(softness, 0),
            Effects.Blur(0, softness),
        } }
        values[#values + 1] = Shader(SLOT_DIFFUSE_FACTOR, SOFT_SHADOW)
    end
    return SetPass(camera, FOID_SHADOW_MAP_MANAGER, { CShadowMapManager = values })
end

function Effects.ResetShadows(camera)
    return SetPass(camera, FOID_SHADOW_MAP_MANAGER, { CShadowMapManager = { "CShadowMapManager-v001", false } })
end

---------------------------------------------------------------------------------------------------- mirrors

-- Has the camera draw reflections, `size` pixels square, for the meshes that have a mirror material.
function Effects.SetMirrors(camera, size)
    return SetPass(camera, FOID_ENVIRONMENT_MAP_MANAGER, {
        CEnvironmentMapManager = { "CEnvironmentMapManager-2", false, size },
    })
end

-- The parts of a material, as docs/formats/materials.md lists them.
local AMBIENT, DIFFUSE, ENVIRONMENT, PLANAR = 0x200, 0x1, 0x20, 0
local COLOR, IMAGE, TEXTURE, MATRIX = 4, 5, 6, 7
local PROJECTION_MATRIX, AMBIENT_COLOR, DIFFUSE_COLOR = 9, 12, 13
local DIFFUSE_TEXTURE, MIRROR_TEXTURE, ENVIRONMENT_LEVEL_TEXTURE = 20, 21, 22

local function Element(bit, parameters, ...)
    return InPlace { bit, "2", #parameters, InPlace(parameters), ... }
end

local function Parameter(kind, variable, ...)
    return InPlace { kind, "3", true, variable, ... }
end

local function ImageParameter(variable, path)
    return Parameter(IMAGE, variable, path, 0, "", 1, 1, 1, 1, false, true)
end

-- The properties of such a material, for ZARNGLUE.SetMaterialWithProperty. The brighter `levelImage` is, the more of
-- the reflection takes the place of `image`, which may be left out. The colour { red, green, blue } tints both.
function Effects.MirrorMaterial(name, color, levelImage, image)
    local rgba = InPlace { color[1], color[2], color[3], 1 }
    return Props { [name] = {
        4, "CMaterialData-v001", name, 3,
        Element(AMBIENT, { Parameter(COLOR, AMBIENT_COLOR, rgba) }),
        Element(DIFFUSE, { Parameter(COLOR, DIFFUSE_COLOR, rgba), image and ImageParameter(DIFFUSE_TEXTURE, image) }),
        Element(ENVIRONMENT, {
            Parameter(TEXTURE, MIRROR_TEXTURE),
            Parameter(MATRIX, PROJECTION_MATRIX, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
            ImageParameter(ENVIRONMENT_LEVEL_TEXTURE, levelImage),
        }, PLANAR),
        false,
    } }
end
