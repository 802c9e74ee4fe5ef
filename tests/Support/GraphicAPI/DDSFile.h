#pragma once

#include "tests/Support/BaseLibrary/WholeFile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace zarn {

/// The four bytes of a number in a file.
inline std::string Word(uint32_t value)
{
    return AsText(std::bit_cast<std::array<uint8_t, 4>>(value));
}

/// A DDS file, written without the engine's help.
struct SDDSFile {
    const char* fourCC;
    uint32_t width;
    uint32_t height;
    std::string blocks;
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    uint32_t mipmaps = 0;

    std::string GetBytes() const
    {
        std::string head = "DDS " + Word(124) + Word(0x80000) + Word(height) + Word(width) +
                           Word(static_cast<uint32_t>(blocks.size())) + Word(0) + Word(mipmaps);
        head.resize(128);
        head.replace(84, 4, fourCC);
        head.replace(108, 8, Word(caps) + Word(caps2));
        return head + blocks;
    }
};

} // namespace zarn
