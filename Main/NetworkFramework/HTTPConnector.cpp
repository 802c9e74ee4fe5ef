/*
 * Carries string packets from the message system to an HTTP server and brings the outcome back as
 * a message. SendPacketHandler copies the packet and the stored server into a request, then queues
 * it for a worker or performs it at once. CompleteOneObject then chooses the message to post, so
 * the result looks the same with or without workers. SetServerInfo must come before a packet whose
 * url relies on the host.
 */
#include "Main/NetworkFramework/HTTPConnector.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "Base/BaseLibrary/Streams/StringSet.h"
#include "Main/NetworkFramework/StringPacketMessageData.h"

namespace zarn {

CHTTPConnector::CHTTPConnector(CGlobalData* context, const STRING& name, bool local, int workerCount)
    : CBase(context, name, local), CLoadingThreadManager(context, workerCount)
{}

void CHTTPConnector::SetServerInfo(const STRING& host, unsigned port)
{
    m_host = host;
    m_port = port;
}

void CHTTPConnector::Initialize()
{
    RegisterMessageProc(MSG_SEND_PACKET, this, &CHTTPConnector::SendPacketHandler);
    RegisterMessageProc(MSG_QUERY_STRING_PACKET, this, &CHTTPConnector::IsUsingStringDataAsPacket);
}

Result CHTTPConnector::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return message == MSG_DELETE ? DeleteHandler() : CBase::MessageProc(sender, message, data);
}

Result CHTTPConnector::SendPacketHandler(CMessageData* data)
{
    // The cast gives null for missing data as well as for another payload type, so one check
    // covers both.
    const auto* packet = dynamic_cast<CStringPacketMessageData*>(data);
    if (!Verify(packet && packet->body))
        return RESULT_INVALID_CALL;

    // The request holds its own copies: the packet only borrows its body, and a worker may run
    // after the sender has released it. A later SetServerInfo does not alter a queued request.
    SRequestResult request{.host = m_host,
                           .port = m_port,
                           .url = packet->url,
                           .body = packet->body->GetText(),
                           .resultName = packet->resultName,
                           .option = packet->option,
                           .filePath = packet->filePath,
                           .dataName = packet->dataName};
    // A url from the root is accepted without a host, and then fails like any request that cannot be delivered.
    if (!Verify(!m_host.empty() || request.HasAbsoluteUrl() || request.url.StartsWith("/"))) {
        LogDebug("CHTTPConnector::SendPacketHandler - host is null.");
        return RESULT_FAIL;
    }

    if (HasWorkers()) {
        AddRequest(std::move(request));
        CheckThread();
    } else {
        CHTTPThread::RequestDirectly(*GetGlobalData(), request);
        CompleteOneObject(request);
    }
    return RESULT_OK;
}

void CHTTPConnector::CompleteOneObject(SRequestResult& request)
{
    // A failure takes precedence over the result name, and hands back the request's body instead
    // of a response.
    if (!request.succeeded)
        PostToSelf(MSG_REQUEST_FAILED, CTemplateMessageData(request.body));
    else if (request.resultName.empty())
        PostToSelf(MSG_RESPONSE, CTemplateMessageData(request.response));
    else
        PostToSelf(MSG_STRING, CTemplateMessageData2(request.resultName, request.response));
}

void CHTTPConnector::PostToSelf(int message, const CMessageData& data)
{
    GetMainManager()->PostMessage(GetID(), GetID(), message, &data);
}

Result CHTTPConnector::DeleteHandler()
{
    // The script destructor can run code that deletes this object, so the pin must be in place
    // before the call.
    const CDeletionPin pin;
    if (CScriptManager* scripts = GetGlobalData()->GetScriptManager())
        Verify(IsSucceeded(scripts->CallFunction("ZARN.CallDestructor", GetID())));

    // The timer can tick once more before the collection, and must not hand these over.
    GetRequests().clear();
    GetMainManager()->DeleteThisLater(this, true);
    return RESULT_OK;
}

} // namespace zarn
