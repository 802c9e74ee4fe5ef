/*
 * Writes the GLSL functions through which pixel code reads its textures, together with the
 * samplers they need. For each map, the texture bits or the calculation mode decide which texture
 * and channel hold its values, if any do. CMapWriter then turns that source into a sampler
 * declaration and a function with a single return, or returns a constant where there is no source.
 * Samplers and functions are gathered apart and joined at the end, so each sampler precedes its
 * readers.
 */
#include "Main/GraphicAPI/ShaderSource/MapFunctions.h"

#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/GraphicAPI/ShaderSource/ShaderVarNames.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <bit>
#include <optional>

namespace zarn {
namespace {

using enum ShaderVarNames;

constexpr int kCustomMaps = 8;
// Only the first four custom maps can also be read as cube maps.
constexpr int kCustomCubeMaps = 4;

// White leaves a product unchanged and zero leaves a sum unchanged, so diffuse and light maps fall
// back to white and the glow map to zero.
constexpr std::string_view kWhite = "vec4(1.0,1.0,1.0,1.0)";
constexpr std::string_view kZero = "vec4(0.0,0.0,0.0,0.0)";

/// One way to read a texture.
struct SLookup {
    std::string_view parameters;
    std::string_view samplerType;
    std::string_view function;
    // What follows the sampler in the call. It must use the names in `parameters`.
    std::string_view arguments = "tex";
};

constexpr SLookup kPlain = {"vec2 tex", "sampler2D", "texture2D"};
constexpr SLookup kBiased = {"vec2 tex, float bias", "sampler2D", "texture2D", "tex, bias"};
// `texture2DProj` divides the coordinates by the last component, so the caller passes them
// undivided.
constexpr SLookup kProjected = {"vec4 tex", "sampler2D", "texture2DProj"};
constexpr SLookup kCube = {"vec3 tex", "samplerCube", "textureCube"};

/// Where a map's values are.
struct SSource {
    ShaderVarNames sampler;
    // Left empty, it keeps all four components for a `vec4` map. A `float` map needs one
    // component, such as ".a".
    std::string_view channel = {};
};

/// Nothing for a map without a texture.
using Source = std::optional<SSource>;

Source SourceIf(bool exists, ShaderVarNames sampler)
{
    return exists ? Source(SSource{sampler}) : std::nullopt;
}

// The three scalar maps travel in another texture's alpha channel where one is free, and otherwise in the red channel
// of a texture of their own. The materials that merge the images make the same choices.

Source FindOpacity(uint32_t textures)
{
    if (!(textures & MATERIAL_OPACITY))
        return std::nullopt;
    // Glow comes first, which leaves the diffuse alpha free for the environment level.
    if (textures & MATERIAL_GLOW)
        return SSource{GLOW_TEXTURE, ".a"};
    if (textures & MATERIAL_DIFFUSE)
        return SSource{DIFFUSE_TEXTURE, ".a"};
    return SSource{OPACITY_TEXTURE, ".r"};
}

Source FindSpecularLevel(uint32_t textures)
{
    if (!(textures & MATERIAL_SPECULAR))
        return std::nullopt;
    if (textures & MATERIAL_BUMP)
        return SSource{NORMAL_TEXTURE, ".a"};
    // Opacity and environment level both go before the specular level here. With diffuse, specular
    // and opacity but no bump, the specular level has its own texture, even if glow carries the
    // opacity.
    if ((textures & MATERIAL_DIFFUSE) && !(textures & (MATERIAL_OPACITY | MATERIAL_ENVIRONMENT_LEVEL)))
        return SSource{DIFFUSE_TEXTURE, ".a"};
    return SSource{SPECULAR_LEVEL_TEXTURE, ".r"};
}

Source FindEnvironmentLevel(uint32_t textures)
{
    if (!(textures & MATERIAL_ENVIRONMENT_LEVEL))
        return std::nullopt;
    // The diffuse alpha is free when there is no opacity or when glow carries it. With diffuse,
    // bump, specular, opacity and environment level, opacity takes the diffuse alpha, specular the
    // normal alpha, and this map its own texture. Adding glow moves opacity there and this map
    // into the diffuse alpha. The three functions depend on each other's tests to keep two maps
    // out of one channel.
    if ((textures & MATERIAL_DIFFUSE) && (!(textures & MATERIAL_OPACITY) || (textures & MATERIAL_GLOW)))
        return SSource{DIFFUSE_TEXTURE, ".a"};
    if ((textures & MATERIAL_BUMP) && !(textures & MATERIAL_SPECULAR))
        return SSource{NORMAL_TEXTURE, ".a"};
    return SSource{ENVIRONMENT_LEVEL_TEXTURE, ".r"};
}

class CMapWriter {
public:
    explicit CMapWriter(uint32_t usedMaps) : m_usedMaps(usedMaps) {}

    /// Defines the map if it is used. `neutral` is what it returns without a source.
    void Add(uint32_t map, std::string_view type, const SLookup& lookup, const Source& source, std::string_view neutral)
    {
        // Also turns away a `map` of 0, which the custom loop passes for indices without a cube
        // map.
        if (!(m_usedMaps & map))
            return;
        STRING result = neutral;
        if (source) {
            const std::string_view sampler = GetShaderVarName(source->sampler);
            AppendSamplerDeclaration(lookup.samplerType, sampler);
            result = STRING(lookup.function) + "(" + sampler + ", " + lookup.arguments + ")" + source->channel;
        }
        // The bit's position is the row in kMapFunctions, so `map` must be a single bit and the
        // table must keep the order of the bits.
        const std::string_view name = kMapFunctions[std::countr_zero(map)].keyword;
        m_functions += STRING(type) + " " + name + "(" + lookup.parameters + ")\n{\nreturn " + result + ";\n}\n";
    }

    STRING Text() const { return m_samplers + m_functions; }

private:
    /// Several maps can share a sampler, which is declared once.
    void AppendSamplerDeclaration(std::string_view type, std::string_view name)
    {
        // The whole declaration is compared, from `uniform` to the semicolon, so a name that is
        // part of a longer one is not mistaken for it.
        const STRING declaration = STRING("uniform ") + type + " " + name + ";\n";
        if (!m_samplers.Contains(declaration))
            m_samplers += declaration;
    }

    const uint32_t m_usedMaps;
    STRING m_samplers;
    STRING m_functions;
};

} // namespace

STRING MakeMapFunctions(const SShaderInfo& key, uint32_t usedMaps)
{
    if (usedMaps & MapFunction::kDiffuseBias)
        usedMaps |= MapFunction::kDiffuse;
    const uint32_t textures = key.GetTextureUsedBits();
    const Source diffuse = SourceIf(textures & MATERIAL_DIFFUSE, DIFFUSE_TEXTURE);
    const Source normal = SourceIf(textures & MATERIAL_BUMP, NORMAL_TEXTURE);
    // Shadow reception is a calculation mode, so the texture bits have no say in this source.
    const Source shadow = SourceIf(key.GetCalcMode() & CalcMode::kShadowReceiver, SHADOW_TEXTURE);

    CMapWriter maps(usedMaps);
    maps.Add(MapFunction::kDiffuse, "vec4", kPlain, diffuse, kWhite);
    maps.Add(MapFunction::kDiffuseBias, "vec4", kBiased, diffuse, kWhite);
    maps.Add(MapFunction::kNormal, "vec4", kPlain, normal, "vec4(0.0,0.0,1.0,1.0)");
    maps.Add(MapFunction::kSpecularLevel, "float", kPlain, FindSpecularLevel(textures), "0.0");
    // At level 0.0 the reflection formulas in the pixel stage come down to the diffuse map alone.
    maps.Add(MapFunction::kEnvironmentLevel, "float", kPlain, FindEnvironmentLevel(textures), "0.0");
    maps.Add(MapFunction::kMirror, "vec4", kProjected, SourceIf(textures & MATERIAL_ENVIRONMENT, MIRROR_TEXTURE),
             kZero);
    maps.Add(MapFunction::kCube, "vec4", kCube, SourceIf(textures & MATERIAL_CUBE, CUBE_TEXTURE), kZero);
    maps.Add(MapFunction::kGlow, "vec4", kPlain, SourceIf(textures & MATERIAL_GLOW, GLOW_TEXTURE), kZero);
    maps.Add(MapFunction::kLight, "vec4", kPlain, SourceIf(textures & MATERIAL_LIGHTMAP, LIGHT_TEXTURE), kWhite);
    maps.Add(MapFunction::kOpacity, "float", kPlain, FindOpacity(textures), "1.0");
    maps.Add(MapFunction::kShadow, "vec4", kProjected, shadow, kZero);
    // Has a source regardless of the key, so its sampler is declared whenever the map is used.
    maps.Add(MapFunction::kScreen, "vec4", kProjected, SSource{SCREEN_TEXTURE}, kZero);

    for (int i = 0; i < kCustomMaps; ++i) {
        // The flat and the cube function share this source. The shifts need the bits of each kind
        // to be consecutive: index 2 tests MATERIAL_CUSTOM1 << 2.
        const Source custom = SourceIf(textures & (MATERIAL_CUSTOM1 << i), GetCustomTextureVar(i));
        const uint32_t flat = MapFunction::kCustom1 << i;
        const uint32_t cube = i < kCustomCubeMaps ? MapFunction::kCustom1Cube << i : 0;
        Verify(!(usedMaps & flat) || !(usedMaps & cube)); // One sampler cannot be of both types.
        maps.Add(flat, "vec4", kPlain, custom, kZero);
        maps.Add(cube, "vec4", kCube, custom, kZero);
    }
    return maps.Text();
}

} // namespace zarn
