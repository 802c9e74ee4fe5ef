#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseFramework/Objects/Common.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"

#include <memory>
#include <type_traits>

namespace zarn {

class CMessageHandler;

/// One reference to a handler. Whatever stores a handler takes it in this form.
using HandlerRef = CReferenceGuard<CMessageHandler>;

/// Something that answers a message: what chains, timers and notifiers store and call. Main thread only.
/// MakeHandler, MakeBaseHandler and MakeFOHandler make the usual kinds.
class CMessageHandler : public CCommon, public CReference<CMessageHandler> {
public:
    /// Calls the handler, with the response values in place of the given ones where they are set.
    Result operator()(const CGeneralID<1000>& sender, int message, CMessageData* data)
    {
        return Call(m_responseSender.IsNull() ? sender : m_responseSender,
                    m_responseMessage != 0 ? m_responseMessage : message, m_responseData ? m_responseData.get() : data);
    }

    /// Fixes what the handler will be called with; 0, null and the null id fix nothing. Keeps a clone of `data`.
    void SetResponseData(int message, const CMessageData* data, const CGeneralID<1000>& sender = {});
    CMessageData* GetResponseData() const { return m_responseData.get(); }

    /// A handler with the same target and response values.
    virtual HandlerRef Clone() const = 0;

protected:
    explicit CMessageHandler(CGlobalData* context = nullptr) : CCommon(context) {}
    CMessageHandler(CGlobalData* context, int message, const CMessageData* data, const CGeneralID<1000>& sender);
    CMessageHandler(const CMessageHandler& other);

    virtual Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) = 0;

private:
    CGeneralID<1000> m_responseSender;
    int m_responseMessage = 0;
    std::unique_ptr<CMessageData> m_responseData;
};

/// The handler, which from now on is called with its own clone of `data`:
///     WithPayload(MakeHandler(this, &CChecker::Completed), CTemplateMessageData(imageID))
HandlerRef WithPayload(HandlerRef handler, const CMessageData& data);

/// The full form of a member function that handles a message. One that needs less may take only the payload,
/// or nothing.
template <class T>
using MessageMethod = Result (T::*)(const CGeneralID<1000>& sender, int message, CMessageData* data);

/// Calls a handling member function with the arguments that it takes. Without a target nothing handles the message.
template <class T, class Method>
Result CallMessageMethod(T* target, Method method, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!target || !method)
        return RESULT_NOT_HANDLED;
    if constexpr (std::is_invocable_v<Method, T*>)
        return (target->*method)();
    else if constexpr (std::is_invocable_v<Method, T*, CMessageData*>)
        return (target->*method)(data);
    else
        return (target->*method)(sender, message, data);
}

} // namespace zarn
