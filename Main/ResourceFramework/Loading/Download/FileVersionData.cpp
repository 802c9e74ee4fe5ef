/*
 * Tells whether a local copy of a remote file is current, by comparing its size and write time
 * with a list read from a Lua data file, and writes such lists for local folders. Requests gather
 * by URL until CheckFiles answers each one or hands it to the download proxy. Lookups go through
 * FindVersion, which finds nothing while the list is unsettled or failed, so that a doubtful copy
 * is downloaded again. Times are compared in whole seconds since 1970, while the list keeps them
 * as two halves of a tick count.
 */
#include "Main/ResourceFramework/Loading/Download/FileVersionData.h"

#include "Base/BaseFunctionObjects/Script/LuaDataFile.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace zarn {
namespace {

// Only written into lists: LoadFileVersion takes the records without looking at the version.
constexpr int kCurrentFormatVersion = 2;
constexpr const char* kFormatGlobal = "FormatVersion";
constexpr const char* kListGlobal = "FileVersions";

// The order of the values in a record, which FormatRecord must follow. A record may be longer than
// kFieldCount, and the surplus is ignored.
enum RecordField { kName, kSize, kTimeLow, kTimeHigh, kFieldCount };

constexpr int64_t kTimeTolerance = 3;

// A list file counts ticks of 100 ns since 1601.
constexpr uint64_t kTicksPerSecond = 10'000'000;
// The 11,644,473,600 seconds between the two epochs, in ticks.
constexpr uint64_t kTicksBefore1970 = 116'444'736'000'000'000;

SFileVersionInfo ReadVersion(const CLuaDataFile::Record& record)
{
    // FormatRecord writes each word as a signed number, so large ones come back negative. The cast
    // restores the bits: -1 becomes 0xFFFFFFFF.
    const auto word = [&](RecordField field) { return static_cast<uint32_t>(record[field].ToInteger64()); };
    // A low word of -717324288 and a high word of 27111902 make exactly kTicksBefore1970, and so 0
    // seconds.
    const uint64_t ticks = uint64_t{word(kTimeHigh)} << 32 | word(kTimeLow);
    // Divided as a signed number, or a time before 1970 would turn into a huge positive one.
    // Fractions of a second are dropped.
    const int64_t seconds = static_cast<int64_t>(ticks - kTicksBefore1970) / int64_t{kTicksPerSecond};
    return {word(kSize), {static_cast<uint32_t>(seconds)}};
}

STRING FormatRecord(int number, const STRING& name, const SFileVersionInfo& version)
{
    // Undoes ReadVersion. The 64-bit constant widens the product, which would overflow 32 bits
    // after 429 seconds.
    const uint64_t ticks = version.time.low * kTicksPerSecond + kTicksBefore1970;
    return STRING::Formatted("\"file%d\", file%d = {%s, %d, %d, %d},\n", number, number,
                             CLuaDataFile::Quote(name).c_str(), static_cast<int32_t>(version.size),
                             static_cast<int32_t>(ticks), static_cast<int32_t>(ticks >> 32));
}

std::optional<SFileVersionInfo> MeasureFile(const STRING& path)
{
    SFileVersionInfo version;
    if (!CFile(path).GetFileSizeAndWriteTime(version.size, version.time))
        return std::nullopt;
    return version;
}

/// A container is listed as the file that it holds, since that is what the cache keeps.
std::optional<SFileVersionInfo> MeasureContainer(const STRING& path)
{
    // Only files beside the container are written, so the container itself stays as it is.
    const CFile copy(path + ".cab");
    const CFile unpacked(path + ".tmp");
    // A ".tmp" that is already there belongs to something else: the work stops before anything is
    // copied, and that file is neither overwritten nor deleted.
    const bool copied = !unpacked.CheckExistence() && CFile(path).CopyFile(copy.GetFilePath(), true);
    if (!Verify(copied && CCabinetManager::DecompressOneFile(copy.GetFilePath(), unpacked.GetFilePath()))) {
        LogDebug("CFileVersionData::MakeFileVersion - DecompressOneFile error [%s]", path.c_str());
        if (copied)
            copy.DeleteFile();
        return std::nullopt;
    }

    const std::optional<SFileVersionInfo> version = MeasureFile(unpacked.GetFilePath());
    unpacked.DeleteFile();
    if (!Verify(version))
        LogDebug("CFileVersionData::MakeFileVersion - GetFileSizeAndWriteTime error [%s]", path.c_str());
    return version;
}

// A folder without files gets no list and counts as done. A container that cannot be measured is
// left out and does not fail the rest.
bool WriteList(const STRING& folder, int formatVersion)
{
    CFileFinder finder;
    if (!Verify(finder.Find(folder, CFileFinder::kFiles))) {
        LogDebug("CFileVersionData::MakeFileVersion - can not read folder [%s].", folder.c_str());
        return false;
    }
    if (finder.GetTotalFiles() == 0)
        return true;

    CFile list(JoinPath(folder, CFileVersionData::kFileName));
    if (!Verify(list.Open("wt"))) {
        LogDebug("CFileVersionData::MakeFileVersion - can not open file.");
        return false;
    }

    STRING text = STRING::Formatted("%s = %d\n%s = {\n", kFormatGlobal, formatVersion, kListGlobal);
    int count = 0;
    for (const CFileInfo& file : finder.GetEntries()) {
        const STRING name = file.name.GetFileName();
        // The list of an earlier run is found among the files, but a list cannot state its own
        // size and time.
        if (name == CFileVersionData::kFileName)
            continue;
        const bool isContainer = CCabinetManager::IsCompressedFile(file.name);
        // A plain file uses what the finder has read already. The number grows only for files that
        // are written, so a skipped container leaves no gap: if the first of two fails, the second
        // is "file1".
        if (const auto version = isContainer ? MeasureContainer(file.name) : SFileVersionInfo{file.size, file.time})
            text += FormatRecord(++count, name, *version);
    }
    return list.Write(text + "}\n");
}

} // namespace

bool SFileVersionInfo::IsSame(uint32_t otherSize, const _FILETIME& otherTime) const
{
    // The difference is taken in 64 bits because an unsigned one would wrap when the other time is
    // later. With equal sizes, 100 and 102 match, but 100 and 103 do not.
    return size == otherSize && std::abs(int64_t{time.low} - otherTime.low) < kTimeTolerance;
}

CFileVersionData::CFileVersionData(const CFileVersionData& other)
    : m_folder(other.m_folder), m_versions(other.m_versions), m_settled(other.m_settled), m_failed(other.m_failed)
{}

Result CFileVersionData::LoadFileVersion(const STRING& listPath)
{
    const CLuaDataFile file(listPath);
    if (!file.IsLoaded()) {
        SetFailed();
        return RESULT_FAIL;
    }
    for (const CLuaDataFile::Record& record : file.GetRecords(kListGlobal)) {
        // A later record of the same name replaces the earlier one, and names that this file lacks
        // keep what they had.
        if (Verify(record.size() >= kFieldCount))
            m_versions[record[kName]] = ReadVersion(record);
    }
    m_settled = true;
    return RESULT_OK;
}

// Looks only at the file name, so a URL from another folder would match too. The pointer leads
// into m_versions and must not be kept across a replacement of the list.
const SFileVersionInfo* CFileVersionData::FindVersion(const STRING& url) const
{
    const auto found = m_versions.find(url.GetFileName());
    return m_settled && !m_failed && found != m_versions.end() ? &found->second : nullptr;
}

// An unlisted URL, an unusable list and an unreadable local file all give false, which makes
// CheckFiles download the file.
bool CFileVersionData::CheckFileVersion(const STRING& url, const STRING& localPath) const
{
    const SFileVersionInfo* listed = FindVersion(url);
    const std::optional<SFileVersionInfo> local = listed ? MeasureFile(localPath) : std::nullopt;
    if (!local)
        return false;
    if (listed->IsSame(local->size, local->time))
        return true;
    LogDebug("CFileVersionData::CheckFileVersion - [%s] (%d,%d) != (%d,%d)", localPath.c_str(), local->time.high,
             local->time.low, listed->time.high, listed->time.low);
    return false;
}

_FILETIME CFileVersionData::GetFileTime(const STRING& url) const
{
    const SFileVersionInfo* listed = FindVersion(url);
    return listed ? listed->time : _FILETIME{};
}

// Does not settle the list: before that, FindVersion still hides the new record.
Result CFileVersionData::InsertFileTime(const STRING& url, const STRING& localPath)
{
    const std::optional<SFileVersionInfo> version = MeasureFile(localPath);
    if (!version) {
        LogDebug("CFileVersionData::InsertFileTime - can not get file size and time.");
        return RESULT_FAIL;
    }
    m_versions[url.GetFileName()] = *version;
    m_failed = false;
    return RESULT_OK;
}

void CFileVersionData::InsertFile(const STRING& url, SLoadingFileInfo request)
{
    if (!Verify(!m_settled))
        LogDebug("CFileVersionData::InsertFile - fileversion is already loaded.");
    // Kept even when the list is settled already, and then waits for the next CheckFiles.
    m_waitingFiles[url].push_back(std::move(request));
}

void CFileVersionData::CheckFiles(CDownloadProxy& proxy)
{
    // A handler may load a package, whose list replaces this one: all is decided before the first is called.
    const CFileVersionData decided(*this);
    // The member is emptied before the first handler runs, so a request that a handler adds goes
    // into the new map and cannot disturb this loop.
    for (const auto& [url, requests] : std::exchange(m_waitingFiles, {})) {
        for (const SLoadingFileInfo& request : requests) {
            // Requests for one URL may name different local paths, so each copy is checked by
            // itself.
            if (decided.CheckFileVersion(url, request.localPath))
                request.Report(url, true);
            else
                proxy.Download(url, request.localPath, request.handler, false, request.timeout);
        }
    }
}

Result CFileVersionData::MakeFileVersion(bool directSubfoldersOnly, int formatVersion) const
{
    CFileFinder finder;
    if (!Verify(
            finder.Find(m_folder, CFileFinder::kDirectories | (directSubfoldersOnly ? 0 : CFileFinder::kRecursive)))) {
        LogDebug("CFileVersionData::MakeFileVersion - can not read folder [%s].", m_folder.c_str());
        return RESULT_FAIL;
    }
    for (const CFileInfo& folder : finder.GetEntries()) {
        // The first folder that fails ends the run, and the lists written before it stay.
        if (!WriteList(folder.name, formatVersion == 0 ? kCurrentFormatVersion : formatVersion))
            return RESULT_FAIL;
    }
    return RESULT_OK;
}

} // namespace zarn
