#include "Main/GraphicAPI/Types/MaterialBit.h"

namespace zarn {
namespace {

constexpr int kTypeAmbient = 0;
constexpr int kTypeDiffuse = 1;
constexpr int kTypeDiffuseOpacity = 2;
constexpr int kTypeMultiTexture = 55;
constexpr int kTypeSecondBump = 57;

/// Marks a type of the table that gives way to kTypeMultiTexture.
constexpr int M = 0x80;

/// Materials with a diffuse element. The row is made of the specular, opacity and bump bits, the column of the cube,
/// environment, glow and lightmap bits.
// clang-format off
constexpr uint8_t kDiffuseTypes[8][16] = {
//   -     C     E     CE    G     CG    EG    CEG   L     CL    EL    CEL   GL    CGL   EGL   CEGL
    {M|0,  M|30, M|7,  M|30, M|44, M|30, M|7,  M|30, M|17, M|34, M|21, M|34, M|17, M|34, M|21, M|34}, // -
    {M|3,  M|45, M|3,  M|45, M|3,  M|45, M|3,  M|45, M|19, 47,   M|19, 47,   M|19, 47,   M|19, 47},   // S
    {M|40, M|31, M|8,  M|31, M|44, M|31, M|8,  M|31, M|18, 35,   22,   35,   M|18, 35,   22,   35},   // O
    {M|14, 46,   M|14, 46,   M|14, 46,   M|14, 46,   27,   48,   27,   48,   27,   48,   27,   48},   // SO
    {M|4,  M|49, M|7,  M|49, M|4,  M|49, M|7,  M|49, M|20, M|51, M|20, M|51, M|20, M|51, M|20, M|51}, // B
    {M|10, 32,   12,   32,   15,   32,   12,   32,   23,   36,   25,   36,   28,   36,   28,   36},   // SB
    {M|53, 50,   M|8,  50,   M|53, 50,   M|8,  50,   M|54, 52,   22,   52,   M|54, 52,   22,   52},   // OB
    {11,   33,   13,   33,   16,   33,   13,   33,   24,   37,   26,   37,   29,   37,   29,   37},   // SOB
};
// clang-format on

/// Materials without a diffuse element. The first rule whose bits are all set decides.
constexpr struct {
    uint32_t bits;
    int type;
    int typeWithAmbient;
} kRulesWithoutDiffuse[] = {
    {MATERIAL_SPECULAR | MATERIAL_BUMP, 39, 39}, {MATERIAL_LIGHTMAP, 43, 43},
    {MATERIAL_SPECULAR, 38, kTypeAmbient},       {MATERIAL_CUBE, 41, 41},
    {MATERIAL_ENVIRONMENT, 42, kTypeAmbient},    {MATERIAL_GLOW, 44, 44},
    {MATERIAL_OPACITY, 40, kTypeAmbient},
};

int GetTypeWithoutDiffuse(uint32_t bits)
{
    for (const auto& rule : kRulesWithoutDiffuse) {
        if ((bits & rule.bits) == rule.bits)
            return bits & MATERIAL_AMBIENT ? rule.typeWithAmbient : rule.type;
    }
    return kTypeAmbient;
}

int GetTypeWithDiffuse(uint32_t bits)
{
    const int entry = kDiffuseTypes[bits / MATERIAL_SPECULAR % 8][bits / MATERIAL_CUBE % 16];
    return (entry & M) && (bits & MATERIAL_MULTI_TEXTURE) ? kTypeMultiTexture : entry & ~M;
}

} // namespace

int GetMaterialType(uint32_t materialBits)
{
    if (materialBits == (MATERIAL_AMBIENT | MATERIAL_DIFFUSE))
        return kTypeDiffuse;
    if (materialBits == (MATERIAL_AMBIENT | MATERIAL_DIFFUSE | MATERIAL_OPACITY))
        return kTypeDiffuseOpacity;
    if (materialBits & MATERIAL_SECOND_BUMP)
        return kTypeSecondBump;
    return materialBits & MATERIAL_DIFFUSE ? GetTypeWithDiffuse(materialBits) : GetTypeWithoutDiffuse(materialBits);
}

} // namespace zarn
