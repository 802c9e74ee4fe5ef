#pragma once

#include "Base/BaseFramework/Threads/LoadingThreadManager.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"
#include "Main/ResourceFramework/Loading/Download/DownloadThread.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>

namespace zarn {

class CResourceManager;

/// The download proxy that does the transfers, on a pool of workers or else on the calling thread. Requests for a URL
/// that is on its way share that transfer. Owned by the file loader, main thread only.
/// The handlers that still wait when it is destroyed are never called.
class CDownloader final : public CDownloadProxy, private CLoadingThreadManager<CDownloadThread> {
public:
    CDownloader(CResourceManager* manager, int threads);

    void StartThread() override;
    void Cancel(const CMessageHandler* handler) override;

private:
    /// The main thread's side of a transfer that is queued or running.
    struct SFlight {
        std::deque<SLoadingFileInfo> requests;
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>();
    };

    void DownloadBody(const STRING& url, const STRING& localPath, HandlerRef handler, uint32_t timeout) override;
    void CompleteOneObject(SDownloadFileInfo& transfer) override;

    CGlobalData* m_globalData;
    std::map<STRING, SFlight> m_flights;       ///< By URL.
    std::deque<SLoadingFileInfo> m_completing; ///< A member, because one handler may cancel the next.
};

} // namespace zarn
