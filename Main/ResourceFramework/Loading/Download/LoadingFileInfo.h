#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>

namespace zarn {

/// One caller's wait for a remote file. Main thread only.
struct SLoadingFileInfo {
    STRING localPath;
    HandlerRef handler;
    uint32_t timeout = 0;

    /// Tells the handler whether the file is there now.
    void Report(const STRING& url, bool present) const;
};

} // namespace zarn
