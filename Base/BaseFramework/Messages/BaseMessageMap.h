#pragma once

#include "Base/BaseFramework/Messages/BoundMethod.h"
#include "Base/BaseFramework/Messages/HandleObject.h"
#include "Base/BaseFramework/Messages/MemberFunctionHandler.h"
#include "Base/BaseFramework/Objects/FunctionObject.h"

#include <optional>
#include <type_traits>

namespace zarn {

class STRING;

/// Handler chains by message. `Message` is int, for numbers, or STRING, for names. Main thread only.
///
/// What every object of a kind registers on its own map, its class and its components, binds member functions to the
/// object or to one of its components, found at each call: such chains are shared by every map that made the same
/// registrations, and were built once. A map refers to them until it is changed in a way that they cannot express
/// (a counted handler, a key of another object, a change during one of its own calls, a stage asked for by pointer);
/// then it makes its own copy, which it changes from then on.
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
        return Register(message, CHandleObject::Stage::None, 0, Bind<Class>(target, method, key), key, type);
    }

    /// A handler at a position of the first stage of a message's chain.
    template <class T, class Function, class Class>
    Result RegisterPreHandler(const Message& message, PreHandleOrder order, T* target, Function Class::*method,
                              HandlerKey key, HandleType type = HandleType::Always)
    {
        return Register(message, CHandleObject::Stage::Pre, order, Bind<Class>(target, method, key), key, type);
    }

    /// A handler at a position of the last stage of a message's chain.
    template <class T, class Function, class Class>
    Result RegisterPostHandler(const Message& message, PostHandleOrder order, T* target, Function Class::*method,
                               HandlerKey key, HandleType type = HandleType::Always)
    {
        return Register(message, CHandleObject::Stage::Post, order, Bind<Class>(target, method, key), key, type);
    }

    /// Takes back what RegisterMessageProc put under `key`. RESULT_NOT_HANDLED when there was nothing.
    Result UnregisterMessageProc(const Message& message, HandlerKey key);
    /// Takes back the handlers of `key` in every stage of every chain; kMainHandlerKey, all main handlers.
    virtual Result UnregisterAllProcByKey(HandlerKey key);

    /// Calls the chain of a message, if it has any handlers.
    std::optional<Result> CallHandlers(const Message& key, const CGeneralID<1000>& sender, int message,
                                       CMessageData* data);

    /// The chain of a message, on which pre- and post-handlers are registered. Null when absent and not created.
    /// The map's own, which it may change.
    CHandleObject* GetHandleObject(const Message& message, bool create);
    /// The chain of a message, if it has any handlers. Likewise the map's own.
    CHandleObject* FindHandlers(const Message& message);
    /// Drops the chain of a message if it has no handlers left.
    void CheckEmptyHandler(const Message& message);

    /// The component that the map's object holds under `foid`, enabled or not, for the handlers bound to it.
    virtual CFunctionObject* FindHandlerComponent(int /*foid*/) const { return nullptr; }

protected:
    /// The key under which the map's object registers its own handlers, when it has one.
    virtual HandlerKey GetOwnHandlerKey() const { return kMainHandlerKey; }
    /// The FO id of the component of the map's object whose key `key` is.
    virtual std::optional<int> FindHandlerComponentByKey(HandlerKey /*key*/) const { return std::nullopt; }

private:
    struct SChain;
    struct STable;
    struct SChange;
    struct SShared;

    template <class Class, class T, class Method>
    CBoundMethod Bind(T* target, Method method, HandlerKey key)
    {
        Class* object = target;
        if constexpr (std::is_base_of_v<CBaseMessageMap, Class>) {
            if (object && static_cast<CBaseMessageMap*>(object) == this)
                return CBoundMethod::OnReceiver<Class, CBaseMessageMap>(method);
        }
        if constexpr (std::is_base_of_v<CFunctionObject, Class>) {
            // Only what a component registers under its own key goes when the component goes: anything else stays
            // bound to that component, whichever takes its place.
            if (object && object->GetComponentKey() == key && FindHandlerComponent(object->GetRoleID()) == object)
                return CBoundMethod::OnComponent<Class, CBaseMessageMap>(object->GetRoleID(), method);
        }
        return CBoundMethod::OnPointer(object, method);
    }

    Result Register(const Message& message, CHandleObject::Stage stage, uint64_t order, const CBoundMethod& bound,
                    HandlerKey key, HandleType type);

    bool IsShared() const;
    /// The chain of a message in the table as it is, with handlers or not.
    const SChain* Find(const Message& message) const;
    /// The map's own table, made from the shared one if need be.
    STable& MakeOwn();
    /// Moves the map to the shared table that `change` leads to, and answers as the change would. Nothing for maps
    /// whose messages are not shared.
    std::optional<Result> ChangeShared(const SChange& change);
    std::optional<HandlerKey> ShareableKey(HandlerKey key) const;
    HandlerKey ResolveKey(HandlerKey sharedKey) const;

    STable* m_table = nullptr;     ///< Empty when null. Owned unless shared.
    SChainCall* m_calls = nullptr; ///< The innermost call of a shared chain.
};

extern template class CBaseMessageMap<int>;
extern template class CBaseMessageMap<STRING>;

} // namespace zarn
