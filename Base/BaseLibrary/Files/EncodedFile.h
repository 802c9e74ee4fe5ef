#pragma once

#include "Base/BaseLibrary/Files/File.h"

#include <cstdint>
#include <vector>

namespace zarn {

/// A file that may be stored scrambled behind a marker; GetFullData gives the plain content either way.
/// The scrambling keeps out a casual reader and is no secret: see docs/formats/files.md.
class CEncodedFile : public CFile {
public:
    using CFile::CFile;

    /// Looks for a marker in the open file. The read position stays.
    bool IsEncodedFile();
    /// What IsEncodedFile or GetFullData found: 1 to 3, or 0 for a plain file.
    int GetEncodingVersion() const { return m_version; }

    const uint8_t* GetFullData(unsigned& size) override;

    /// Writes the content encoded, to `target` or, when that is empty, over the file itself.
    /// Every `version` but 1 means 3.
    bool SaveEncodedFile(const STRING& target, int version);

protected:
    void DecodeContent(std::vector<uint8_t>& bytes) override;

private:
    int m_version = 0;
};

} // namespace zarn
