#include "Main/ResourceFramework/Loading/Download/CacheTransfer.h"

#include "Base/BaseLibrary/Files/File.h"

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <set>

namespace zarn {
namespace {

/// Never destroyed: a transfer may outlast its engine, and even the start of the process's exit.
struct SRunningTransfers {
    std::mutex mutex;
    std::condition_variable ended;
    std::set<STRING> paths;
};

SRunningTransfers& Running()
{
    static SRunningTransfers* const running = new SRunningTransfers;
    return *running;
}

STRING MarkerOf(const STRING& path)
{
    return path + ".unfinished";
}

STRING OldCopyOf(const STRING& path)
{
    return path + ".previous";
}

bool IsRegularFile(const STRING& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// Leaves the newest complete copy, if there is one, and nothing else. A crash at any point of this or of a transfer
/// leaves a state from which it does the same.
void Settle(const STRING& path)
{
    if (const CFile marker(MarkerOf(path)); marker.CheckExistence()) {
        CFile(path).DeleteFile();
        marker.DeleteFile();
    }
    if (IsRegularFile(path))
        CFile(OldCopyOf(path)).DeleteFile();
    else
        CFile::RenameDirectory(OldCopyOf(path), path);
}

} // namespace

CCacheTransfer::CCacheTransfer(const STRING& path) : m_path(path)
{
    std::unique_lock lock(Running().mutex);
    Running().ended.wait(lock, [&] { return !Running().paths.contains(path); });

    CFile(path).CreateFullDirectory();
    Settle(path);
    const bool setAside = !IsRegularFile(path) || CFile::RenameDirectory(path, OldCopyOf(path));
    m_open = setAside && CFile(MarkerOf(path)).Open("wb");
    Running().paths.insert(path);
}

CCacheTransfer::~CCacheTransfer()
{
    const std::lock_guard lock(Running().mutex);
    if (m_committed)
        CFile(MarkerOf(m_path)).DeleteFile();
    Settle(m_path);
    Running().paths.erase(m_path);
    Running().ended.notify_all();
}

bool CCacheTransfer::IsComplete(const STRING& path)
{
    const std::lock_guard lock(Running().mutex);
    return IsRegularFile(path) && !CFile(MarkerOf(path)).CheckExistence();
}

bool CCacheTransfer::Install(const STRING& source, const STRING& path)
{
    const std::lock_guard lock(Running().mutex);
    if (Running().paths.contains(path))
        return CFile::RenameDirectory(source, OldCopyOf(path));
    Settle(path);
    return CFile::RenameDirectory(source, path);
}

} // namespace zarn
