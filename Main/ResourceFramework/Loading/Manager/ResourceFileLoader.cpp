#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoader.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Main/ResourceFramework/Loading/Download/Downloader.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr uint32_t kCheckerDeleteDelay = 100;
constexpr uint32_t kReadRetryDelay = 1000;
constexpr uint32_t kMemoryCheckInterval = 100;

/// False once the resource has come by its data in another way, such as a synchronous load.
bool IsWaitingForRead(const CResourceObject* resource)
{
    return resource && resource->HasFlag(FLAG_FILE_LOADING) && !resource->HasFlag(FLAG_FILE_LOADED | FLAG_ON_DEVICE);
}

} // namespace

CResourceFileLoader::CResourceFileLoader(CGlobalData* context, CResourceManager& manager, int threadCount)
    : CCommon(context),
      CLoadingThreadManager(context, threadCount),
      m_manager(manager),
      m_downloader(std::make_unique<CDownloader>(&manager, threadCount)),
      m_deleteTimer(context),
      m_retryTimer(context),
      m_memoryTimer(context),
      m_swapTimer(context)
{}

CResourceFileLoader::~CResourceFileLoader()
{
    Uninitialize();
}

CDownloadProxy* CResourceFileLoader::GetDownloadProxy() const
{
    return m_downloader.get();
}

// The file check

Result CResourceFileLoader::AskLoadResourceFile(CResourceObject* resource, bool replace)
{
    if (!Verify(resource)) {
        LogDebug("CResourceFileLoader::AskLoadResourceFile - pRes and pResourceManager must not be NULL.");
        return RESULT_FAIL;
    }

    resource->SetFlag(FLAG_CHECKING);
    Checker checker = resource->NewChecker(this, MakeHandler(this, &CResourceFileLoader::CheckCompleted));
    if (!checker)
        return RESULT_FAIL;

    const CGeneralID<2> id = resource->GetID();
    Verify(replace || !m_checkers.contains(id));
    CancelCheck(id);

    const CResourceObject::CInUse inUse(*resource);
    CResourceFileChecker& started = *(m_checkers[id] = std::move(checker));
    return started.Check(!resource->HasFlag(REQUEST_SKIP_VERSION_CHECK));
}

Result CResourceFileLoader::CheckCompleted(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    if (message != MSG_CHECK_LOCAL_DONE && message != MSG_DOWNLOAD_FAILED)
        return RESULT_NOT_HANDLED;
    const auto* checker = PointerPayloadOf<CResourceFileChecker>(data);
    if (!Verify(checker))
        return RESULT_INVALID_CALL;
    if (!checker->IsValid()) {
        LogDebug("CResourceFileLoader::CheckCompleted - but invalid");
        return RESULT_OK;
    }

    // The checker makes room first: a handler that hears of a failure may start the next one.
    const CGeneralID<2> id = checker->GetResourceID();
    CancelCheck(id);
    LoadResourceFile(id, message == MSG_CHECK_LOCAL_DONE);
    return RESULT_OK;
}

Result CResourceFileLoader::LoadResourceFile(CGeneralID<2> id, bool downloaded)
{
    CResourceObject* resource = m_manager.FindInstance(id);
    if (!resource)
        return RESULT_OK;

    resource->SetDownloaded(downloaded);
    if (resource->HasFlag(FLAG_FILE_LOADING))
        return RESULT_OK;
    if (!downloaded && !resource->HasFlag(REQUEST_LOCAL_IF_DOWNLOAD_FAILS))
        return RESULT_FAIL;
    return resource->HasFlag(REQUEST_LOAD_AT_ONCE) ? DoFileLoad(resource) : RESULT_OK;
}

void CResourceFileLoader::CancelCheck(CGeneralID<2> id)
{
    if (auto entry = m_checkers.extract(id))
        InsertCheckerIntoDeletingMap(std::move(entry.mapped()));
}

CResourceFileChecker* CResourceFileLoader::FindChecker(CGeneralID<2> id) const
{
    const auto entry = m_checkers.find(id);
    return entry != m_checkers.end() ? entry->second.get() : nullptr;
}

bool CResourceFileLoader::IsChecking(CGeneralID<2> id, const STRING& path) const
{
    CResourceFileChecker* checker = FindChecker(id);
    return checker && checker->IsCheckingOtherResources(path);
}

// The read

Result CResourceFileLoader::DoFileLoad(CResourceObject* resource)
{
    if (!Verify(resource))
        return RESULT_FAIL;
    if (resource->HasFlag(REQUEST_DOWNLOAD_ONLY | FLAG_FILE_LOADED | FLAG_ON_DEVICE))
        return RESULT_OK;

    const CResourceObject::CInUse inUse(*resource);
    if (!m_manager.CheckMemory(true)) {
        WaitForMemory(resource->GetID());
        return RESULT_FAIL;
    }

    resource->SetFileLoadingBody();
    resource->SetFlag(FLAG_FILE_LOADING);
    if (HasWorkers()) {
        QueueRead(*resource);
        return RESULT_OK;
    }

    const Result result = resource->Load(LOAD_FILE);
    if (IsSucceeded(result))
        FinishRead(*resource, nullptr);
    return result;
}

void CResourceFileLoader::QueueRead(CResourceObject& resource)
{
    if (Clone clone = resource.CloneForWorker())
        AddRequest(std::move(clone));
}

void CResourceFileLoader::CompleteOneObject(Clone& clone)
{
    CResourceObject* resource = m_manager.FindInstance(clone->GetID());
    if (!resource)
        return;

    resource->DeleteMonitor();
    if (clone->IsFileLoaded()) {
        CResourceObject& reader = *clone;
        FinishRead(reader, std::move(clone));
    } else {
        m_failedReads.push_back(resource->GetID());
        m_retryTimer.StartOnce(kReadRetryDelay, MakeHandler(this, &CResourceFileLoader::RetryFailedReads));
    }
}

Result CResourceFileLoader::RetryFailedReads()
{
    // One at a time, and only when nothing else is queued, so that corrupt files never hold up a good one.
    while (!m_failedReads.empty() && GetRequests().empty()) {
        CResourceObject* resource = m_manager.FindInstance(m_failedReads.front());
        m_failedReads.erase(m_failedReads.begin());
        if (IsWaitingForRead(resource))
            QueueRead(*resource);
    }
    if (!m_failedReads.empty())
        m_retryTimer.StartOnce(kReadRetryDelay, MakeHandler(this, &CResourceFileLoader::RetryFailedReads));
    return RESULT_OK;
}

/// A read that was asked for at once is asked for again when memory allows, since no one else may ask.
void CResourceFileLoader::WaitForMemory(CGeneralID<2> id)
{
    if (std::ranges::find(m_memoryWaits, id) == m_memoryWaits.end())
        m_memoryWaits.push_back(id);
    m_memoryTimer.StartRepeating(kMemoryCheckInterval, MakeHandler(this, &CResourceFileLoader::RetryAfterMemory));
}

Result CResourceFileLoader::RetryAfterMemory()
{
    // A read that the limit refuses again goes to the back, and ends the turn.
    while (!m_memoryWaits.empty() && m_manager.CheckMemory(false)) {
        CResourceObject* resource = m_manager.FindInstance(m_memoryWaits.front());
        m_memoryWaits.erase(m_memoryWaits.begin());
        if (resource)
            m_manager.CheckResourceLoad(resource);
    }
    if (m_memoryWaits.empty())
        m_memoryTimer.Stop();
    return RESULT_OK;
}

// The swap

void CResourceFileLoader::FinishRead(CResourceObject& reader, Clone clone)
{
    Checker checker = reader.NewCheckerBeforeLoadingOnDevice();
    CResourceFileChecker* waiting = checker.get();
    m_finishedReads.push_back({reader.GetID(), std::move(clone), std::move(checker), waiting == nullptr});
    if (!waiting) {
        AddLoadingResources();
        return;
    }

    waiting->CheckBeforeLoadingOnDevice(MakeHandler([this, waiting] {
        for (SFinishedRead& read : m_finishedReads)
            read.isReady |= read.checker.get() == waiting;
        return AddLoadingResources();
    }));
}

Result CResourceFileLoader::AddLoadingResources()
{
    // A resource whose code is on the stack cannot be replaced under it.
    const auto canGoOn = [this](const SFinishedRead& read) {
        const CResourceObject* resource = m_manager.FindInstance(read.id);
        return read.isReady && !(read.clone && resource && resource->IsInUse());
    };

    // Each turn searches anew, because handlers run in it.
    for (;;) {
        const auto next = std::ranges::find_if(m_finishedReads, canGoOn);
        if (next == m_finishedReads.end())
            break;
        SFinishedRead read = std::move(*next);
        m_finishedReads.erase(next);
        InsertCheckerIntoDeletingMap(std::move(read.checker));
        AddLoadingResource(read.id, std::move(read.clone));
    }

    if (std::ranges::any_of(m_finishedReads, &SFinishedRead::isReady))
        m_swapTimer.StartOnce(0, MakeHandler(this, &CResourceFileLoader::AddLoadingResources));
    return RESULT_OK;
}

void CResourceFileLoader::AddLoadingResource(CGeneralID<2> id, Clone clone)
{
    const bool readItself = !clone;
    CResourceObject* resource = m_manager.FindInstance(id);
    if (clone && IsWaitingForRead(resource)) {
        resource = clone.release();
        m_manager.SwapInstance(resource);
        resource->FinishWorkerRead();
    }
    if (!resource)
        return;
    if (resource->IsFileLoaded()) {
        if (!resource->IsOnDevice())
            m_manager.AddLoadingResource(id, false);
    } else if (readItself && !resource->HasFlag(FLAG_CHECKING | FLAG_FILE_LOADING | FLAG_ON_DEVICE)) {
        // It read its file itself and was unloaded for being idle while it waited: it takes the road again, so that
        // those waiting for it are not left waiting.
        m_manager.CheckResourceLoad(resource);
    }
}

// Housekeeping

bool CResourceFileLoader::RemoveResource(CGeneralID<2> id)
{
    CancelCheck(id);
    for (SFinishedRead& read : m_finishedReads) {
        if (read.id == id)
            InsertCheckerIntoDeletingMap(std::move(read.checker));
    }
    std::erase_if(m_finishedReads, [id](const SFinishedRead& read) { return read.id == id; });
    return std::erase_if(GetRequests(), [id](const Clone& clone) { return clone->GetID() == id; }) > 0;
}

void CResourceFileLoader::InsertCheckerIntoDeletingMap(Checker checker)
{
    if (!checker)
        return;
    checker->SetInvalid();
    m_endedCheckers.push_back(std::move(checker));
    m_deleteTimer.StartOnce(kCheckerDeleteDelay, MakeHandler(this, &CResourceFileLoader::ClearDeleteMap));
}

Result CResourceFileLoader::ClearDeleteMap()
{
    m_endedCheckers.clear();
    return RESULT_OK;
}

} // namespace zarn
