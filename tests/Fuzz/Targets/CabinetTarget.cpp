/*
 * Feeds arbitrary bytes to the cabinet reader, as one compressed container or as a package of
 * several files. Each input is written to a new temporary folder, and what the reader reports is
 * then held against what the folder contains.
 */
#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"
#include "tests/Fuzz/Targets/FuzzTarget.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/Loading/Cabinet.h"

#include <filesystem>

namespace zarn::fuzz {
namespace {

enum Form : uint8_t { kContainer, kPackage, kFormCount };

/// Containers and packages.
class CCabinetTarget final : public CTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        return {
            {kContainer, MakeContainer("one file, one file")},
            {kPackage, MakeCabinet({{"a.lua", "a = 1"}, {"maps\\b.png", "bbbbbbbb"}, {"maps/./c", "c"}})},
        };
    }

    bool Read(uint8_t form, const std::string& bytes) override
    {
        m_log.Clear();
        const CTemporaryFolder folder;
        const STRING archive = folder.Write("archive", bytes);
        // No form byte is refused: 0, 2 and 4 mean a container, 1, 3 and 5 a package.
        return form % kFormCount == kContainer ? ReadContainer(folder, archive) : ReadPackage(folder, archive);
    }

    static bool ReadContainer(const CTemporaryFolder& folder, const STRING& archive)
    {
        const bool unpacked = CCabinetManager::IsCompressedFile(archive) &&
                              CCabinetManager::DecompressOneFile(archive, folder.Path("file"));
        Demand(folder.Exists("file") == unpacked, "a container gives its whole file or none");
        return unpacked;
    }

    static bool ReadPackage(const CTemporaryFolder& folder, const STRING& archive)
    {
        CCabinetManager::ExtractedFiles files;
        const bool complete = CCabinetManager::DecompressPackage(archive, folder.Path("tree/package"), files);
        // This runs for an incomplete package too, since the files that were listed before the
        // failure have to keep the same rules.
        for (const auto& [destination, file] : files) {
            // Resolves "." and ".." in the text alone, so the destination need not exist:
            // "maps/./c" becomes "maps/c".
            const std::string resolved = std::filesystem::path(destination.c_str()).lexically_normal();
            Demand(resolved.starts_with(folder.Path("tree/")), "a package's files stay inside its folder");
            // Removing answers false for a file that is already gone, so two entries that share
            // one temporary file fail at the second.
            Demand(std::filesystem::remove(file.name.c_str()), "each has a temporary file of its own");
        }
        // The archive lies in the same folder and has to go first. Even an empty directory that is
        // left there breaks the promise.
        std::filesystem::remove(archive.c_str());
        Demand(std::filesystem::is_empty(folder.Path()), "no other file is left behind");
        return complete;
    }

    CLogCapture m_log;
};

} // namespace

std::unique_ptr<CTarget> MakeCabinetTarget()
{
    return std::make_unique<CCabinetTarget>();
}

} // namespace zarn::fuzz
