#pragma once

#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CBinarySet;
class CParamSet;

/// A path, and the stream on it while it is open. Used by one thread at a time.
/// Every write is flushed, so its answer tells whether the system took the bytes.
class CFile {
public:
    explicit CFile(const STRING& path) : m_path(path) {}
    virtual ~CFile() { Close(); }

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    const STRING& GetFilePath() const { return m_path; }

    /// `mode` is that of fopen. The file is open for reading when it holds an 'r', else for writing.
    bool Open(const STRING& mode);
    bool Append() { return Open("at"); }
    void Close();
    bool IsOpen() const { return m_stream != nullptr; }

    /// The whole content with a NUL behind it, read once and kept until Close. Null when it cannot be read.
    virtual const uint8_t* GetFullData(unsigned& size);
    /// The same bytes as a view.
    std::optional<std::span<const uint8_t>> GetContent();

    /// A null `buffer` skips the bytes. False unless all of them are there.
    bool ReadData(unsigned size, void* buffer);
    /// The next line with its line break, in pieces of at most 1023 bytes. False at the end of the file.
    bool ReadLine(STRING& line);
    /// Makes the whole file the content of `set`.
    bool ReadStream(CBinarySet* set);

    bool WriteData(unsigned size, const void* data);
    /// WriteData that also takes no bytes.
    bool WriteBytes(std::span<const uint8_t> bytes);
    bool WriteStream(const CParamSet* set);
    bool Write(const STRING& text);
    bool AddNewLine() { return Write("\n"); }

    // These work on the path, and need no open stream.

    bool CheckExistence() const;
    bool DeleteFile() const;
    bool GetFileSizeAndWriteTime(unsigned& size, _FILETIME& time) const;
    bool SetFileLastWriteTime(const _FILETIME& time) const;
    /// Creates every folder on the way to the file.
    bool CreateFullDirectory() const;
    /// Writes what GetFullData gives, with this file's time, and leaves this file open for reading.
    /// A copy onto the file itself succeeds and changes nothing.
    bool CopyFile(const STRING& target, bool failIfExists);
    /// Copies the file to "<name>_<clock time>.<extension>" beside it.
    bool MakeBackup();

    /// Moves a file or a folder.
    static bool RenameDirectory(const STRING& from, const STRING& to);
    /// Removes a folder with its files and folders; true when it is gone. Symbolic links are neither followed nor
    /// removed, so a folder that holds one stays.
    static bool RemoveAllDirectory(const STRING& directory);

    // The folders that the host names at start-up. Only texts: the process's own working directory never changes.

    static bool SetCurrentDirectory(const STRING& path);
    static bool SetCurrentExternalDirectory(const STRING& path);
    static STRING GetCurrentDirectory();
    static STRING GetCurrentExternalDirectory();

protected:
    /// Turns the bytes of the file into the content that GetFullData keeps.
    virtual void DecodeContent(std::vector<uint8_t>& /*bytes*/) {}

    /// Fills `bytes` from the start of the open file, and leaves the read position where it is.
    bool PeekStart(std::span<uint8_t> bytes);

private:
    bool CanRead() const { return m_stream && m_readMode; }
    bool CanWrite() const { return m_stream && !m_readMode; }
    std::optional<std::vector<uint8_t>> ReadWholeFile();

    STRING m_path;
    std::FILE* m_stream = nullptr;
    bool m_readMode = true;
    std::vector<uint8_t> m_content; ///< With its NUL, so empty means not read yet.
};

} // namespace zarn
