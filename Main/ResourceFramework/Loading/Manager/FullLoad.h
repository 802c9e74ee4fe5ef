#pragma once

#include "Include/Result.h"

namespace zarn {

struct SImageProp;

// How far CResourceManager::FullLoad takes a resource, and how. With neither of the two "only", onto the device.
constexpr int FULLLOAD_PIN = 0x1;
constexpr int FULLLOAD_DOWNLOAD_ONLY = 0x2;
constexpr int FULLLOAD_FILE_ONLY = 0x4;
constexpr int FULLLOAD_SYNCHRONOUS = 0x8; ///< Within the call, and no handler is called.

/// From FullLoad: the done handler will be called.
constexpr Result RESULT_WILL_NOTIFY = 2;

/// What some kinds of resource need beside their path.
struct SFullLoadData {
    const SImageProp* imageProp = nullptr; ///< Null for the default properties.
    int packageVersion = 1;
    int moonwickIndex = 0; ///< Which model or animation of a Moonwick file.
};

} // namespace zarn
