#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

/// 2009-10-14 13:20:00 UTC, and the same as a version list writes it: the low and the high word.
constexpr uint32_t kCabinetTime = 1255526400;
constexpr const char* kCabinetTimeWords = "134643712, 30035153";

struct SCabinetEntry {
    std::string name; ///< Stored as it is, however hostile.
    std::string content;
};

/// The bytes of a compressed cabinet that gcab has made. Its files have the time kCabinetTime.
std::string MakeCabinet(const std::vector<SCabinetEntry>& entries);

/// The bytes of a compressed container of one file.
std::string MakeContainer(const std::string& content);

} // namespace zarn
