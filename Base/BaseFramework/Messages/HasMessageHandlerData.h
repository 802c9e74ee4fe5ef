#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <utility>

namespace zarn {

/// A payload that carries a handler. Its copies share the handler.
class CHasMessageHandlerData : public CMessageData {
public:
    CHasMessageHandlerData() = default;
    explicit CHasMessageHandlerData(HandlerRef carried) : handler(std::move(carried)) {}

    std::unique_ptr<CMessageData> Clone() const override { return std::make_unique<CHasMessageHandlerData>(*this); }

    HandlerRef handler;
};

} // namespace zarn
