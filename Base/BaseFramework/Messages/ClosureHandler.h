#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <type_traits>
#include <utility>

namespace zarn {

/// Calls a lambda, which takes (sender, message, data), only the payload, or nothing, and answers a Result.
template <class Closure>
class CClosureHandler final : public CMessageHandler {
public:
    explicit CClosureHandler(Closure closure) : m_closure(std::move(closure)) {}

    HandlerRef Clone() const override { return HandlerRef(new CClosureHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        if constexpr (std::is_invocable_v<Closure&>)
            return m_closure();
        else if constexpr (std::is_invocable_v<Closure&, CMessageData*>)
            return m_closure(data);
        else
            return m_closure(sender, message, data);
    }

    Closure m_closure;
};

/// `MakeHandler([this, name] { return SetTexture(name); })`
template <class Closure>
HandlerRef MakeHandler(Closure closure)
{
    return HandlerRef(new CClosureHandler<Closure>(std::move(closure)));
}

} // namespace zarn
