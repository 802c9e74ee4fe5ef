#pragma once

#include "Base/BaseFramework/Messages/BoundMethod.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <utility>

namespace zarn {

/// A handler as a chain holds it: a counted CMessageHandler, or a member function bound by value. Main thread only.
class CChainHandler {
public:
    CChainHandler() = default;
    CChainHandler(HandlerRef handler) : m_counted(std::move(handler)) {}
    CChainHandler(const CBoundMethod& bound) : m_bound(bound) {}

    explicit operator bool() const { return m_counted || m_bound; }
    const CBoundMethod& GetBound() const { return m_bound; }
    bool IsCounted() const { return static_cast<bool>(m_counted); }

    /// `receiver` is the map whose chain calls it.
    Result operator()(void* receiver, const CGeneralID<1000>& sender, int message, CMessageData* data) const
    {
        return m_counted ? (*m_counted)(sender, message, data) : m_bound(receiver, sender, message, data);
    }

private:
    HandlerRef m_counted;
    CBoundMethod m_bound;
};

} // namespace zarn
