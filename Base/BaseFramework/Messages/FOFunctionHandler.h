#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

/// Calls a member function of the component that an object holds under an FO id at the time of the call.
template <class T, class Method = MessageMethod<T>>
class CFOFunctionHandler final : public CMessageHandler {
public:
    CFOFunctionHandler(CGlobalData* context, const CGeneralID<1000>& owner, int foid, Method method)
        : CMessageHandler(context), m_owner(owner), m_foid(foid), m_method(method)
    {}

    HandlerRef Clone() const override { return HandlerRef(new CFOFunctionHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        CBase* owner = FindObject(GetGlobalData(), m_owner);
        return CallMessageMethod(owner ? owner->GetFO<T>(m_foid) : nullptr, m_method, sender, message, data);
    }

    CGeneralID<1000> m_owner;
    int m_foid;
    Method m_method;
};

/// `MakeFOHandler(GetOwner(), GetRoleID(), &CFoo::LoadedHandler)`
template <class Function, class T>
HandlerRef MakeFOHandler(const CBase* owner, int foid, Function T::*method)
{
    return HandlerRef(new CFOFunctionHandler<T, Function T::*>(owner->GetGlobalData(), owner->GetID(), foid, method));
}

} // namespace zarn
