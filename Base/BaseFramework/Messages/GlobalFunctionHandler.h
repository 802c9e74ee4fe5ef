#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"

namespace zarn {

/// Calls a free function, which is also given the handler's context.
class CGlobalFunctionHandler final : public CMessageHandler {
public:
    using Function = Result (*)(const CGeneralID<1000>& sender, int message, CMessageData* data, CGlobalData* context);

    CGlobalFunctionHandler() = default;
    CGlobalFunctionHandler(CGlobalData* context, Function function, int message = 0, const CMessageData* data = nullptr,
                           const CGeneralID<1000>& sender = {})
        : CMessageHandler(context, message, data, sender), m_function(function)
    {}

    void SetTargetData(Function function) { m_function = function; }

    HandlerRef Clone() const override { return HandlerRef(new CGlobalFunctionHandler(*this)); }

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        return m_function ? m_function(sender, message, data, GetGlobalData()) : RESULT_NOT_HANDLED;
    }

    Function m_function = nullptr;
};

} // namespace zarn
