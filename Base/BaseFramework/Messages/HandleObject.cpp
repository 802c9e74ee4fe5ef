#include "Base/BaseFramework/Messages/HandleObject.h"

#include "Base/BaseFramework/Messages/ContainerOfHandleData.h"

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

} // namespace

CHandleObject::CHandleObject() = default;
CHandleObject::~CHandleObject() = default;

Result CHandleObject::Call(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const auto self = ShareReference(this);

    Result result = m_pre ? m_pre->Call(RESULT_NOT_HANDLED, sender, message, data) : RESULT_NOT_HANDLED;
    if (result == RESULT_HANDLED_STOP)
        return result;

    if (const HandlerRef main = m_main)
        result = (*main)(sender, message, data);

    for (const Stage* stage : {&m_keyed, &m_post}) {
        const Result answer = *stage ? (*stage)->Call(result, sender, message, data) : result;
        if (IsFailed(result))
            result = answer;
    }
    return result;
}

Result CHandleObject::RegisterHandler(HandlerRef handler, HandlerKey key, HandleType type)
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
    return Create(m_pre).RegisterHandler(order, std::move(handler), key, type);
}

Result CHandleObject::RegisterPostHandler(PostHandleOrder order, HandlerRef handler, HandlerKey key, HandleType type)
{
    return Create(m_post).RegisterHandler(order, std::move(handler), key, type);
}

Result CHandleObject::UnregisterHandler(HandlerKey key)
{
    if (key != kMainHandlerKey)
        return Unregister(m_keyed.get(), key);
    m_main.Reset();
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
