/*
 * Loads an animation that lies in a companion file of a Moonwick model. The file is read against
 * the model's shared data and with timing from outside, so SetSharedData must come before a load
 * with LOAD_FILE. The resource keeps both for later loads and takes them over from the resource it
 * replaces.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternAnimationResource.h"

#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

using namespace Moonwick;

constexpr SFileKind kAnimFile{"CMoonwickExternAnimationResource", "animation", AnimFile::kMagics, 0};

} // namespace

CMoonwickExternAnimationResource* CResourceManager::GetMoonwickExternAnimationResource(const STRING& path,
                                                                                       ResourceFlag request)
{
    return GetResource<CMoonwickExternAnimationResource>(path, request);
}

CMoonwickExternAnimationResource* CResourceManager::GetMoonwickExternAnimationResource(CGeneralID<2> id)
{
    return GetResource<CMoonwickExternAnimationResource>(id);
}

std::unique_ptr<CResourceObject> CMoonwickExternAnimationResource::CloneBody(CloneType) const
{
    return std::make_unique<CMoonwickExternAnimationResource>(this);
}

void CMoonwickExternAnimationResource::SetSharedData(CMoonwickSharedData* shared, const SMoonwickTiming& timing)
{
    m_shared = ShareReference(shared);
    m_timing = timing;
}

// Takes the shared data and the timing from the other resource, if it is of this type, so that
// this one can be loaded from its file as well. The base class then does its part in either case.
Result CMoonwickExternAnimationResource::SetVariableDataFrom(CResourceObject* other)
{
    if (const auto* replaced = ResourceCast<CMoonwickExternAnimationResource>(other))
        SetSharedData(replaced->m_shared.Get(), replaced->m_timing);
    return CFrameAnimation::SetVariableDataFrom(other);
}

Result CMoonwickExternAnimationResource::LoadBody(unsigned flags, CParamSet* set)
{
    // Other stages need neither the file nor the shared data, so they go straight to the base
    // class.
    if (!(flags & LOAD_FILE))
        return CFrameAnimation::LoadBody(flags, set);
    if (!Verify(m_shared)) {
        LogRead(kAnimFile, "no shared data.");
        return RESULT_FAIL;
    }

    CFile file(GetLocalPath());
    std::optional<CMoonwickReader> reader = OpenFile(file, kAnimFile);
    if (!Verify(reader))
        return RESULT_FAIL;
    const auto version = reader->Read<int32_t>(Head::kVersion);
    // The version comes from the companion's own head, not from the main file.
    return m_shared->LoadOneAnimation(this, version, m_timing, *reader, AnimFile::kChannels);
}

} // namespace zarn
