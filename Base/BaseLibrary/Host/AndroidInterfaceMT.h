#pragma once

#include "Base/BaseLibrary/Host/HostLink.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CAndroidInterface;

/// The host's HTTP callbacks for one thread, which creates, uses and destroys this object.
/// With `multiThread` the thread is attached to the host's virtual machine for that long. Once the link is closed
/// the calls fail without reaching the host, and one that the close overtook fails when it returns: nobody is left
/// for its result.
class CAndroidInterfaceMT {
public:
    /// For a thread on which `host` cannot be freed meanwhile: the GL thread, as a rule.
    CAndroidInterfaceMT(const CAndroidInterface* host, bool multiThread);

    /// For a worker, which is given `CAndroidInterface::GetLink()` before it starts.
    CAndroidInterfaceMT(std::shared_ptr<CHostLink> link, bool multiThread);

    /// True when the whole file has arrived at `localPath`.
    bool GetHttpFile(const STRING& url, const STRING& localPath);

    /// True when the host has a response; otherwise `response` is left as it was.
    bool SendHttpData(const STRING& url, const STRING& data, uint32_t option, const STRING& filePath, STRING& response,
                      const STRING& dataName);

private:
    bool CanCall(const STRING& url) const;

    std::shared_ptr<CHostLink> m_link;
    std::unique_ptr<CHostHttp> m_http;
};

} // namespace zarn
