#pragma once

#include "Base/BaseFramework/Messages/HandleObject.h"
#include "Base/BaseFramework/Messages/MemberFunctionHandler.h"

#include <vector>

namespace zarn {

class STRING;

/// Handler chains by message. `Message` is int, for numbers, or STRING, for names.
template <class Message>
class CBaseMessageMap {
public:
    CBaseMessageMap();
    CBaseMessageMap(const CBaseMessageMap&) = delete;
    CBaseMessageMap& operator=(const CBaseMessageMap&) = delete;
    virtual ~CBaseMessageMap();

    Result RegisterMessageProc(const Message& message, HandlerRef handler, HandlerKey key = kMainHandlerKey,
                               HandleType type = HandleType::Always);

    /// An object's own handler, and a component's handler on its owner:
    ///     RegisterMessageProc(MSG_DELETE, this, &CFoo::DeleteHandler);
    ///     owner->RegisterMessageProc(MSG_BEFORE_VIEW, this, &CFog::SetFogHandler, GetComponentKey());
    template <class T, class Function, class Class>
    Result RegisterMessageProc(const Message& message, T* target, Function Class::*method,
                               HandlerKey key = kMainHandlerKey, HandleType type = HandleType::Always)
    {
        return RegisterMessageProc(message, MakeHandler(target, method), key, type);
    }

    /// Takes back what RegisterMessageProc put under `key`. RESULT_NOT_HANDLED when there was nothing.
    Result UnregisterMessageProc(const Message& message, HandlerKey key);
    /// Takes back the handlers of `key` in every stage of every chain; kMainHandlerKey, all main handlers.
    virtual Result UnregisterAllProcByKey(HandlerKey key);

    /// The chain of a message, on which pre- and post-handlers are registered. Null when absent and not created.
    CHandleObject* GetHandleObject(const Message& message, bool create);
    /// The chain of a message, if it has any handlers.
    CHandleObject* FindHandlers(const Message& message) const;
    /// Drops the chain of a message if it has no handlers left.
    void CheckEmptyHandler(const Message& message);

private:
    struct SChain;

    std::vector<SChain> m_chains; ///< Sorted by message.
};

extern template class CBaseMessageMap<int>;
extern template class CBaseMessageMap<STRING>;

} // namespace zarn
