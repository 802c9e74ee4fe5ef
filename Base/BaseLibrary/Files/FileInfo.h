#pragma once

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

/// One entry of a folder listing.
struct CFileInfo {
    STRING name; ///< The full path.
    _FILETIME time;
    unsigned size = 0;
    bool directory = false;

    CFileInfo() = default;
    explicit CFileInfo(const STRING& folder) : name(folder), directory(true) {}
    CFileInfo(const STRING& file, const _FILETIME& writeTime, unsigned bytes) : name(file), time(writeTime), size(bytes)
    {}
};

} // namespace zarn
