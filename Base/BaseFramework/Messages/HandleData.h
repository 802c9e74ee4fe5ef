#pragma once

#include "Base/BaseFramework/Messages/ChainHandler.h"
#include "Base/BaseFramework/Messages/HandlerKey.h"

#include <utility>

namespace zarn {

enum class HandleType {
    Always = 0,
    IfUnhandled = 1, ///< Called only when the stages before its own left RESULT_NOT_HANDLED.
};

/// One registered handler.
class CHandleData {
public:
    CHandleData(CChainHandler handler, HandlerKey key, HandleType type)
        : m_handler(std::move(handler)), m_key(key), m_type(type)
    {}

    /// The handler's answer, or `incoming` when its type says that it is not called.
    Result Call(Result incoming, void* receiver, const CGeneralID<1000>& sender, int message, CMessageData* data) const
    {
        const bool isCalled =
            m_type == HandleType::Always || (m_type == HandleType::IfUnhandled && incoming == RESULT_NOT_HANDLED);
        return isCalled ? m_handler(receiver, sender, message, data) : incoming;
    }

    bool IsSameKey(HandlerKey key) const { return m_key == key; }

    const CChainHandler& GetHandler() const { return m_handler; }
    HandlerKey GetKey() const { return m_key; }
    HandleType GetType() const { return m_type; }

private:
    CChainHandler m_handler;
    HandlerKey m_key;
    HandleType m_type;
};

} // namespace zarn
