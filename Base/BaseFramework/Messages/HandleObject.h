#pragma once

#include "Base/BaseFramework/Messages/ContainerOfHandleData.h"
#include "Base/BaseFramework/Messages/HandleData.h"

#include <cstdint>
#include <memory>

namespace zarn {

struct SChainCall;

/// Positions within the first and the last stage of a chain. A position holds one handler.
using PreHandleOrder = unsigned;
using PostHandleOrder = unsigned;

/// The handlers of one message: pre-handlers, the main handler, keyed handlers and post-handlers, run in that order.
/// Counted, so that a chain and its main handler outlive a call during which their holder drops them.
/// A shared chain serves every object whose map refers to it: it is built once, never changed, never counted, and
/// calls its handlers with the map that it is called for. A map changes its own copy of it instead.
class CHandleObject final : public CReference<CHandleObject> {
public:
    enum class Stage : uint8_t { None, Pre, Keyed, Post };

    CHandleObject();
    ~CHandleObject() override;

    /// RESULT_HANDLED_STOP from the pre-stage ends the call. The main handler's answer replaces the pre-stage's;
    /// the later stages always run, but their answers only replace a failure.
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data);

    /// Sets the main handler, which has no type, or the keyed handler of any other key.
    Result RegisterHandler(HandlerRef handler, HandlerKey key = kMainHandlerKey, HandleType type = HandleType::Always);
    Result RegisterHandler(CChainHandler handler, HandlerKey key, HandleType type);
    Result RegisterPreHandler(PreHandleOrder order, HandlerRef handler, HandlerKey key,
                              HandleType type = HandleType::Always);
    Result RegisterPostHandler(PostHandleOrder order, HandlerRef handler, HandlerKey key,
                               HandleType type = HandleType::Always);
    /// In the pre- or post-stage.
    Result RegisterAt(Stage stage, uint64_t order, CChainHandler handler, HandlerKey key, HandleType type);

    /// RESULT_NOT_HANDLED when the key has no handler; removing the main handler always succeeds.
    Result UnregisterHandler(HandlerKey key);
    Result UnregisterPreHandler(HandlerKey key);
    Result UnregisterPostHandler(HandlerKey key);
    /// From all stages.
    Result UnregisterAllHandlers(HandlerKey key);

    bool HasHandlers() const;

    // Shared chains, for CBaseMessageMap

    /// Calls its handlers with `receiver`, the map whose chain it is.
    void SetReceiver(void* receiver) { m_receiver = receiver; }

    static CReferenceGuard<CHandleObject> MakeShared();
    bool IsShared() const { return m_shared; }
    /// A shared copy, to be built further before it is shared.
    CReferenceGuard<CHandleObject> CopyShared() const;
    /// A copy of a shared chain for the map `receiver`, whose keys `resolve` gives.
    CReferenceGuard<CHandleObject> CopyFor(void* receiver, const CContainerOfHandleData::KeyResolver& resolve) const;

    /// A call of a shared chain, which goes on in the map's own copy of it once the map has one.
    Result CallShared(SChainCall& call, const CGeneralID<1000>& sender, int message, CMessageData* data) const;
    /// This copy takes over `call`, and the pass that the call is in.
    void TakeOver(SChainCall& call);

    const CChainHandler& GetMain() const { return m_main; }
    const CContainerOfHandleData* GetStage(Stage stage) const;
    /// Made on demand.
    CContainerOfHandleData& MakeStage(Stage stage);

private:
    /// Made on demand: most chains have only a main handler.
    using StagePtr = std::unique_ptr<CContainerOfHandleData>;

    StagePtr& StageOf(Stage stage);
    Result RunStage(SChainCall& call, Stage stage, Result incoming, const CGeneralID<1000>& sender, int message,
                    CMessageData* data) const;

    StagePtr m_pre;
    CChainHandler m_main;
    StagePtr m_keyed;
    StagePtr m_post;
    void* m_receiver = nullptr;
    bool m_shared = false;
};

/// A call of a shared chain in progress, kept on the caller's stack and linked from the map that it is made on, so
/// that the map can hand it to its own copy of the chain when the map changes during the call.
struct SChainCall {
    SChainCall* outer = nullptr;
    void* receiver = nullptr; ///< Null once the map is gone.
    const CHandleObject* shared = nullptr;
    CReferenceGuard<CHandleObject> copy;
    CHandleObject::Stage stage = CHandleObject::Stage::None; ///< The stage in a pass.
    bool passMoved = false;                                  ///< That pass goes on in the copy.
};

} // namespace zarn
