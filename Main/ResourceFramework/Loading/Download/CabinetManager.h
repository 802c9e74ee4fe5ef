#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Files/FileInfo.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string_view>

namespace zarn {

/// Unpacks containers, which are a header and a cabinet of one file, and packages, which are plain cabinets.
/// Unpacked files get the time that is stored with them. Any thread: calls share nothing.
class CCabinetManager {
public:
    enum class CabinetHeaderResult { NoData = -1, NotCompressed, Kind1, Kind2 };

    /// The temporary file that holds each destination's content.
    using ExtractedFiles = std::map<STRING, CFileInfo>;

    // Headers. `bytes` is the start of a file.

    static unsigned GetComressedHeaderSize();
    static unsigned GetMoonwickComressedHeaderSize();
    static CabinetHeaderResult GetCompression(std::string_view bytes);
    static bool IsCompressed(CabinetHeaderResult result) { return result > CabinetHeaderResult::NotCompressed; }
    static bool IsCompressedHeader(std::string_view bytes) { return IsCompressed(GetCompression(bytes)); }
    static bool IsMoonwickComressedHeader(std::string_view bytes);

    static bool IsCompressedFile(const STRING& path);
    /// Leaves the bare cabinet at `path`. The Moonwick header counts as the first kind.
    static CabinetHeaderResult DeleteCompressHeader(const STRING& path);

    // Unpacking

    static bool IsCabinet(const STRING& path);

    /// Success deletes the container; failure leaves it without its header.
    static bool DecompressOneFile(const STRING& containerPath, const STRING& destination);

    /// Extracts into temporary files beside the archive, which the caller must move or delete. Destinations lie in the
    /// folder of `destinationPath`; an entry that would leave it is skipped. True when every entry was extracted.
    static bool DecompressPackage(const STRING& archivePath, const STRING& destinationPath, ExtractedFiles& files);

    // Packing is the work of the content tools: here each of these is a failed check.

    static bool CompressOneFile(const STRING& source, const STRING& containerPath);
    static bool CompressAllFiles(const STRING& sourceFolder, const STRING& destinationFolder);
    static bool CompressDirectory(const STRING& sourceFolder, const STRING& archivePath);

    /// The kinds of file that are to stay unpacked.
    void SetExceptionExtension(STRING extension) { m_exceptionExtensions.insert(extension.ToLower()); }
    bool IsExceptionFile(const STRING& path) const { return m_exceptionExtensions.contains(path.GetExtension(true)); }

private:
    std::set<STRING> m_exceptionExtensions;
};

/// Seconds since 1970 of a time taken as UTC. Earlier years count as 1970.
int64_t _timegm(const std::tm& time);

} // namespace zarn
