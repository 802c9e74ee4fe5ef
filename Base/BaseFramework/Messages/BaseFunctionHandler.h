#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

/// Calls a member function of the engine object that an id names at the time of the call, so it may outlive it.
template <class T, class Method = MessageMethod<T>>
class CBaseFunctionHandler final : public CMessageHandler {
public:
    CBaseFunctionHandler(CGlobalData* context, const CGeneralID<1000>& target, Method method)
        : CMessageHandler(context), m_target(target), m_method(method)
    {}

    HandlerRef Clone() const override { return HandlerRef(new CBaseFunctionHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        return CallMessageMethod(FindObject<T>(GetGlobalData(), m_target), m_method, sender, message, data);
    }

    CGeneralID<1000> m_target;
    Method m_method;
};

/// `MakeBaseHandler(this, &CFoo::ChangedHandler)`, for registering on something that may outlive the object.
template <class Function, class T>
HandlerRef MakeBaseHandler(const CBase* target, Function T::*method)
{
    return HandlerRef(new CBaseFunctionHandler<T, Function T::*>(target->GetGlobalData(), target->GetID(), method));
}

} // namespace zarn
