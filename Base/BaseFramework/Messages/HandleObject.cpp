#include "Base/BaseFramework/Messages/HandleObject.h"

#include <utility>

namespace zarn {

namespace {

CContainerOfHandleData& Create(std::unique_ptr<CContainerOfHandleData>& stage)
{
    if (!stage)
        stage = std::make_unique<CContainerOfHandleData>();
    return *stage;
}

Result Unregister(CContainerOfHandleData* stage, HandlerKey key)
{
    return stage ? stage->UnregisterHandler(key) : RESULT_NOT_HANDLED;
}

bool IsPresent(const CContainerOfHandleData* stage)
{
    return stage && stage->HasHandlers();
}

HandlerKey Unchanged(HandlerKey key)
{
    return key;
}

} // namespace

CHandleObject::CHandleObject() = default;
CHandleObject::~CHandleObject() = default;

Result CHandleObject::Call(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto self = ShareReference(this);

    Result result = m_pre ? m_pre->Call(RESULT_NOT_HANDLED, m_receiver, sender, message, data) : RESULT_NOT_HANDLED;
    if (result == RESULT_HANDLED_STOP)
        return result;

    if (const CChainHandler main = m_main)
        result = main(m_receiver, sender, message, data);

    for (const StagePtr* stage : {&m_keyed, &m_post}) {
        const Result answer = *stage ? (*stage)->Call(result, m_receiver, sender, message, data) : result;
        if (IsFailed(result))
            result = answer;
    }
    return result;
}

Result CHandleObject::CallShared(SChainCall& call, const CGeneralID<1000>& sender, int message,
                                 CMessageData* data) const
{
    Result result = RunStage(call, Stage::Pre, RESULT_NOT_HANDLED, sender, message, data);
    if (result == RESULT_HANDLED_STOP)
        return result;

    if (const CChainHandler main = call.copy ? call.copy->m_main : m_main)
        result = main(call.receiver, sender, message, data);

    for (const Stage stage : {Stage::Keyed, Stage::Post}) {
        const Result answer = RunStage(call, stage, result, sender, message, data);
        if (IsFailed(result))
            result = answer;
    }
    return result;
}

Result CHandleObject::RunStage(SChainCall& call, Stage stage, Result incoming, const CGeneralID<1000>& sender,
                               int message, CMessageData* data) const
{
    if (call.copy) {
        CContainerOfHandleData* own = call.copy->StageOf(stage).get();
        return own ? own->Call(incoming, call.receiver, sender, message, data) : incoming;
    }
    const CContainerOfHandleData* shared = GetStage(stage);
    if (!shared)
        return incoming;
    // The pass ends however the call ends, in the copy too when it went on there.
    struct SPass {
        SChainCall& call;
        ~SPass()
        {
            const Stage stage = std::exchange(call.stage, Stage::None);
            if (std::exchange(call.passMoved, false))
                call.copy->StageOf(stage)->EndPass();
        }
    };
    call.stage = stage;
    const SPass pass{call};
    return shared->CallEntries(incoming, call.receiver, sender, message, data);
}

void CHandleObject::TakeOver(SChainCall& call)
{
    call.copy = ShareReference(this);
    if (call.stage != Stage::None && Verify(StageOf(call.stage))) {
        StageOf(call.stage)->BeginPass();
        call.passMoved = true;
    }
}

CReferenceGuard<CHandleObject> CHandleObject::MakeShared()
{
    auto chain = MakeReference<CHandleObject>();
    chain->m_shared = true;
    return chain;
}

CReferenceGuard<CHandleObject> CHandleObject::CopyShared() const
{
    auto copy = MakeShared();
    copy->m_main = m_main;
    for (const Stage stage : {Stage::Pre, Stage::Keyed, Stage::Post}) {
        if (const CContainerOfHandleData* own = GetStage(stage))
            copy->StageOf(stage) = own->Copy(&Unchanged, false);
    }
    return copy;
}

CReferenceGuard<CHandleObject> CHandleObject::CopyFor(void* receiver,
                                                      const CContainerOfHandleData::KeyResolver& resolve) const
{
    auto copy = MakeReference<CHandleObject>();
    copy->m_receiver = receiver;
    copy->m_main = m_main;
    for (const Stage stage : {Stage::Pre, Stage::Keyed, Stage::Post}) {
        if (const CContainerOfHandleData* own = GetStage(stage))
            copy->StageOf(stage) = own->Copy(resolve, stage == Stage::Keyed);
    }
    return copy;
}

CHandleObject::StagePtr& CHandleObject::StageOf(Stage stage)
{
    return stage == Stage::Pre ? m_pre : stage == Stage::Keyed ? m_keyed : m_post;
}

const CContainerOfHandleData* CHandleObject::GetStage(Stage stage) const
{
    return stage == Stage::Pre ? m_pre.get() : stage == Stage::Keyed ? m_keyed.get() : m_post.get();
}

CContainerOfHandleData& CHandleObject::MakeStage(Stage stage)
{
    return Create(StageOf(stage));
}

Result CHandleObject::RegisterHandler(HandlerRef handler, HandlerKey key, HandleType type)
{
    return RegisterHandler(CChainHandler(std::move(handler)), key, type);
}

Result CHandleObject::RegisterHandler(CChainHandler handler, HandlerKey key, HandleType type)
{
    if (key != kMainHandlerKey)
        return Create(m_keyed).RegisterHandler(key, std::move(handler), key, type);
    if (!Verify(handler))
        return RESULT_FAIL;
    m_main = std::move(handler);
    return RESULT_OK;
}

Result CHandleObject::RegisterPreHandler(PreHandleOrder order, HandlerRef handler, HandlerKey key, HandleType type)
{
    return RegisterAt(Stage::Pre, order, CChainHandler(std::move(handler)), key, type);
}

Result CHandleObject::RegisterPostHandler(PostHandleOrder order, HandlerRef handler, HandlerKey key, HandleType type)
{
    return RegisterAt(Stage::Post, order, CChainHandler(std::move(handler)), key, type);
}

Result CHandleObject::RegisterAt(Stage stage, uint64_t order, CChainHandler handler, HandlerKey key, HandleType type)
{
    return Create(StageOf(stage)).RegisterHandler(order, std::move(handler), key, type);
}

Result CHandleObject::UnregisterHandler(HandlerKey key)
{
    if (key != kMainHandlerKey)
        return Unregister(m_keyed.get(), key);
    m_main = {};
    return RESULT_OK;
}

Result CHandleObject::UnregisterPreHandler(HandlerKey key)
{
    return Unregister(m_pre.get(), key);
}

Result CHandleObject::UnregisterPostHandler(HandlerKey key)
{
    return Unregister(m_post.get(), key);
}

Result CHandleObject::UnregisterAllHandlers(HandlerKey key)
{
    Result result = RESULT_NOT_HANDLED;
    for (const Result answer : {UnregisterPreHandler(key), UnregisterHandler(key), UnregisterPostHandler(key)}) {
        if (IsSucceeded(answer))
            result = answer;
    }
    return result;
}

bool CHandleObject::HasHandlers() const
{
    return m_main || IsPresent(m_pre.get()) || IsPresent(m_keyed.get()) || IsPresent(m_post.get());
}

} // namespace zarn
