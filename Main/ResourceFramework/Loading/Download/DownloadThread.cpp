/*
 * Fetches files through the host into the cache and repeats failed attempts on a worker thread. An
 * attempt runs through GetHttpFile, which turns standard exceptions into failure, and Transfer,
 * which holds the cache scope, unpacks containers and commits last. The worker records the outcome
 * in the SDownloadFileInfo, whose clock readings decide when to try again and when to stop. The
 * transfers left over are counted per pass, and that count sets how long the thread waits.
 */
#include "Main/ResourceFramework/Loading/Download/DownloadThread.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"
#include "Main/ResourceFramework/Loading/Download/CacheTransfer.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"

#include <pthread.h>

namespace zarn {
namespace {

constexpr const char* kLogTag = "DownloadThread";

/// How far a transfer has come, for the log.
enum TransferStep { kPreparing = 3, kFetching, kOpening, kReadingHeader, kUnpacking };

int ThreadNumber()
{
    return static_cast<int>(pthread_self());
}

bool UnpackInPlace(const STRING& path)
{
    // The container has to give up its name, because the unpacked file takes it: "a.bin" first
    // becomes "a.bintemp". A failed rename skips the unpacking.
    const STRING container = path + "temp";
    if (Verify(CFile::RenameDirectory(path, container) && CCabinetManager::DecompressOneFile(container, path)))
        return true;
    LogDebug("GetHttpFile - DecompressOneFile (%s) is failed.", MaskAddress(path).c_str());
    return false;
}

bool Transfer(CAndroidInterfaceMT& host, const STRING& url, const STRING& localPath, TransferStep& step)
{
    // Declared first so that it outlives the other steps and is destroyed on every way out,
    // exceptions included; without a commit its destructor brings the old copy back.
    CCacheTransfer transfer(localPath);

    step = kFetching;
    if (!transfer.IsOpen() || !host.GetHttpFile(url, localPath)) {
        LogDebug("GetHttpFile - download error [%s].", MaskAddress(url).c_str());
        return false;
    }

    step = kOpening;
    if (!CFile(localPath).Open("rb")) {
        LogDebug("GetHttpFile - error on downloadedFile.Open (%s).", MaskAddress(url).c_str());
        return false;
    }

    step = kReadingHeader;
    if (CCabinetManager::IsCompressedFile(localPath)) {
        step = kUnpacking;
        if (!UnpackInPlace(localPath))
            return false;
    }
    // Must follow the unpacking: an earlier commit would let a half-unpacked file replace the old
    // copy.
    transfer.Commit();
    return true;
}

/// Fetches a file, and unpacks it if it is a container. A failure leaves the cache as it was.
bool GetHttpFile(CAndroidInterfaceMT* host, STRING url, const STRING& localPath)
{
    if (!host) {
        LogDebug("GetHttpFile - no android interface for MT.");
        return false;
    }
    // Lives outside the try block so that the catch can log it; a 7, for example, means that
    // unpacking threw.
    TransferStep step = kPreparing;
    try {
        return Transfer(*host, url.Replace("\"", ""), localPath, step);
    } catch (const std::exception&) {
        LogDebug("GetHttpFile - exception (%s) is happened at %d", MaskAddress(url).c_str(), step);
        return false;
    }
}

} // namespace

void SDownloadFileInfo::CheckSuccess(bool succeeded)
{
    success = succeeded;
    lastFailureTime = succeeded ? std::nullopt : std::optional(CStopwatch::GetTime());
}

bool SDownloadFileInfo::CanDownload() const
{
    // The first attempt needs no wait. After a failure at 5000 ms the next may start once the
    // clock is past 15000.
    return !*cancelled && (!lastFailureTime || CStopwatch::GetTime() - *lastFailureTime > kRetryInterval);
}

bool SDownloadFileInfo::IsFinished() const
{
    if (success || *cancelled || timeout == CDownloadProxy::kOneAttempt)
        return true;
    // Counted from the creation of the record, not from the first attempt: with a start at 1000
    // and a time-out of 25000, the transfer is given up once the clock is past 26000. An attempt
    // under way is not cut short by this.
    return timeout != CDownloadProxy::kNeverGiveUp && CStopwatch::GetTime() - startTime > timeout;
}

bool CDownloadThread::DownloadFileDirectly(const CGlobalData* context, const STRING& url, const STRING& localPath)
{
    CAndroidInterfaceMT host(context ? context->GetHostInterface() : nullptr, false);
    return GetHttpFile(&host, url, localPath);
}

void CDownloadThread::InitOnThread()
{
    __android_log_print(ANDROID_LOG_INFO, kLogTag, "CDownloadThread::InitOnThread - create thread data first. %d",
                        ThreadNumber());
    CHostCallingThread::InitOnThread();
    __android_log_print(ANDROID_LOG_INFO, kLogTag, "CDownloadThread::InitOnThread - created. %d", ThreadNumber());
}

void CDownloadThread::DoThreadOneObject(SDownloadFileInfo& transfer)
{
    // The last pass starts nothing: nobody is left to hear of it.
    if (!IsEndRequested() && transfer.CanDownload())
        transfer.CheckSuccess(GetHttpFile(GetHost(), transfer.url, transfer.localPath));
}

bool CDownloadThread::CheckEndObject(SDownloadFileInfo& transfer)
{
    const bool finished = transfer.IsFinished();
    if (!finished)
        ++m_retryCount;
    return finished;
}

bool CDownloadThread::EndDoThread()
{
    // CheckEndObject counts up from here, so the reset must precede the base call and the reading
    // must follow it.
    m_retryCount = 0;
    CHostCallingThread::EndDoThread();
    SetWaitTimeout(m_retryCount == 0 ? kForever : SDownloadFileInfo::kRetryInterval);
    // True when the items held are just those counted for a retry; with two counted and three held
    // it is false.
    return CountItems() == m_retryCount;
}

void CDownloadThread::CloseThreadBody()
{
    if (GetHost()) {
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "CDownloadThread::CloseThreadBody -destroy thread %d",
                            ThreadNumber());
    }
    CHostCallingThread::CloseThreadBody();
}

} // namespace zarn
