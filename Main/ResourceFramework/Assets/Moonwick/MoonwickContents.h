#pragma once

#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickSharedData.h"

namespace zarn {

/// All that the read of a Moonwick main file yields. The resources in it are built but have no ids yet, so a loader
/// thread may fill it; it is made and dropped on the main thread.
struct SMoonwickContents {
    /// A model key has the model's number in these low bits, and its body part's above them.
    static constexpr int kModelBits = 16;

    struct SModel {
        int key;
        STRING name;
        std::unique_ptr<CModel> built; ///< Null for a companion.
    };

    struct SAnimation {
        int number;
        STRING name;
        SMoonwickTiming timing;
        std::unique_ptr<CFrameAnimation> built; ///< Null for a companion.
    };

    explicit SMoonwickContents(int boneLimit) : shared(MakeReference<CMoonwickSharedData>(boneLimit)) {}

    /// A model or an animation that cannot be built is left out, and does not fail the file.
    Result LoadBody_DEF_FORMAT_OF_3D_RESOURCE(const CResourceObject& owner);

    CReferenceGuard<CMoonwickSharedData> shared;
    std::vector<SModel> models;
    std::vector<SAnimation> animations;
    std::map<STRING, int> bodyPartNames;
    std::map<STRING, int> animationNames;
    int animationGroupCount = 0;
};

} // namespace zarn
