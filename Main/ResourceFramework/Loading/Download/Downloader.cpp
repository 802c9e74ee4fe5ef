/*
 * Merges requests for one URL into a flight, which a worker fetches once for all of them; without
 * workers each request is fetched on the calling thread. The flight and the worker's transfer
 * share a cancelled flag, which Cancel sets when no request is left. CompleteOneObject ends the
 * flight and reports the result to its requests one by one.
 */
#include "Main/ResourceFramework/Loading/Download/Downloader.h"

#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <utility>

namespace zarn {

CDownloader::CDownloader(CResourceManager* manager, int threads)
    : CLoadingThreadManager(Verify(manager) ? manager->GetGlobalData() : nullptr, threads),
      m_globalData(manager ? manager->GetGlobalData() : nullptr)
{
    UseThread(HasWorkers());
}

void CDownloader::StartThread()
{
    if (HasWorkers())
        CheckThread();
}

void CDownloader::DownloadBody(const STRING& url, const STRING& localPath, HandlerRef handler, uint32_t timeout)
{
    SLoadingFileInfo request{localPath, std::move(handler), timeout};
    if (!IsUsingThread() || !HasWorkers()) {
        request.Report(url, CDownloadThread::DownloadFileDirectly(m_globalData, url, localPath));
        return;
    }

    const auto [flight, isNew] = m_flights.try_emplace(url);
    flight->second.requests.push_back(std::move(request));
    if (isNew)
        AddRequest({url, localPath, timeout, flight->second.cancelled});
}

void CDownloader::Cancel(const CMessageHandler* handler)
{
    const auto isCancelled = [handler](const SLoadingFileInfo& request) { return request.handler == handler; };
    // A handler may cancel while CompleteOneObject is still reporting, so the requests yet to be
    // told are searched too.
    std::erase_if(m_completing, isCancelled);
    for (auto entry = m_flights.begin(); entry != m_flights.end();) {
        SFlight& flight = entry->second;
        std::erase_if(flight.requests, isCancelled);
        *flight.cancelled = flight.requests.empty();
        entry = flight.requests.empty() ? m_flights.erase(entry) : std::next(entry);
    }
}

void CDownloader::CompleteOneObject(SDownloadFileInfo& transfer)
{
    // A cancelled transfer no longer has a flight, and one now found under its URL would belong to
    // a newer transfer.
    if (*transfer.cancelled)
        return;

    // The flight ends first, so that a handler that asks again gets a new one.
    m_completing = std::move(m_flights.extract(transfer.url).mapped().requests);
    while (!m_completing.empty()) {
        const SLoadingFileInfo request = std::move(m_completing.front());
        // Removed before the report, since the handler may call Cancel, which changes this same
        // container.
        m_completing.pop_front();
        request.Report(transfer.url, transfer.success);
    }
}

} // namespace zarn
