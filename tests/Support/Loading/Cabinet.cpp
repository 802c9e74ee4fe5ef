/*
 * Has gcab pack files under names made of letters, then writes the wanted names over them in the
 * finished bytes. The work happens in a temporary folder, and a failed command throws.
 */
#include "tests/Support/Loading/Cabinet.h"

#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <utime.h>

#include <cstdlib>
#include <stdexcept>

namespace zarn {

std::string MakeCabinet(const std::vector<SCabinetEntry>& entries)
{
    // gcab stores only names that exist, so each file goes in under a letter, repeated to the length of its name.
    const auto standIn = [&](size_t index) { return std::string(entries[index].name.size(), char('A' + index)); };
    constexpr size_t kEntryTableOffset = 16;
    constexpr size_t kEntryHeadSize = 16;
    constexpr utimbuf kTimes = {kCabinetTime, kCabinetTime};

    const CTemporaryFolder folder;
    std::string command = "cd '" + folder.Path() + "' && TZ=UTC gcab --create --zip out.cab";
    for (size_t i = 0; i < entries.size(); ++i) {
        // The time is set before gcab runs and records it.
        utime(folder.Write(standIn(i), entries[i].content).c_str(), &kTimes);
        command += " " + standIn(i);
    }
    // There are only 26 letters to name files by, so more entries throw without running gcab.
    if (entries.size() > 'Z' - 'A' + 1 || std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);

    std::string cabinet = folder.Read("out.cab");
    // Only the offset's lowest byte is read, so the table must start before byte 256.
    size_t position = static_cast<uint8_t>(cabinet[kEntryTableOffset]);
    for (const SCabinetEntry& entry : entries) {
        // Equal lengths keep every later offset valid. The entry for "file" takes 16 + 4 + 1 = 21
        // bytes, the last one ending the name.
        cabinet.replace(position + kEntryHeadSize, entry.name.size(), entry.name);
        position += kEntryHeadSize + entry.name.size() + 1;
    }
    return cabinet;
}

std::string MakeContainer(const std::string& content)
{
    return "__ZARN_RESOURCE__" + MakeCabinet({{"file", content}});
}

} // namespace zarn
