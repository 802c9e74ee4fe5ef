#pragma once

#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

/// The scope in which a file of the cache is written in place. The old copy is set aside, and a marker file says that
/// what has the name is unfinished. Unless the transfer is committed the old copy comes back: at the end of the scope,
/// or, after a crash, when the next transfer of that file fails.
///
/// Any thread. A second transfer of one file, by whichever engine of the process, waits for the first to end.
class CCacheTransfer {
public:
    explicit CCacheTransfer(const STRING& path);
    ~CCacheTransfer();

    CCacheTransfer(const CCacheTransfer&) = delete;
    CCacheTransfer& operator=(const CCacheTransfer&) = delete;

    /// False when the cache cannot be written to.
    bool IsOpen() const { return m_open; }
    void Commit() { m_committed = true; }

    static bool IsComplete(const STRING& path);

    /// Moves a complete file to `path`, without waiting: under a running transfer it becomes the old copy.
    static bool Install(const STRING& source, const STRING& path);

private:
    STRING m_path;
    bool m_open = false;
    bool m_committed = false;
};

} // namespace zarn
