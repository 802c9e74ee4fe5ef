/*
 * Reads and writes files in one go as raw bytes, throwing on failure.
 */
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zarn {

std::string ReadWholeFile(std::string_view path)
{
    std::string content(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
    if (!std::ifstream(std::string(path), std::ios::binary).read(content.data(), std::ssize(content)))
        throw std::runtime_error("cannot read " + std::string(path));
    return content;
}

void WriteWholeFile(std::string_view path, std::string_view content)
{
    // Made absolute first, because a bare name such as "a.txt" has an empty parent path.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    // Flushed here so that an error in writing out the buffer is still noticed.
    if (!std::ofstream(std::string(path), std::ios::binary).write(content.data(), std::ssize(content)).flush())
        throw std::runtime_error("cannot write " + std::string(path));
}

} // namespace zarn
