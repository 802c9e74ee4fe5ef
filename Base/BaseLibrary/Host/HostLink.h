#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace zarn {

class STRING;

/// One thread's way to the host's two HTTP callbacks. Both block until the transfer has ended.
class CHostHttp {
public:
    virtual ~CHostHttp() = default;

    virtual bool GetHttpFile(const STRING& url, const STRING& localPath) = 0;
    virtual bool SendHttpData(const STRING& url, const STRING& data, uint32_t option, const STRING& filePath,
                              STRING& response, const STRING& dataName) = 0;
};

/// The side of a host that any thread may use. Workers share its ownership with the `CAndroidInterface`, which can
/// therefore be freed while one of them is still in a call.
class CHostLink {
public:
    virtual ~CHostLink() = default;

    /// The result is used and destroyed on the calling thread, before the link. `multiThread` says that this is not
    /// the host's own thread. Null when the host cannot be reached from here.
    virtual std::unique_ptr<CHostHttp> OpenHttp(bool multiThread) = 0;

    /// From now on no call through the link starts, on any thread; one that is under way may finish. The engine's end
    /// closes it before it stops the workers, and waits for them from then on.
    void Close();
    bool IsClosed() const;

    /// What remains of `timeout` milliseconds counted from the close; all of it while the link is open. All the
    /// workers that are waited for share this one deadline.
    uint32_t TimeLeftAfterClosing(uint32_t timeout) const;

private:
    mutable std::mutex m_mutex;
    bool m_closed = false;
    std::chrono::steady_clock::time_point m_closeTime;
};

} // namespace zarn
