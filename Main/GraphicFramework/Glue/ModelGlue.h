#pragma once

// What the script functions for models, their materials and their animations share.

#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

/// The body of the object in the first two arguments.
inline CBody* FindBody(const CGlueCall& call, SMissing noObject, SMissing noBody, SCallSite site = {})
{
    CBase* object = Require(call, call.FindBase(1), noObject, site);
    return object ? Require(call, BodyOf(object), noBody, site) : nullptr;
}

/// The model in the slot that the third argument names, for the functions that only ask about it.
inline CModelProxy* FindModelProxy(const CGlueCall& call)
{
    const CBody* body = FindBody(call, kSilent, Logged("no target."));
    return body ? body->GetModelProxy(call.GetIntegerArgument(3)) : nullptr;
}

inline int GetIntegerOr(const CGlueCall& call, int index, int fallback)
{
    return call.IsNilArgument(index) ? fallback : call.GetIntegerArgument(index);
}

/// As the calling script means it. An empty path stays empty.
inline STRING GetPathArgument(const CGlueCall& call, int index, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(index);
    STRING fullPath;
    if (!path.empty())
        resources.GetSubLocalPath(call.GetGlobalData()->GetCurrentPath(), path, fullPath, true);
    return fullPath;
}

} // namespace zarn
