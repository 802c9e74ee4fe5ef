/*
 * Keeps one list of the built-in shader variables, with the stages that use each, and derives from
 * it both an enum and a table of names and stages. Both expand the list in the same order, so the
 * number of an enumerator is also its index in the table. The lookups rest on that: going from a
 * variable to its name or stages is plain indexing, and going from a name to a variable is a
 * search that turns the index found back into an enumerator. The list macro is undefined after
 * these two uses, so another table built from it has to stand before that point.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace zarn {

/// The stages that use a built-in variable, as a bit set.
enum ShaderStages : uint8_t {
    // vertexShaderMode, maxBone and pixelShaderMode have this value. They still take up a number
    // in the enum and a row in the table, and FindShaderVar still finds them, so a caller that
    // wants only real uniforms has to test the stages as well.
    kNoStage = 0, ///< Only a parameter slot: never looked up in a program.
    // Each stage has a bit of its own, so masking an entry's stages with this one gives nonzero
    // both for entries of the pixel stage alone and for entries of both stages.
    kPixelStage = 0x1,
    // The next free bit for a further stage is 0x4, since 0x3 already means the two stages
    // together.
    kVertexStage = 0x2,
    // 0x1 | 0x2 gives 0x3. Comparing an entry's stages for equality with a single stage would miss
    // the entries that have this value, such as TIME and WORLD_MATRIX, so test the bit instead.
    kBothStages = kPixelStage | kVertexStage,
};

// Material files store positions in this list, so its order is fixed.
#define ZARN_SHADER_VARIABLES(X)                                                                                       \
    X(BONE_MATRIX, kVertexStage)                                                                                       \
    X(CAMERA_POSITION, kBothStages)                                                                                    \
    X(vertexShaderMode, kNoStage)                                                                                      \
    X(WORLDVIEWPROJ_MATRIX, kVertexStage)                                                                              \
    X(LIGHT_DIRECTION_IN_VS, kVertexStage)                                                                             \
    X(LIGHT_POSITION, kBothStages)                                                                                     \
    X(shadowMapSize, kPixelStage)                                                                                      \
    X(LIGHT_PROJECTION_MATRIX, kVertexStage)                                                                           \
    X(LIGHT_PROJECTION_BIAS_MATRIX, kVertexStage)                                                                      \
    X(PROJECTION_MATRIX, kVertexStage)                                                                                 \
    X(maxBone, kNoStage)                                                                                               \
    X(MORPH_RATIO, kVertexStage)                                                                                       \
    X(AMBIENT_COLOR, kBothStages)                                                                                      \
    X(DIFFUSE_COLOR, kBothStages)                                                                                      \
    X(SPECULAR_COLOR, kBothStages)                                                                                     \
    X(pixelShaderMode, kNoStage)                                                                                       \
    X(offsetLightmap, kBothStages)                                                                                     \
    X(MAP_ADDRESSU, kPixelStage)                                                                                       \
    X(MAP_ADDRESSV, kPixelStage)                                                                                       \
    X(SHADOW_TEXTURE, kPixelStage)                                                                                     \
    X(DIFFUSE_TEXTURE, kPixelStage)                                                                                    \
    X(MIRROR_TEXTURE, kPixelStage)                                                                                     \
    X(ENVIRONMENT_LEVEL_TEXTURE, kPixelStage)                                                                          \
    X(SPECULAR_LEVEL_TEXTURE, kPixelStage)                                                                             \
    X(NORMAL_TEXTURE, kPixelStage)                                                                                     \
    X(GLOW_TEXTURE, kPixelStage)                                                                                       \
    X(LIGHT_TEXTURE, kPixelStage)                                                                                      \
    X(OPACITY_TEXTURE, kPixelStage)                                                                                    \
    X(GLOBAL_COLOR, kPixelStage)                                                                                       \
    X(SCREEN_TEXTURE, kPixelStage)                                                                                     \
    X(MultiTexture1, kPixelStage)                                                                                      \
    X(MultiTexture2, kPixelStage)                                                                                      \
    X(MultiTexture3, kPixelStage)                                                                                      \
    X(MultiTexture4, kPixelStage)                                                                                      \
    X(NormalTexture2, kPixelStage)                                                                                     \
    X(TIME, kBothStages)                                                                                               \
    X(SCREEN_PROJECTION_BIAS_MATRIX, kVertexStage)                                                                     \
    X(ALPHA_TEST, kPixelStage)                                                                                         \
    X(RefractTexture, kPixelStage)                                                                                     \
    X(LIGHTMAP_INTENSITY, kPixelStage)                                                                                 \
    X(CUBE_TEXTURE, kPixelStage)                                                                                       \
    X(MAP_FILTER, kPixelStage)                                                                                         \
    X(PATCH_MORPH_RATIO, kVertexStage)                                                                                 \
    X(PATCH_BODY_MORPH_RATIO, kVertexStage)                                                                            \
    X(PATCH_START_POINT, kVertexStage)                                                                                 \
    X(TEXTURE_SCALE, kVertexStage)                                                                                     \
    X(WORLD_MATRIX, kBothStages)                                                                                       \
    X(SILHOUETTE_THICK, kVertexStage)                                                                                  \
    X(RESERVED2, kBothStages)                                                                                          \
    X(RESERVED3, kBothStages)                                                                                          \
    X(RESERVED4, kBothStages)                                                                                          \
    X(CUSTOM1MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM2MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM3MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM4MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM5MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM6MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM7MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM8MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM9MAP_ADDRESS, kPixelStage)                                                                                 \
    X(CUSTOM10MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM11MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM12MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM13MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM14MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM15MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM16MAP_ADDRESS, kPixelStage)                                                                                \
    X(CUSTOM1MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM2MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM3MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM4MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM5MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM6MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM7MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM8MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM9MAP_FILTER, kPixelStage)                                                                                  \
    X(CUSTOM10MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM11MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM12MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM13MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM14MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM15MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM16MAP_FILTER, kPixelStage)                                                                                 \
    X(CUSTOM1_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM2_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM3_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM4_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM5_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM6_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM7_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM8_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM9_TEXTURE, kPixelStage)                                                                                    \
    X(CUSTOM10_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM11_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM12_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM13_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM14_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM15_TEXTURE, kPixelStage)                                                                                   \
    X(CUSTOM16_TEXTURE, kPixelStage)

/// The built-in shader variables. Each enumerator is spelled as its uniform is.
enum class ShaderVarNames : int32_t {
// Keeps the name and drops the stages. The comma after each name separates the enumerators, and
// C++ accepts the one that is left after the last.
#define ZARN_ENUMERATOR(name, stages) name,
    // No enumerator is given a value, so the numbers start at 0 and follow the list: BONE_MATRIX
    // is 0, CAMERA_POSITION is 1, CUSTOM1_TEXTURE is 83 and CUSTOM16_TEXTURE is 98. An entry
    // inserted in the middle would raise the number of every later one and so change the meaning
    // of stored positions, while one added at the end leaves them as they are. A name listed twice
    // does not compile.
    ZARN_SHADER_VARIABLES(ZARN_ENUMERATOR)
#undef ZARN_ENUMERATOR
};

// One row of kShaderVars. The name is a string literal that the preprocessor makes from the
// spelling in the list, so it ends in a null, lives as long as the program and must not be freed.
// Renaming an entry in the list changes the enumerator and this text together, and with it the
// name that FindShaderVar accepts.
struct SShaderVarInfo {
    const char* name;
    ShaderStages stages;
};

/// Indexed by ShaderVarNames.
inline constexpr SShaderVarInfo kShaderVars[] = {
#define ZARN_ROW(name, stages) {#name, stages},
    ZARN_SHADER_VARIABLES(ZARN_ROW)
#undef ZARN_ROW
};

#undef ZARN_SHADER_VARIABLES

// 99 with the present list, so the valid numbers of a ShaderVarNames run from 0 to 98. It is taken
// from the table and follows the list without further care. The conversion to int lets it be
// compared with int positions without mixing signed and unsigned values.
inline constexpr int kShaderVarCount = int(std::size(kShaderVars));

// Gives the uniform's name as it is spelled in shader text, in constant time. The pointer refers
// to a literal, so callers can keep it. For a listed name this is the inverse of FindShaderVar:
// ShaderVarNames::TIME gives "TIME", and searching for that gives ShaderVarNames::TIME again.
constexpr const char* GetShaderVarName(ShaderVarNames variable)
{
    // The index is not checked. The enum has a fixed underlying type and can hold any int32_t, so
    // a position that was read as a number has to be compared with 0 and kShaderVarCount before it
    // is cast and passed here. A negative value would become a huge size_t.
    return kShaderVars[size_t(variable)].name;
}

// Tells which programs can be asked for the variable: LIGHT_POSITION gives kBothStages,
// MORPH_RATIO only kVertexStage, and maxBone gives kNoStage, which is 0 and so fails every bit
// test.
constexpr ShaderStages GetShaderVarStages(ShaderVarNames variable)
{
    // Has the same precondition as GetShaderVarName: the number must be from 0 to 98.
    return kShaderVars[size_t(variable)].stages;
}

// Searches the table from the start and compares whole names, with upper and lower case kept
// apart. "CAMERA_POSITION" gives the enumerator with number 1, while "camera_position" and the
// mere beginning "CAMERA" give nothing. The cost grows with the length of the list, so a caller
// that needs a variable often does better to keep the result.
constexpr std::optional<ShaderVarNames> FindShaderVar(std::string_view name)
{
    // The order of the search does not affect the result, because the enum cannot hold the same
    // name twice and at most one row can match.
    for (int i = 0; i < kShaderVarCount; ++i) {
        // The view is compared by length and content, so it need not end in a null and can be a
        // piece of a longer text.
        if (name == kShaderVars[i].name)
            return ShaderVarNames(i);
    }
    // Reached for unknown names and for an empty one, since no row has an empty name. Callers must
    // test the optional itself and not the number in it, as 0 is a valid result that stands for
    // BONE_MATRIX.
    return std::nullopt;
}

/// The sampler of a custom texture; `index` 0 gives CUSTOM1_TEXTURE.
constexpr ShaderVarNames GetCustomTextureVar(int index)
{
    // Works only while the sixteen CUSTOMn_TEXTURE entries stand together and in rising order in
    // the list. CUSTOM1_TEXTURE is 83, so index 2 gives 85, which is CUSTOM3_TEXTURE, and index 15
    // gives 98, the last entry. The index is not checked: 16 would give 99, for which the table
    // has no row, and -1 would give 82, which is CUSTOM16MAP_FILTER.
    return ShaderVarNames(int(ShaderVarNames::CUSTOM1_TEXTURE) + index);
}

} // namespace zarn
