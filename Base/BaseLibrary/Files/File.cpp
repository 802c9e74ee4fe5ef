#include "Base/BaseLibrary/Files/File.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <utime.h>

namespace zarn {
namespace {

constexpr size_t kLineBufferSize = 1024;
constexpr mode_t kFolderPermissions = 0775;

/// Under a lock and never destroyed: a worker of one engine instance may read them while the next one starts up, or
/// while the process exits.
struct SDirectories {
    std::mutex mutex;
    STRING sCurrentPath;
    STRING sCurrentExternalPath;
};

SDirectories& Directories()
{
    static SDirectories* const directories = new SDirectories;
    return *directories;
}

STRING WithForwardSlashes(STRING path)
{
    return std::move(path.Replace('\\', '/'));
}

bool IsSameFile(const STRING& a, const STRING& b)
{
    if (WithForwardSlashes(a) == WithForwardSlashes(b))
        return true;
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

/// Nothing for what cannot be read whole: a folder, which fopen opens too, or a file too large for a 32-bit size.
std::optional<size_t> SizeOfStream(std::FILE* stream)
{
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0 || S_ISDIR(status.st_mode) || status.st_size >= INT32_MAX)
        return std::nullopt;
    return static_cast<size_t>(status.st_size);
}

bool SkipBytes(std::FILE* stream, unsigned count)
{
    // A seek past the end succeeds, so the last byte is read instead.
    return count <= INT32_MAX && std::fseek(stream, static_cast<long>(count - 1), SEEK_CUR) == 0 &&
           std::fgetc(stream) != EOF;
}

} // namespace

bool CFile::Open(const STRING& mode)
{
    Close();
    m_stream = std::fopen(m_path.c_str(), mode.c_str());
    m_readMode = mode.Contains("r");
    return IsOpen();
}

void CFile::Close()
{
    if (m_stream)
        std::fclose(std::exchange(m_stream, nullptr));
    m_content = std::vector<uint8_t>();
}

// Reading

std::optional<std::vector<uint8_t>> CFile::ReadWholeFile()
{
    const std::optional<size_t> size = SizeOfStream(m_stream);
    if (!Verify(size))
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(*size + 1); // Room for the NUL of GetFullData.
    bytes.resize(*size);
    std::rewind(m_stream);
    if (!Verify(std::fread(bytes.data(), 1, *size, m_stream) == *size))
        return std::nullopt;
    return bytes;
}

const uint8_t* CFile::GetFullData(unsigned& size)
{
    size = 0;
    if (!Verify(IsOpen())) {
        LogDebug("CFile::GetFullData - you must open file before calling this.");
        return nullptr;
    }
    if (m_content.empty()) {
        std::optional<std::vector<uint8_t>> bytes = ReadWholeFile();
        if (!bytes)
            return nullptr;
        DecodeContent(*bytes);
        m_content = std::move(*bytes);
        m_content.push_back(0);
    }
    size = static_cast<unsigned>(m_content.size() - 1);
    return m_content.data();
}

std::optional<std::span<const uint8_t>> CFile::GetContent()
{
    unsigned size = 0;
    if (const uint8_t* bytes = GetFullData(size))
        return std::span(bytes, size);
    return std::nullopt;
}

bool CFile::PeekStart(std::span<uint8_t> bytes)
{
    return pread(fileno(m_stream), bytes.data(), bytes.size(), 0) == std::ssize(bytes);
}

bool CFile::ReadData(unsigned size, void* buffer)
{
    if (!Verify(CanRead() && size > 0))
        return false;
    return Verify(buffer ? std::fread(buffer, 1, size, m_stream) == size : SkipBytes(m_stream, size));
}

bool CFile::ReadLine(STRING& line)
{
    char buffer[kLineBufferSize];
    if (!Verify(CanRead()) || !std::fgets(buffer, sizeof buffer, m_stream))
        return false;
    line = buffer;
    return true;
}

bool CFile::ReadStream(CBinarySet* set)
{
    if (!Verify(set && CanRead()))
        return false;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile();
    if (bytes)
        set->SetData(std::move(*bytes));
    return bytes.has_value();
}

// Writing

bool CFile::WriteBytes(std::span<const uint8_t> bytes)
{
    if (!Verify(CanWrite()))
        return false;
    if (bytes.empty())
        return true;
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), m_stream);
    if (std::fflush(m_stream) != 0)
        written = 0;
    if (Verify(written == bytes.size()))
        return true;
    LogDebug("CFile::WriteData - write size is different. [%s], [%d]->[%d]", m_path.c_str(),
             static_cast<int>(bytes.size()), static_cast<int>(written));
    return false;
}

bool CFile::WriteData(unsigned size, const void* data)
{
    return Verify(data && size > 0) && WriteBytes({static_cast<const uint8_t*>(data), size});
}

bool CFile::WriteStream(const CParamSet* set)
{
    if (!Verify(set))
        return false;
    unsigned size = 0;
    const uint8_t* bytes = set->GetDataAndSizeInByte(size);
    return WriteBytes({bytes, size});
}

bool CFile::Write(const STRING& text)
{
    return WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// The path

bool CFile::CheckExistence() const
{
    return access(m_path.c_str(), F_OK) == 0;
}

bool CFile::DeleteFile() const
{
    return unlink(m_path.c_str()) == 0;
}

bool CFile::GetFileSizeAndWriteTime(unsigned& size, _FILETIME& time) const
{
    time = {};
    struct stat status {};
    if (stat(m_path.c_str(), &status) != 0)
        return false;
    size = static_cast<unsigned>(status.st_size);
    time.low = static_cast<uint32_t>(status.st_mtime);
    return true;
}

bool CFile::SetFileLastWriteTime(const _FILETIME& time) const
{
    const auto seconds = static_cast<time_t>(time.low);
    const utimbuf times = {seconds, seconds};
    return utime(m_path.c_str(), &times) == 0;
}

bool CFile::CreateFullDirectory() const
{
    const STRING folder = WithForwardSlashes(m_path.GetPath());
    STRING prefix = folder.StartsWith("/") ? "/" : "";
    for (const std::string_view segment : SplitText(folder, '/')) {
        prefix = JoinPath(prefix, segment);
        if (mkdir(prefix.c_str(), kFolderPermissions) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool CFile::CopyFile(const STRING& target, bool failIfExists)
{
    if (IsSameFile(m_path, target))
        return true;
    CFile copy(target);
    if (failIfExists && copy.CheckExistence())
        return false;

    // The target is emptied only once there is something to put in it.
    const auto content = Verify(Open("rb")) ? GetContent() : std::nullopt;
    if (!content || !Verify(copy.Open("wb")) || !copy.WriteBytes(*content))
        return false;
    copy.Close();

    unsigned size = 0;
    if (_FILETIME time; GetFileSizeAndWriteTime(size, time))
        copy.SetFileLastWriteTime(time);
    return true;
}

bool CFile::MakeBackup()
{
    if (m_path.empty()) {
        LogDebug("CFile::MakeBackup - filePath is null.");
        return false;
    }
    if (!CheckExistence()) {
        LogDebug("CFile::MakeBackup - file is not found.");
        return false;
    }
    const STRING folder = m_path.StartsWith("/") ? m_path.GetPath() + '/' : m_path.GetPath();
    const STRING name = STRING::Formatted("%s_%u.%s", m_path.GetFileNameOnly().c_str(), CStopwatch::GetTime(),
                                          m_path.GetExtension().c_str());
    return CopyFile(JoinPath(folder, name), false);
}

// Folders

bool CFile::RenameDirectory(const STRING& from, const STRING& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CFile::RemoveAllDirectory(const STRING& directory)
{
    // With a '/' behind it, lstat would follow a link.
    STRING root = directory;
    while (root.size() > 1 && root.EndsWith("/"))
        root.Trim(root.GetLength() - 1, 1);
    struct stat status {};
    if (lstat(root.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;

    CFileFinder finder;
    if (!Verify(S_ISDIR(status.st_mode)) ||
        !finder.Find(root, CFileFinder::kFiles | CFileFinder::kDirectories | CFileFinder::kRecursive))
        return false;

    bool removed = true;
    for (finder.StartIteration(true); !finder.IsEnd(); finder.GoToNext())
        removed &= Verify(std::remove(finder.GetCurrentData().name.c_str()) == 0);
    return removed;
}

bool CFile::SetCurrentDirectory(const STRING& path)
{
    LogDebug("CFile::SetCurrentDirectory - %s", path.c_str());
    const std::lock_guard lock(Directories().mutex);
    Directories().sCurrentPath = path;
    return true;
}

bool CFile::SetCurrentExternalDirectory(const STRING& path)
{
    LogDebug("CFile::SetCurrentExternalDirectory - %s", path.c_str());
    const std::lock_guard lock(Directories().mutex);
    Directories().sCurrentExternalPath = path;
    return true;
}

STRING CFile::GetCurrentDirectory()
{
    const std::lock_guard lock(Directories().mutex);
    return Directories().sCurrentPath;
}

STRING CFile::GetCurrentExternalDirectory()
{
    const std::lock_guard lock(Directories().mutex);
    return Directories().sCurrentExternalPath;
}

} // namespace zarn
