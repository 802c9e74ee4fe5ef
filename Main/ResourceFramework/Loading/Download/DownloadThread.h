#pragma once

#include "Base/BaseFramework/Threads/HostCallingThread.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/String.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace zarn {

/// One transfer and its attempts. The handlers that wait for it stay on the main thread.
struct SDownloadFileInfo {
    static constexpr uint32_t kRetryInterval = 10000;

    STRING url;
    STRING localPath;
    uint32_t timeout = 0;
    std::shared_ptr<const std::atomic<bool>> cancelled;

    uint32_t startTime = CStopwatch::GetTime();
    std::optional<uint32_t> lastFailureTime = std::nullopt;
    bool success = false;

    /// Records how an attempt went.
    void CheckSuccess(bool succeeded);
    bool CanDownload() const;
    bool IsFinished() const;
};

/// A worker that has the host fetch files, and tries a failed one again every 10 seconds until its time-out.
class CDownloadThread final : public CHostCallingThread<SDownloadFileInfo> {
public:
    using CHostCallingThread::CHostCallingThread;

    /// One blocking attempt, on the context's own thread.
    static bool DownloadFileDirectly(const CGlobalData* context, const STRING& url, const STRING& localPath);

private:
    void InitOnThread() override;
    bool EndDoThread() override;
    void CloseThreadBody() override;

    void DoThreadOneObject(SDownloadFileInfo& transfer) override;
    bool CheckEndObject(SDownloadFileInfo& transfer) override;

    unsigned m_retryCount = 0; ///< The transfers that the last pass left unfinished.
};

} // namespace zarn
