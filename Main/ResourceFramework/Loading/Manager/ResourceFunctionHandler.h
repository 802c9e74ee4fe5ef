#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

/// Calls a member function of a resource, which it finds by id: by then the resource may have been replaced by its
/// loaded clone, or be gone.
template <class T>
class CResourceFunctionHandler final : public CMessageHandler {
public:
    using Method = Result (T::*)(CMessageData* data);

    CResourceFunctionHandler(const T& resource, Method method)
        : CMessageHandler(resource.GetGlobalData()), m_resource(resource.GetID()), m_method(method)
    {}

    HandlerRef Clone() const override { return HandlerRef(new CResourceFunctionHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        CResourceManager* manager = FindResourceManager(GetGlobalData());
        if (!Verify(manager))
            return RESULT_FAIL;
        return CallMessageMethod(ResourceCast<T>(manager->FindInstance(m_resource)), m_method, sender, message, data);
    }

    CGeneralID<2> m_resource;
    Method m_method;
};

} // namespace zarn
