#pragma once

// For the files of CModelProxy alone.

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Include/UniqueMap.h"
#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"
#include "Main/GraphicFramework/Rendering/Model/MaterialGuards.h"
#include "Main/GraphicFramework/Rendering/Model/ModelProxy.h"
#include "Main/GraphicFramework/Rendering/Model/MorphingData.h"
#include "Main/ResourceFramework/Loading/Manager/DelayHandlerContainer.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <map>
#include <vector>

namespace zarn {

/// Where the diffuse texture of a material comes from.
struct SRedirectionData {
    CGeneralID<1000> target;
    CGeneralID<1> texture; ///< What the target last answered.
    bool isFrame = false;
    int width = 0; ///< Of a frame's viewport. Any other target is as large as its texture.
    int height = 0;
};

struct CModelProxy::SExtras {
    explicit SExtras(CGlobalData* context) : delayedCalls(context) {}

    CDelayHandlerContainer delayedCalls;
    /// By group: the hold on a mask that a colour adjustment waits for.
    std::map<int, CGeneralID<2>> awaitedMasks;

    // By material slot
    CUniqueMap<int, int> clones;
    std::map<int, SRedirectionData> redirections;

    CReferenceGuard<CLightmapObject> lightmap;
    STRING namedLightmap; ///< The last one that a material has asked for.
    CGeneralID<1> cubeMap;
    EnvironmentMaps environmentMaps;
    const SPatchDataForRender* patch = nullptr;

    /// For each of the model's bones, its index in the merged skeleton; empty for a model without bones.
    std::vector<int16_t> boneMap;
    CReferenceGuard<CMorphingData> morphing;
    /// Whether something other than bones and morphs has asked for this part: only then does the proxy draw through
    /// the guards of lightmaps, reflections and shown objects, and keep the model's reflections on.
    bool drawsWithExtras = false;
};

/// Leaves `call` with a resource: a mask until it is downloaded, anything else until it is loaded.
template <class Call>
Result CModelProxy::Delay(CResourceObject* awaited, DelayedCall kind, const SMaterialGroup& group, int pass, Call call)
{
    if (!Verify(awaited))
        return RESULT_FAIL;
    const NotifyGroup moment = awaited->IsResourceType(RESOURCE_IMAGE) ? NOTIFY_DOWNLOADED : NOTIFY_LOADED;
    awaited->RegisterNotifyHandler(moment, GetDelayKey(kind, group, pass),
                                   Extras().delayedCalls.GetHandler(MakeHandler([call = std::move(call)]() mutable {
                                       const CDeletionPin pin;
                                       return call();
                                   })));
    return RESULT_OK;
}

} // namespace zarn
