#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Files and bytes for tests, independent of the engine's own file classes. A failure throws, which fails the test.
namespace zarn {

std::string ReadWholeFile(std::string_view path);
/// Also makes the folders on the way.
void WriteWholeFile(std::string_view path, std::string_view content);

inline std::string AsText(std::span<const uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

inline std::vector<uint8_t> AsBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace zarn
