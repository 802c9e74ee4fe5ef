/*
 * Ties an animation to the shared data and the timing of its main file, given at construction or
 * later through SetSharedData. Both may be left at their defaults, so an object made from a path
 * alone has no shared data until SetSharedData supplies it. A copy takes both over from its
 * source.
 */
#pragma once

#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickSharedData.h"

namespace zarn {

/// An animation in a Moonwick anim file, which holds only the channels: the bones and the timing are its main file's.
class CMoonwickExternAnimationResource final : public CFrameAnimation {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE;

    CMoonwickExternAnimationResource(CGlobalData* context, const STRING& path, CMoonwickSharedData* shared = nullptr,
                                     const SMoonwickTiming& timing = {})
        : CFrameAnimation(context, path), m_shared(ShareReference(shared)), m_timing(timing)
    {}
    explicit CMoonwickExternAnimationResource(const CMoonwickExternAnimationResource* source)
        : CFrameAnimation(source), m_shared(source->m_shared), m_timing(source->m_timing)
    {}

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CFrameAnimation::IsResourceType(type);
    }
    Result SetVariableDataFrom(CResourceObject* other) override;

    void SetSharedData(CMoonwickSharedData* shared, const SMoonwickTiming& timing);

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    // Nothing is read ahead: the step ignores its arguments and reports success, which leaves the
    // file to LoadBody.
    Result PrepareToLoadBody(unsigned /*flags*/, CBinarySet* /*set*/) override { return RESULT_OK; }
    Result LoadBody(unsigned flags, CParamSet* set) override;

    CReferenceGuard<CMoonwickSharedData> m_shared;
    SMoonwickTiming m_timing;
};

} // namespace zarn
