#pragma once

#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Base/BaseFramework/Threads/LoadingThreadManager.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoadThread.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

namespace zarn {

class CDownloader;
class CDownloadProxy;

/// Takes resources from a path to their file data: it keeps their checkers, has their files read into clones on its
/// workers, and swaps the clones in. Owned by the resource manager, main thread only.
class CResourceFileLoader final : public CCommon, private CLoadingThreadManager<CResourceFileLoadThread> {
public:
    /// With no threads, files are downloaded and read within the call that asks for them.
    CResourceFileLoader(CGlobalData* context, CResourceManager& manager, int threadCount);
    ~CResourceFileLoader() override;

    CDownloadProxy* GetDownloadProxy() const;

    /// Starts a file check. `replace` says that one may be at work already.
    Result AskLoadResourceFile(CResourceObject* resource, bool replace);
    /// Reads the file, which is present.
    Result DoFileLoad(CResourceObject* resource);

    /// The checker at work for that resource, or null.
    CResourceFileChecker* FindChecker(CGeneralID<2> id) const;
    /// Whether the checker of that resource waits for the file `path`.
    bool IsChecking(CGeneralID<2> id, const STRING& path) const;
    /// Cancels what is under way for a resource that is about to be deleted. A clone that a worker holds is dropped
    /// when it comes back. True when one was still queued.
    bool RemoveResource(CGeneralID<2> id);

private:
    using Checker = std::unique_ptr<CResourceFileChecker>;
    using Clone = std::unique_ptr<CResourceObject>;

    /// A read that has ended well, and may have to wait for another file before it goes on to the device.
    struct SFinishedRead {
        CGeneralID<2> id;
        Clone clone; ///< Null when the resource has read its file itself.
        Checker checker;
        bool isReady = false;
    };

    Result CheckCompleted(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result LoadResourceFile(CGeneralID<2> id, bool downloaded);
    void CancelCheck(CGeneralID<2> id);

    void QueueRead(CResourceObject& resource);
    void CompleteOneObject(Clone& clone) override;
    Result RetryFailedReads();
    void WaitForMemory(CGeneralID<2> id);
    Result RetryAfterMemory();
    void FinishRead(CResourceObject& reader, Clone clone);
    Result AddLoadingResources();
    void AddLoadingResource(CGeneralID<2> id, Clone clone);

    /// A checker is never deleted within its own report.
    void InsertCheckerIntoDeletingMap(Checker checker);
    Result ClearDeleteMap();

    CResourceManager& m_manager;
    std::unique_ptr<CDownloader> m_downloader; ///< Outlasts the checkers, which cancel their downloads.
    std::map<CGeneralID<2>, Checker> m_checkers;
    std::vector<Checker> m_endedCheckers;
    std::vector<CGeneralID<2>> m_failedReads;
    std::vector<CGeneralID<2>> m_memoryWaits; ///< Reads that the memory limit put off, oldest first.
    std::list<SFinishedRead> m_finishedReads;
    CSingleTimer m_deleteTimer;
    CSingleTimer m_retryTimer;
    CSingleTimer m_memoryTimer;
    CSingleTimer m_swapTimer;
};

} // namespace zarn
