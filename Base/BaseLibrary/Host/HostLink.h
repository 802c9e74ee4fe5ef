#pragma once

#include <cstdint>
#include <memory>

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
};

} // namespace zarn
