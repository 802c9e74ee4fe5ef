#pragma once

#include "Include/GeneralID.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace zarn {

class CMaterialData;

/// The flags of a post effect's stage. Property tables use these numbers.
enum PostEffectFlag : uint32_t {
    POST_EFFECT_HISTORY = 0x2, ///< Alternates between two targets, so that it can read its last picture.
    POST_EFFECT_NO_MATERIAL = 0x4,
    POST_EFFECT_WIDE_COLOR = 0x10, ///< On any stage, it holds for all targets of the effect.

    // With any of these the stage draws the scene again, in a special pass of the device.
    POST_EFFECT_GLOW = 0x8,
    POST_EFFECT_LIGHTMAP = 0x20,
    POST_EFFECT_SOFT_SHADOW = 0x40,
    POST_EFFECT_SILHOUETTE = 0x80,
};

/// The pictures that a stage's shader code can read by name.
enum PostEffectTextureIndex : unsigned {
    STAGE1_SCREEN = 0, ///< Those of the later stages follow.
    ORIGINAL_SCREEN = 15,
    LAST_SCREEN,
    PREVIOUS_SCREEN,
    POST_EFFECT_TEXTURE_COUNT,
};

using PostEffectTextures = std::array<CGeneralID<1>, POST_EFFECT_TEXTURE_COUNT>;

/// One stage of a post effect. Its effector makes and deletes the targets.
struct SPostEffectData {
    /// Turns the input names in the material's code into custom maps.
    SPostEffectData(uint32_t newWidth, uint32_t newHeight, uint32_t newFlags,
                    std::unique_ptr<CMaterialData> newMaterial);
    ~SPostEffectData();

    /// The EngineFlag bits under which it draws the scene; 0 unless it is a scene stage.
    uint32_t GetScenePasses() const;
    uint32_t GetSceneClearColor() const;
    /// Gives the material's custom maps their pictures.
    void FeedInputs(const PostEffectTextures& textures);

    uint32_t width; ///< 0 is the view's, as for the height.
    uint32_t height;
    uint32_t flags;
    std::unique_ptr<CMaterialData> material;
    std::unique_ptr<CMaterialData> materialAsRead; ///< With the input names, for saving.
    std::array<CGeneralID<1>, 2> targets;
    size_t currentTarget = 0;
    std::map<PostEffectTextureIndex, MaterialBit> inputs;

private:
    void BindInputNames();
    /// The number, from 0, of the custom map that stands for an input. Negative when the material has none left.
    int FindCustomMap(PostEffectTextureIndex input);
};

} // namespace zarn
