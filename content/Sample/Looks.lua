-- The post effects in the list. The words of the code are in docs/reference/shaders.md and effects.md.

local GLOW_SIZE = 128

local HIGHLIGHTS = { "return MAX(LAST_SCREEN(TEXCOORD) - 0.6, 0.0);", width = GLOW_SIZE, height = GLOW_SIZE }

local function Blur(x, y)
    local stage = Effects.Blur(x * 6 / GLOW_SIZE, y * 6 / GLOW_SIZE)
    stage.width, stage.height = GLOW_SIZE, GLOW_SIZE
    return stage
end

-- The view's `color`, averaged along whatever edge passes through the pixel, which hides the edge's steps.
local SMOOTH = [[
    FLOAT2 pixel = FLOAT2(pixelWidth, pixelHeight);
    FLOAT3 rising = ORIGINAL_SCREEN(TEXCOORD + pixel * 0.5).rgb - ORIGINAL_SCREEN(TEXCOORD - pixel * 0.5).rgb;
    FLOAT2 other = pixel * FLOAT2(0.5, -0.5);
    FLOAT3 falling = ORIGINAL_SCREEN(TEXCOORD + other).rgb - ORIGINAL_SCREEN(TEXCOORD - other).rgb;
    FLOAT2 edge = FLOAT2(DOT(falling - rising, FLOAT3(1.0)), DOT(falling + rising, FLOAT3(1.0)));
    FLOAT2 along = pixel * edge / (LENGTH(edge) + 0.05);
    FLOAT3 color = (ORIGINAL_SCREEN(TEXCOORD + along * 0.4).rgb + ORIGINAL_SCREEN(TEXCOORD - along * 0.4).rgb) * 0.3
        + (ORIGINAL_SCREEN(TEXCOORD + along * 1.5).rgb + ORIGINAL_SCREEN(TEXCOORD - along * 1.5).rgb) * 0.2;
]]

-- What else a look's code can read: the `grey` of the colour, and the `vignette`, which is 1 in the middle.
local TERMS = [[
    FLOAT grey = DOT(color, FLOAT3(0.3, 0.59, 0.11));
    FLOAT vignette = 1.0 - 1.1 * DOT(TEXCOORD - 0.5, TEXCOORD - 0.5);
]]

-- `code` changes `color`. Any stages that follow it here run before it.
local function Look(name, code, ...)
    local earlier = { ... }
    local function Stages(width, height)
        local stages = { table.unpack(earlier) }
        stages[#stages + 1] = {
            SMOOTH .. TERMS .. code .. "return FLOAT4(color, 1.0);",
            variables = { { "pixelWidth", 1 / width }, { "pixelHeight", 1 / height } },
        }
        return stages
    end
    return { name = name, Stages = Stages }
end

-- Each has a name, and gives its stages for a view of some size.
Looks = {
    Look("Glow", "color = (color + 0.6 * LAST_SCREEN(TEXCOORD).rgb) * vignette;", HIGHLIGHTS, Blur(1, 0), Blur(0, 1)),
    { name = "Plain", Stages = function() return {} end },
    Look("Noir", "color = FLOAT3(SMOOTHSTEP(0.05, 0.85, grey) * vignette);"),
    Look("Old photo", "color = (0.12 + grey) * FLOAT3(1.15, 0.95, 0.7) * vignette * vignette;"),
    Look("Poster", "color = FLOOR(color * 5.0 + 0.5) / 5.0;"),
    Look("Sonar", "color = grey * FLOAT3(0.2, 1.4, 0.5) * (0.85 + 0.15 * SIN(TEXCOORD.y * 600.0));"),
    Look("Mosaic", "color = ORIGINAL_SCREEN((FLOOR(TEXCOORD * 80.0) + 0.5) / 80.0).rgb;"),
    Look("Sunset", "color *= mix(FLOAT3(1.4, 0.9, 0.6), FLOAT3(1.1, 0.7, 1.1), TEXCOORD.y);"),
    Look("Ripple", "color = ORIGINAL_SCREEN(TEXCOORD + 0.004 * SIN(TEXCOORD.yx * 50.0 + TIME * 3.0)).rgb;"),
    Look("Negative", "color = 1.0 - color;"),
}
