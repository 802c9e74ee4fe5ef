/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents at the end. File names are resolved against it by Path.
 */
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include "tests/Support/BaseLibrary/WholeFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zarn {

CTemporaryFolder::CTemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "zarn-test-XXXXXX")
{
    // mkdtemp replaces the six X's in place, so m_path then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("cannot create " + m_path);
}

CTemporaryFolder::~CTemporaryFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTemporaryFolder::Path(std::string_view name) const
{
    return (m_path + '/').append(name);
}

std::string CTemporaryFolder::Write(std::string_view name, std::string_view content) const
{
    WriteWholeFile(Path(name), content);
    return Path(name);
}

std::string CTemporaryFolder::Read(std::string_view name) const
{
    return ReadWholeFile(Path(name));
}

bool CTemporaryFolder::Exists(std::string_view name) const
{
    return std::filesystem::exists(Path(name));
}

} // namespace zarn
