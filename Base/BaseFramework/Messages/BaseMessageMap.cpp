#include "Base/BaseFramework/Messages/BaseMessageMap.h"

#include "Base/BaseLibrary/Core/String.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zarn {

template <class Message>
struct CBaseMessageMap<Message>::SChain {
    Message message;
    CReferenceGuard<CHandleObject> handlers;
};

template <class Message>
CBaseMessageMap<Message>::CBaseMessageMap() = default;

template <class Message>
CBaseMessageMap<Message>::~CBaseMessageMap() = default;

template <class Message>
Result CBaseMessageMap<Message>::RegisterMessageProc(const Message& message, HandlerRef handler, HandlerKey key,
                                                     HandleType type)
{
    return GetHandleObject(message, true)->RegisterHandler(std::move(handler), key, type);
}

template <class Message>
Result CBaseMessageMap<Message>::UnregisterMessageProc(const Message& message, HandlerKey key)
{
    CHandleObject* handlers = GetHandleObject(message, false);
    if (!handlers)
        return RESULT_NOT_HANDLED;
    const Result result = handlers->UnregisterHandler(key);
    CheckEmptyHandler(message);
    return result;
}

template <class Message>
Result CBaseMessageMap<Message>::UnregisterAllProcByKey(HandlerKey key)
{
    // Over a copy: the destructor of a handler may come back here and drop chains.
    std::vector<CReferenceGuard<CHandleObject>> chains;
    chains.reserve(m_chains.size());
    for (const SChain& chain : m_chains)
        chains.push_back(chain.handlers);

    Result result = RESULT_NOT_HANDLED;
    for (const auto& handlers : chains) {
        if (IsSucceeded(handlers->UnregisterAllHandlers(key)))
            result = RESULT_OK;
    }
    std::erase_if(m_chains, [](const SChain& chain) { return !chain.handlers->HasHandlers(); });
    return result;
}

template <class Message>
CHandleObject* CBaseMessageMap<Message>::GetHandleObject(const Message& message, bool create)
{
    const auto chain = std::ranges::lower_bound(m_chains, message, {}, &SChain::message);
    if (chain != m_chains.end() && chain->message == message)
        return chain->handlers.Get();
    return create ? m_chains.insert(chain, {message, MakeReference<CHandleObject>()})->handlers.Get() : nullptr;
}

template <class Message>
CHandleObject* CBaseMessageMap<Message>::FindHandlers(const Message& message) const
{
    const auto chain = std::ranges::lower_bound(m_chains, message, {}, &SChain::message);
    const bool found = chain != m_chains.end() && chain->message == message && chain->handlers->HasHandlers();
    return found ? chain->handlers.Get() : nullptr;
}

template <class Message>
void CBaseMessageMap<Message>::CheckEmptyHandler(const Message& message)
{
    std::erase_if(m_chains,
                  [&](const SChain& chain) { return chain.message == message && !chain.handlers->HasHandlers(); });
}

template class CBaseMessageMap<int>;
template class CBaseMessageMap<STRING>;

} // namespace zarn
