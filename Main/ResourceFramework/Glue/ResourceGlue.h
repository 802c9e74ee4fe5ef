#pragma once

// What the files of this folder's script functions share.

#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"

namespace zarn {

void AddAnimationFileFunctions(CScriptManager& manager);
void AddMoonwickFunctions(CScriptManager& manager);

/// Six arguments: the texture properties, the alpha map and four colour ratios, which when all 0 stand for all 1.
SImageProp GetImagePropArguments(const CGlueCall& call, int index);

/// For a row of a function table: `Function` runs only with the context's resource manager.
template <int (*Function)(CGlueCall&, CResourceManager&)>
int WithResources(CGlueCall& call)
{
    CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    return Verify(resources) ? Function(call, *resources) : 0;
}

/// The answer of a request by path, which may be null. Its holder is given back at the end of the scope.
template <class T>
class CHeldResource {
public:
    explicit CHeldResource(T* resource)
        : m_resource(resource),
          m_guard(resource ? resource->GetGlobalData() : nullptr, resource ? resource->GetID() : CGeneralID<2>())
    {}

    T* Get() const { return m_resource; }
    T* operator->() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

    bool IsDownloaded() const { return m_resource && m_resource->IsDownloaded(); }
    /// On this thread, unless it has been read. False also while the file is not there.
    bool ReadNow() const { return IsDownloaded() && IsSucceeded(m_resource->Load(LOAD_FILE)); }

private:
    T* m_resource;
    CResourceIDGuard m_guard;
};

} // namespace zarn
