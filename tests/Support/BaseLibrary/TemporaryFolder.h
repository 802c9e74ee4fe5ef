#pragma once

#include <string>
#include <string_view>

namespace zarn {

/// A fresh folder that is removed with all it holds. Its paths convert to STRING.
class CTemporaryFolder {
public:
    CTemporaryFolder();
    ~CTemporaryFolder();

    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    /// Absolute, with no '/' at the end.
    const std::string& Path() const { return m_path; }
    std::string Path(std::string_view name) const;

    /// Writes a file, and the folders on the way to it. Answers its full path.
    std::string Write(std::string_view name, std::string_view content) const;
    std::string Read(std::string_view name) const;
    bool Exists(std::string_view name) const;

private:
    std::string m_path;
};

} // namespace zarn
