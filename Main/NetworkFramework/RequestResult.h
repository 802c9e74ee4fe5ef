#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>

namespace zarn {

inline constexpr unsigned kHttpPort = 80;

/// One HTTP request and, once it is done, its outcome.
struct SRequestResult {
    STRING host;
    unsigned port = kHttpPort;
    STRING url;        ///< An absolute address, or a path on the host.
    STRING body;       ///< Not escaped.
    STRING resultName; ///< The string message that delivers the response; empty for the numbered one.
    uint32_t option = UINT32_MAX;
    STRING filePath;
    STRING dataName;

    STRING response;
    bool succeeded = false;

    /// A request is never tried again.
    bool IsFinished() const { return true; }

    /// Whether the url begins with a scheme. A colon further on, as in "api?t=12:30", makes none.
    bool HasAbsoluteUrl() const;

    /// Where the request goes. Empty when the url needs a host and there is none.
    STRING GetAddress() const;
};

} // namespace zarn
