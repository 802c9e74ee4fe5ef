#include "Base/BaseFramework/Messages/MessageHandler.h"

namespace zarn {

CMessageHandler::CMessageHandler(CGlobalData* context, int message, const CMessageData* data,
                                 const CGeneralID<1000>& sender)
    : CCommon(context), m_responseSender(sender), m_responseMessage(message), m_responseData(ClonePayload(data))
{}

CMessageHandler::CMessageHandler(const CMessageHandler& other)
    : CMessageHandler(other.GetGlobalData(), other.m_responseMessage, other.GetResponseData(), other.m_responseSender)
{}

void CMessageHandler::SetResponseData(int message, const CMessageData* data, const CGeneralID<1000>& sender)
{
    m_responseSender = sender;
    m_responseMessage = message;
    m_responseData = ClonePayload(data);
}

HandlerRef WithPayload(HandlerRef handler, const CMessageData& data)
{
    handler->SetResponseData(0, &data);
    return handler;
}

} // namespace zarn
