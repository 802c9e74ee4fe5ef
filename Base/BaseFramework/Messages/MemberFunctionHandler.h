#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <concepts>

namespace zarn {

/// Calls a member function of an object that it borrows: the object must unregister it before it goes.
template <class T, class Method = MessageMethod<T>>
class CMemberFunctionHandler final : public CMessageHandler {
public:
    CMemberFunctionHandler(CGlobalData* context, T* target, Method method)
        : CMessageHandler(context), m_target(target), m_method(method)
    {}

    HandlerRef Clone() const override { return HandlerRef(new CMemberFunctionHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        return CallMessageMethod(m_target, m_method, sender, message, data);
    }

    T* m_target;
    Method m_method;
};

/// `MakeHandler(this, &CFoo::TimerHandler)`, in the target's context if it has one.
template <class T, class Function, class Class>
HandlerRef MakeHandler(T* target, Function Class::*method)
{
    CGlobalData* context = nullptr;
    if constexpr (std::derived_from<T, CCommon>)
        context = target ? target->GetGlobalData() : nullptr;
    return HandlerRef(new CMemberFunctionHandler<Class, Function Class::*>(context, target, method));
}

} // namespace zarn
