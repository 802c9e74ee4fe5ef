/*
 * Unpacks cabinets through libmspack, both single-file containers and packages of many files. A
 * container may start with a marker header, which is cut off the file on disk before the library
 * opens it, since the library expects the cabinet at the start. A package is unpacked to temporary
 * files beside the archive, and the caller gets a map from each final path to its temporary file;
 * moving them is left to the caller. A scoped wrapper owns the library's handles. Failures come
 * back as false or an error code with a log line, and standard exceptions are caught at the two
 * public unpacking calls.
 */
#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"

#include <mspack.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace zarn {
namespace {

using namespace std::string_view_literals;

// Both kinds are 17 bytes long, so one size serves for either. They part at the 16th character,
// '_' here and '2' in the second, so neither can be taken for the other.
constexpr std::string_view kKind1Header = "__ZARN_RESOURCE__";
constexpr std::string_view kKind2Header = "__ZARN_RESOURCE2_";
// The zero is part of the header: 12 characters and the zero make 13 bytes. Without the sv suffix
// the view would end before the zero and be one byte short.
constexpr std::string_view kMoonwickHeader = "__MOONWICK__\0"sv;

constexpr unsigned kCopyChunkSize = 64 * 1024;
constexpr int kFirstTmYear = 1900;

// The size starts at 0, which is the answer if the call below sets nothing.
unsigned SizeOf(const CFile& file)
{
    unsigned size = 0;
    _FILETIME time;
    file.GetFileSizeAndWriteTime(size, time);
    return size;
}

/// As much of a header as the open file has.
std::string ReadHeader(CFile& file)
{
    // At most 17 bytes, enough for the longest header. A file of 5 bytes gives a string of 5.
    std::string header(std::min<size_t>(SizeOf(file), kKind1Header.size()), '\0');
    // A failed read leaves an empty string, which then matches no header.
    if (!header.empty() && !file.ReadData(static_cast<unsigned>(header.size()), header.data()))
        header.clear();
    return header;
}

bool CopyBytes(CFile& source, CFile& target, unsigned count)
{
    std::vector<uint8_t> chunk(kCopyChunkSize);
    // The last chunk is what remains: 150000 bytes go as 65536, 65536 and 18928. A count of 0
    // copies nothing and succeeds.
    for (unsigned size; (size = std::min(count, kCopyChunkSize)) > 0; count -= size) {
        if (!source.ReadData(size, chunk.data())) {
            LogDebug("CCabinetManager::DeleteCompressHeader - GetFullData is failed.");
            return false;
        }
        if (!target.WriteData(size, chunk.data()))
            return false;
    }
    return true;
}

bool RemoveStart(const STRING& path, unsigned count)
{
    CFile source(path);
    // The rest is written beside the original and renamed over it at the end, so the original
    // stays whole until the copy is complete.
    CFile rest(path + ".body");
    if (!Verify(rest.Open("wb"))) {
        LogDebug("CCabinetManager::DeleteCompressHeader - open file to save is failed.");
        return false;
    }
    // Reading into null skips the header. The caller has already found that header in the file, so
    // the subtraction cannot go below zero: 1000 bytes with a 13-byte header leave 987.
    const bool copied =
        source.Open("rb") && source.ReadData(count, nullptr) && CopyBytes(source, rest, SizeOf(source) - count);
    // Closed before the rename, so that buffered bytes are in the file when it takes the
    // original's name.
    rest.Close();
    if (Verify(copied && CFile::RenameDirectory(rest.GetFilePath(), path)))
        return true;
    rest.DeleteFile();
    return false;
}

// The stored fields are read as UTC, so one archive gives the same times on machines in different
// zones. Months count from 1 in the cabinet and from 0 in std::tm.
_FILETIME StoredTime(const mscabd_file& entry)
{
    std::tm time = {};
    time.tm_year = entry.date_y - kFirstTmYear;
    time.tm_mon = entry.date_m - 1;
    time.tm_mday = entry.date_d;
    time.tm_hour = entry.time_h;
    time.tm_min = entry.time_m;
    time.tm_sec = entry.time_s;
    return {static_cast<uint32_t>(_timegm(time))};
}

/// Whether the library was built with this build's off_t. Its structures hold one, so with another every cabinet would
/// be read at the wrong offsets. Asked once; on a mismatch each cabinet is refused with a log line, so that the refusal
/// is seen whenever logging is on.
bool LibraryMatchesBuild()
{
    static const int result = [] {
        // The self-test is a macro that assigns to its argument, so it needs a variable, and the
        // lambda lets the static be const.
        int answer = MSPACK_ERR_OK;
        MSPACK_SYS_SELFTEST(answer);
        return answer;
    }();
    if (result != MSPACK_ERR_OK)
        LogDebug("CCabinetManager - libmspack was built with another size of off_t [%d]: cabinets are refused.",
                 result);
    return result == MSPACK_ERR_OK;
}

/// An archive that is open for the scope.
class CCabinet {
public:
    // The members are initialised in the order they are declared, and each needs the one before
    // it. When one step fails the later pointers stay null, and GetFirstEntry answers null.
    explicit CCabinet(const STRING& path)
        : m_path(path),
          m_decompressor(LibraryMatchesBuild() ? mspack_create_cab_decompressor(nullptr) : nullptr),
          m_cabinet(m_decompressor ? m_decompressor->open(m_decompressor, m_path.c_str()) : nullptr)
    {}

    ~CCabinet()
    {
        // The cabinet is closed before the decompressor that opened it. An open cabinet implies a
        // decompressor, and destroying a null one does nothing.
        if (m_cabinet)
            m_decompressor->close(m_decompressor, m_cabinet);
        mspack_destroy_cab_decompressor(m_decompressor);
    }

    // A copy would close the same handles a second time.
    CCabinet(const CCabinet&) = delete;
    CCabinet& operator=(const CCabinet&) = delete;

    /// Null when the file is no cabinet.
    mscabd_file* GetFirstEntry() const { return m_cabinet ? m_cabinet->files : nullptr; }

    /// Answers the library's error code. A failure leaves no file.
    int Extract(mscabd_file& entry, const STRING& path)
    {
        const CFile file(path);
        // The entry has to come from this cabinet's own list, which also means that there is a
        // decompressor.
        int error = m_decompressor->extract(m_decompressor, &entry, path.c_str());
        // The library does not look at the write that closing the file makes.
        if (error == MSPACK_ERR_OK && SizeOf(file) != entry.length)
            error = MSPACK_ERR_WRITE;

        // A time that cannot be set is reported, but the extraction still counts as done.
        if (error == MSPACK_ERR_OK)
            Verify(file.SetFileLastWriteTime(StoredTime(entry)));
        else
            file.DeleteFile();
        return error;
    }

private:
    STRING m_path; ///< The library keeps the pointer.
    mscab_decompressor* m_decompressor;
    mscabd_cabinet* m_cabinet;
};

/// The folder of a path with its last separator, so that the root differs from no folder.
STRING FolderPrefix(const STRING& path)
{
    // "a/b.cab" gives "a/", "/b.cab" gives "/", and "b.cab" gives nothing, because npos + 1 wraps
    // to 0.
    return path.View().substr(0, path.View().find_last_of("/\\") + 1);
}

/// A stored name as a path without dots; nothing when it leaves the package's folder or names no file.
std::optional<STRING> ConfineEntryName(STRING name)
{
    // Backslashes become slashes before the split, so that names stored in either style are
    // measured alike.
    name.Replace("\"", "").Replace('\\', '/');
    int depth = 0;
    for (const std::string_view segment : SplitText(name, '/')) {
        // The depth is tested at each step, not just at the end: "a/../b" runs 1, 0, 1 and passes,
        // while "a/../../b/c" would end at 1 but drops to -1 on the way and is refused.
        depth += segment == ".." ? -1 : segment == "." ? 0 : 1;
        if (depth < 0)
            return std::nullopt;
    }
    const STRING fileName = name.GetFileName();
    // Catches what the depth allows: "a/.." ends at 0, but names a folder and not a file.
    if (fileName.empty() || fileName == "." || fileName == "..")
        return std::nullopt;
    // With "./" in front, a stored name that begins with a slash is not an absolute path.
    return ("./" + name).ArrangePath();
}

/// Creates the first free temporary file from `number` on, so that no other thread can take the name.
STRING ClaimTemporaryFile(const STRING& folder, int& number)
{
    for (;;) {
        CFile file(folder + STRING::Formatted("cab%d.tmp", number++));
        // The x in the mode makes opening fail with EEXIST when the file exists, and the next
        // number is tried. Any other error ends the loop too, since it would repeat for ever in a
        // folder that cannot be written; the extraction then meets the error.
        if (file.Open("wbx") || errno != EEXIST)
            return file.GetFilePath();
    }
}

bool UnpackContainer(const STRING& containerPath, const STRING& destination)
{
    CCabinet cabinet(containerPath);
    mscabd_file* entry = cabinet.GetFirstEntry();
    if (!Verify(entry))
        return false;
    // A container is meant to hold one file. Further entries are reported, and only the first is
    // unpacked.
    Verify(!entry->next);

    CFile(destination).CreateFullDirectory();
    // The old destination is deleted only once the cabinet has been opened and has an entry. If
    // the extraction fails after that, neither the old nor the new file is there.
    CFile(destination).DeleteFile();
    if (const int error = cabinet.Extract(*entry, destination); error != MSPACK_ERR_OK) {
        LogDebug("CCabinetManager::DecompressOneFile - error %s [%d]", containerPath.c_str(), error);
        return false;
    }
    // The container goes only after a successful extraction. If it cannot be deleted that is
    // reported, and the result is still true.
    Verify(CFile(containerPath).DeleteFile());
    return true;
}

bool UnpackPackage(const STRING& archivePath, const STRING& destinationFolder, CCabinetManager::ExtractedFiles& files)
{
    CCabinet cabinet(archivePath);
    if (!Verify(cabinet.GetFirstEntry()))
        return false;

    // One bad entry does not stop the rest. False can therefore come with a partly filled map,
    // whose temporary files exist and are the caller's to deal with.
    bool complete = true;
    // Carried from entry to entry, so that each search goes on after the last number tried.
    int nextNumber = 0;
    for (mscabd_file* entry = cabinet.GetFirstEntry(); entry; entry = entry->next) {
        const std::optional<STRING> name = ConfineEntryName(entry->filename);
        if (!name) {
            LogDebug("CCabinetManager::DecompressPackage - [%s] is not inside the package.", entry->filename);
            complete = false;
            continue;
        }

        const STRING temporary = ClaimTemporaryFile(FolderPrefix(archivePath), nextNumber);
        if (const int error = cabinet.Extract(*entry, temporary); !Verify(error == MSPACK_ERR_OK)) {
            LogDebug("CCabinetManager::DecompressPackage - [%s] error %d", entry->filename, error);
            complete = false;
            continue;
        }

        // Of two entries of one name, the later holds.
        CFileInfo& file = files[(destinationFolder + *name).ArrangePath()];
        // A new map slot has an empty name. A filled one holds the temporary file of an earlier
        // entry, which nothing would point to after the next assignment.
        if (!file.name.empty())
            CFile(file.name).DeleteFile();
        file = CFileInfo(temporary, StoredTime(*entry), entry->length);
    }
    return complete;
}

bool IsLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

unsigned CCabinetManager::GetComressedHeaderSize()
{
    return kKind1Header.size();
}

unsigned CCabinetManager::GetMoonwickComressedHeaderSize()
{
    return kMoonwickHeader.size();
}

CCabinetManager::CabinetHeaderResult CCabinetManager::GetCompression(std::string_view bytes)
{
    // Only a null view is NoData. An empty string has a data pointer, so it comes out as
    // NotCompressed.
    if (!bytes.data())
        return CabinetHeaderResult::NoData;
    if (bytes.starts_with(kKind2Header))
        return CabinetHeaderResult::Kind2;
    return bytes.starts_with(kKind1Header) ? CabinetHeaderResult::Kind1 : CabinetHeaderResult::NotCompressed;
}

bool CCabinetManager::IsMoonwickComressedHeader(std::string_view bytes)
{
    return bytes.starts_with(kMoonwickHeader);
}

bool CCabinetManager::IsCompressedFile(const STRING& path)
{
    CFile file(path);
    if (!Verify(file.Open("rb"))) {
        LogDebug("CCabinetManager::IsCompressedFile -  open file to check is failed.");
        return false;
    }
    const std::string header = ReadHeader(file);
    // All 17 bytes must be there, also for the 13-byte Moonwick header: a shorter file counts as
    // not compressed here.
    return header.size() == GetComressedHeaderSize() &&
           (IsCompressedHeader(header) || IsMoonwickComressedHeader(header));
}

CCabinetManager::CabinetHeaderResult CCabinetManager::DeleteCompressHeader(const STRING& path)
{
    CFile file(path);
    if (!Verify(file.Open("rb"))) {
        LogDebug("CCabinetManager::DeleteCompressHeader - open file to check is failed.");
        return CabinetHeaderResult::NoData;
    }
    const std::string header = ReadHeader(file);
    const bool isMoonwick = IsMoonwickComressedHeader(header);
    // GetCompression does not know the Moonwick header, so that one is reported as Kind1. Its own
    // length is chosen separately below.
    const CabinetHeaderResult kind = isMoonwick ? CabinetHeaderResult::Kind1 : GetCompression(header);
    // A file without a header is left as it is. Its answer differs from NoData, which here means
    // that the file could not be opened or rewritten.
    if (!IsCompressed(kind))
        return kind;
    const unsigned headerSize = isMoonwick ? GetMoonwickComressedHeaderSize() : GetComressedHeaderSize();
    return RemoveStart(path, headerSize) ? kind : CabinetHeaderResult::NoData;
}

bool CCabinetManager::IsCabinet(const STRING& path)
{
    // The library looks for the cabinet at the start of the file, so a container that still has
    // its marker header is not one by this test.
    return CCabinet(path).GetFirstEntry() != nullptr;
}

bool CCabinetManager::DecompressOneFile(const STRING& containerPath, const STRING& destination)
{
    // With one path for both, the destination would be deleted before the extraction, and the
    // result afterwards as the container.
    if (!Verify(containerPath != destination)) {
        LogDebug("CCabinetManager::DecompressOneFile - cabFile must be different from destFile name");
        return false;
    }
    try {
        // The order matters, as the library cannot open the file behind a header. A plain cabinet
        // passes as NotCompressed. If unpacking fails, the container stays without its header, and
        // a second try goes the same way as for a plain one.
        return DeleteCompressHeader(containerPath) != CabinetHeaderResult::NoData &&
               UnpackContainer(containerPath, destination);
    } catch (const std::exception&) {
        LogDebug("CCabinetManager::DecompressOneFile - exception %s", containerPath.c_str());
        return false;
    }
}

bool CCabinetManager::DecompressPackage(const STRING& archivePath, const STRING& destinationPath, ExtractedFiles& files)
{
    try {
        // Only the folder of the destination is used: "out/pack.cab" gives "out/", but "out" gives
        // nothing, so a folder must end in a separator. Entries added before an exception remain
        // in `files`.
        return UnpackPackage(archivePath, FolderPrefix(destinationPath), files);
    } catch (const std::exception&) {
        LogDebug("CCabinetManager::DecompressPackage - exception %s", archivePath.c_str());
        return false;
    }
}

bool CCabinetManager::CompressOneFile(const STRING&, const STRING&)
{
    // Compression is not offered, here or in the two functions below: the call is reported and
    // answers false, and no file is touched.
    return Verify(false);
}

bool CCabinetManager::CompressAllFiles(const STRING&, const STRING&)
{
    return Verify(false);
}

bool CCabinetManager::CompressDirectory(const STRING&, const STRING&)
{
    return Verify(false);
}

// Seconds since 1970 without a time zone. For 1 March 2024 at midnight, the 54 years to 2023 give
// 19723 days with 13 leap days, January and February add 31 and 29, and 19783 days are 1709251200
// seconds. A year before 1970 adds no days.
int64_t _timegm(const std::tm& time)
{
    constexpr int kEpochYear = 1970;
    constexpr int kFebruary = 1;
    constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    const int year = time.tm_year + kFirstTmYear;
    int64_t days = time.tm_mday - 1;
    for (int past = kEpochYear; past < year; ++past)
        days += IsLeapYear(past) ? 366 : 365;
    // A cabinet has four bits for the month.
    for (int month = 0; month < std::min<int>(time.tm_mon, std::size(kMonthLengths)); ++month)
        days += kMonthLengths[month] + (month == kFebruary && IsLeapYear(year));
    // `days` has 64 bits, so the whole product is worked out in 64 bits and times after 2038 do
    // not overflow.
    return ((days * 24 + time.tm_hour) * 60 + time.tm_min) * 60 + time.tm_sec;
}

} // namespace zarn
