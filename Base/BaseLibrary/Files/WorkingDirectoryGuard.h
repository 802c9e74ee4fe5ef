#pragma once

#include "Base/BaseLibrary/Files/File.h"

namespace zarn {

/// Puts the engine's working directory back at the end of a scope.
class [[nodiscard]] CWorkingDirectoryGuard {
public:
    CWorkingDirectoryGuard() = default;
    ~CWorkingDirectoryGuard() { CFile::SetCurrentDirectory(m_saved); }

    CWorkingDirectoryGuard(const CWorkingDirectoryGuard&) = delete;
    CWorkingDirectoryGuard& operator=(const CWorkingDirectoryGuard&) = delete;

private:
    STRING m_saved = CFile::GetCurrentDirectory();
};

} // namespace zarn
