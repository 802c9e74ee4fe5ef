/*
 * Prepares one stage of a post effect for drawing and tells which scene passes its flags call for.
 * The constructor rewrites the input names in the shader code to custom maps of the material and
 * records each pair in `inputs`. FeedInputs later walks those pairs to put the current pictures
 * into the maps, so it depends on that rewriting having been done.
 */
#include "Main/GraphicFramework/Rendering/Passes/PostEffectData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/GraphicAPI/Types/RenderStateTypes.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"

#include <utility>

namespace zarn {

namespace {

constexpr std::pair<PostEffectFlag, EngineFlag> kScenePasses[] = {
    {POST_EFFECT_GLOW, ENGINE_GLOW_PASS},
    {POST_EFFECT_LIGHTMAP, ENGINE_LIGHTMAP_PASS},
    {POST_EFFECT_SOFT_SHADOW, ENGINE_SOFT_SHADOW_PASS},
    {POST_EFFECT_SILHOUETTE, ENGINE_SILHOUETTE_PASS},
};

// Indexed by PostEffectTextureIndex, so the order must match the enum: fifteen stage names fill 0
// to 14 and ORIGINAL_SCREEN sits at 15.
constexpr const char* kInputNames[POST_EFFECT_TEXTURE_COUNT] = {
    "STAGE1_SCREEN",  "STAGE2_SCREEN",  "STAGE3_SCREEN",  "STAGE4_SCREEN",   "STAGE5_SCREEN",  "STAGE6_SCREEN",
    "STAGE7_SCREEN",  "STAGE8_SCREEN",  "STAGE9_SCREEN",  "STAGE10_SCREEN",  "STAGE11_SCREEN", "STAGE12_SCREEN",
    "STAGE13_SCREEN", "STAGE14_SCREEN", "STAGE15_SCREEN", "ORIGINAL_SCREEN", "LAST_SCREEN",    "PREVIOUS_SCREEN",
};

MaterialBit BitOfCustomMap(int number)
{
    // Relies on the bits of the custom maps being consecutive from MATERIAL_CUSTOM1.
    return MaterialBit(MATERIAL_CUSTOM1 << number);
}

} // namespace

SPostEffectData::SPostEffectData(uint32_t newWidth, uint32_t newHeight, uint32_t newFlags,
                                 std::unique_ptr<CMaterialData> newMaterial)
    : width(newWidth), height(newHeight), flags(newFlags), material(std::move(newMaterial))
{
    if (!material)
        return;
    // The copy has to be taken before BindInputNames, which changes the code in `material`.
    materialAsRead = std::make_unique<CMaterialData>(nullptr, *material);
    if (material->GetShaderInfo())
        BindInputNames();
}

SPostEffectData::~SPostEffectData() = default;

uint32_t SPostEffectData::GetScenePasses() const
{
    uint32_t passes = 0;
    for (const auto& [flag, pass] : kScenePasses) {
        if (flags & flag)
            passes |= pass;
    }
    return passes;
}

uint32_t SPostEffectData::GetSceneClearColor() const
{
    constexpr uint32_t kLit = 0xFFFFFFFF;
    constexpr uint32_t kClear = 0x00FFFFFF;
    constexpr uint32_t kBlack = 0xFF000000;
    // Soft shadow wins over silhouette when a stage has both flags, and a scene stage with neither
    // starts from opaque black.
    return flags & POST_EFFECT_SOFT_SHADOW ? kLit : flags & POST_EFFECT_SILHOUETTE ? kClear : kBlack;
}

void SPostEffectData::BindInputNames()
{
    // Works on a copy of the shader description, which goes back to the material in one step after
    // all its code is rewritten.
    SShaderInfo description = *material->GetShaderInfo();
    for (int number = 0; number < SShaderInfo::kCustomCodeCount; ++number) {
        const auto slot = SShaderInfo::CustomCode(number);
        if (!description.HasCustomShaderCode(slot))
            continue;
        STRING code = description.GetCustomShaderCode(slot);
        for (unsigned input = 0; input < POST_EFFECT_TEXTURE_COUNT; ++input) {
            if (code.FindWord(kInputNames[input]) == STRING::kNotFound)
                continue;
            const int map = FindCustomMap(PostEffectTextureIndex(input));
            if (!Verify(map >= 0)) {
                LogDebug("CPostEffector::LoadProperty - customIndex < MAX_TEXTURE_STATE");
                break;
            }
            // Maps are counted from 0 but named from 1: map 2 becomes CUSTOM3MAP.
            code.ReplaceWord(kInputNames[input], STRING::Formatted("CUSTOM%dMAP", map + 1));
        }
        description.SetCustomShaderCode(slot, code);
    }
    material->SetShaderInfo(&description, material->GetCustomElement());
}

int SPostEffectData::FindCustomMap(PostEffectTextureIndex input)
{
    const auto bound = inputs.find(input);
    for (int number = 0; number < CMaterialCustomData::kCount; ++number) {
        const MaterialBit bit = BitOfCustomMap(number);
        // An input met again, in another piece of code, gets the map it already has. The maps
        // below that one were taken when it was bound, so the scan passes them and cannot bind the
        // input twice.
        if (bound != inputs.end() && bound->second == bit)
            return number;
        if (material->HasMaterialElement(bit))
            continue;

        auto element = std::make_unique<CMaterialCustomData>(bit);
        element->InsertParam(
            std::make_unique<CMaterialTextureIDParam>(element->GetTextureVariable(), CGeneralID<1>(), false));
        material->InsertMaterialElementDirectly(std::move(element));
        inputs[input] = bit;
        return number;
    }
    return -1;
}

void SPostEffectData::FeedInputs(const PostEffectTextures& textures)
{
    // Without a material `inputs` is empty, so the null pointer is not touched.
    for (const auto& [input, bit] : inputs) {
        auto* element = dynamic_cast<CMaterialCustomData*>(material->GetMaterialElementForModification(bit));
        auto* map = element ? element->FindParam<CMaterialTextureIDParam>(element->GetTextureVariable()) : nullptr;
        if (!Verify(map))
            continue;
        map->SetTextureID(textures[input]);
        map->SetTextureProps(TEXTURE_CLAMP);
    }
}

} // namespace zarn
