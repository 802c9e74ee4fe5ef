#pragma once

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Threads/LoadingThreadManager.h"
#include "Main/NetworkFramework/HTTPThread.h"

namespace zarn {

/// A connection to one server. It turns each MSG_SEND_PACKET into an HTTP request, and posts itself the outcome:
/// MSG_RESPONSE, MSG_STRING or MSG_REQUEST_FAILED. Owned by the main manager, main thread only.
class CHTTPConnector final : public CBase, private CLoadingThreadManager<CHTTPThread> {
public:
    /// One worker keeps the requests in order. With none, each request blocks its sender.
    CHTTPConnector(CGlobalData* context, const STRING& name, bool local, int workerCount);

    /// The host may begin with "http://" or "https://". Port 0 is the scheme's own.
    void SetServerInfo(const STRING& host, unsigned port);

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    void Initialize() override;
    void CompleteOneObject(SRequestResult& request) override;

    Result SendPacketHandler(CMessageData* data);
    Result IsUsingStringDataAsPacket() { return RESULT_OK; }
    Result DeleteHandler();
    void PostToSelf(int message, const CMessageData& data);

    STRING m_host;
    unsigned m_port = kHttpPort;
};

} // namespace zarn
