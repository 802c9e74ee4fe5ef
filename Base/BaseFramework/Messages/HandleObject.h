#pragma once

#include "Base/BaseFramework/Messages/HandleData.h"

#include <memory>

namespace zarn {

class CContainerOfHandleData;

/// Positions within the first and the last stage of a chain. A position holds one handler.
using PreHandleOrder = unsigned;
using PostHandleOrder = unsigned;

/// The handlers of one message: pre-handlers, the main handler, keyed handlers and post-handlers, run in that order.
/// Counted, so that a chain and its main handler outlive a call during which their holder drops them.
class CHandleObject final : public CReference<CHandleObject> {
public:
    CHandleObject();
    ~CHandleObject() override;

    /// RESULT_HANDLED_STOP from the pre-stage ends the call. The main handler's answer replaces the pre-stage's;
    /// the later stages always run, but their answers only replace a failure.
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data);

    /// Sets the main handler, which has no type, or the keyed handler of any other key.
    Result RegisterHandler(HandlerRef handler, HandlerKey key = kMainHandlerKey, HandleType type = HandleType::Always);
    Result RegisterPreHandler(PreHandleOrder order, HandlerRef handler, HandlerKey key,
                              HandleType type = HandleType::Always);
    Result RegisterPostHandler(PostHandleOrder order, HandlerRef handler, HandlerKey key,
                               HandleType type = HandleType::Always);

    /// RESULT_NOT_HANDLED when the key has no handler; removing the main handler always succeeds.
    Result UnregisterHandler(HandlerKey key);
    Result UnregisterPreHandler(HandlerKey key);
    Result UnregisterPostHandler(HandlerKey key);
    /// From all stages.
    Result UnregisterAllHandlers(HandlerKey key);

    bool HasHandlers() const;

private:
    /// Made on demand: most chains have only a main handler.
    using Stage = std::unique_ptr<CContainerOfHandleData>;

    Stage m_pre;
    HandlerRef m_main;
    Stage m_keyed;
    Stage m_post;
};

} // namespace zarn
