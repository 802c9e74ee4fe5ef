#pragma once

#include "Main/ResourceFramework/Assets/Animation/AniInfo.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

namespace zarn {

class CHelperForAnimation;

/// A resource that moves the bones of its skeleton. It keeps no play position, so any number of players share it.
class CAnimation : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_ANIMATION;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CResourceObject::IsResourceType(type);
    }

    const CBoneStructure& GetBoneStructure() const { return m_skeleton; }
    const SAniInfo& GetDefaultAniInfo() const { return m_defaultInfo; }

    /// Writes the pose at `position`, in frames, and answers the position to play on from.
    /// A null `info` stands for the default settings.
    virtual float PlayAnimation(float position, const SAniInfo* info, CHelperForAnimation* helper) const = 0;
    virtual int GetTotalFrame() const = 0;

protected:
    CAnimation(CGlobalData* context, const STRING& fileName) : CResourceObject(context, fileName) {}
    explicit CAnimation(const CAnimation* source)
        : CResourceObject(source), m_skeleton(source->m_skeleton), m_defaultInfo(source->m_defaultInfo)
    {}

    CBoneStructure m_skeleton;
    SAniInfo m_defaultInfo;
};

} // namespace zarn
