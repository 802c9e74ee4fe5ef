#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Scripts see these numbers. Punctuation has the code of its character.
enum TokenType : int {
    TOKEN_STRING = 0,
    TOKEN_NUMBER = 1,
    TOKEN_END = 2,
    TOKEN_TAB = '\t',
    TOKEN_NEWLINE = '\n',
    TOKEN_ERROR = 35,
    TOKEN_SHARP = 36,
    TOKEN_CELL = 37, ///< `SkipTab` has come to the start of a cell.
    TOKEN_COMMA = ',',
    TOKEN_COLON = ':',
    TOKEN_SEMICOLON = ';',
    TOKEN_OPEN_BRACKET = '[',
    TOKEN_CLOSE_BRACKET = ']',
    TOKEN_OPEN_BRACE = '{',
    TOKEN_CLOSE_BRACE = '}',
};

/// Reads and writes token files, text or binary (docs/formats/tokens.md). Used by one thread at a time.
/// A read that meets the end of the file gives zero, false or TOKEN_END, and leaves the reader at the end.
class FileReader {
public:
    FileReader() = default;
    ~FileReader() { CloseFile(); }

    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    /// Without `readFromFile`, a binary file is read into memory at once. In tab mode a text is a table of cells.
    bool OpenFile(const STRING& path, bool text, bool readFromFile, bool tabMode);
    bool OpenFileForWrite(const STRING& path, bool text, bool tabMode);
    void CloseFile();

    /// Has numbers and punctuation of a text read as words.
    void SetWordMode(bool on) { m_wordMode = on; }

    // Tokens

    TokenType GetToken();
    /// The next `GetToken` gives the last token again.
    void UnGetToken() { m_pushedBack = true; }
    /// Passes over tabs, up to the end of the line, the end of the file or the start of a cell.
    TokenType SkipTab();

    /// The last string or word.
    const std::string& GetTokenText() const { return m_text; }
    /// The last number.
    int32_t GetIntValue() const { return m_intValue; }
    float GetFloatValue() const { return m_floatValue; }
    bool IsFloat() const { return m_isFloat; }
    int GetLine() const { return m_line; }

    // Bare values, little-endian

    /// Reads up to a zero byte into the token text, which keeps the first 298 bytes.
    bool GetString();
    char GetChar() { return Get<char>(); }
    uint8_t GetType() { return Get<uint8_t>(); }
    int16_t GetShortInt() { return Get<int16_t>(); }
    int32_t GetInt() { return Get<int32_t>(); }
    uint32_t GetUnsignedInt() { return Get<uint32_t>(); }
    float GetFloat() { return Get<float>(); }

    /// A 4-byte length and that many bytes. When they do not fit they are passed over, and the length is 0.
    bool GetBuffer(std::span<uint8_t> destination, uint32_t& length);
    /// A null `destination` passes over the bytes.
    bool GetBufferBySize(void* destination, size_t length);
    /// The rest of a file that was read into memory.
    std::span<const uint8_t> GetBufferDirect() const;

    size_t GetPosition() const { return m_position; }
    void SetPosition(size_t position);
    bool IsFileEnd() const { return m_position >= m_size; }

    // Writing

    /// A binary file also gets a zero byte.
    bool PutString(std::string_view text);
    bool PutChar(char value) { return Put(value); }
    bool PutShortInt(int16_t value) { return Put(value); }
    bool PutInt(int32_t value) { return Put(value); }
    bool PutUnsingedInt(uint32_t value) { return Put(value); }
    bool PutFloat(float value) { return Put(value); }
    bool PutBuffer(const void* data, size_t length);

private:
    template <class T>
    T Get()
    {
        T value;
        return GetBufferBySize(&value, sizeof value) ? value : T{};
    }

    template <class T>
    bool Put(T value)
    {
        return PutBuffer(&value, sizeof value);
    }

    bool Open(const STRING& path, const char* mode, bool text, bool tabMode);
    TokenType SetNumber(int32_t value);
    TokenType SetNumber(double value);

    TokenType ReadBinaryToken();
    template <class T>
    TokenType ReadBinaryNumber();

    int PeekCharacter() const;
    int ReadCharacter();
    void SkipBlanks();
    void SkipComment();
    TokenType ReadTextToken(bool stopAtCell);
    TokenType ReadWord(bool (*continues)(int character));
    TokenType ReadQuoted();
    TokenType RefuseLongText() const;

    std::FILE* m_file = nullptr;
    std::vector<uint8_t> m_buffer;
    size_t m_position = 0;
    size_t m_size = 0;
    bool m_inMemory = false;
    bool m_textMode = false;
    bool m_tabMode = false;
    bool m_wordMode = false;

    TokenType m_lastToken = TOKEN_ERROR;
    bool m_pushedBack = false;
    std::string m_text;
    int32_t m_intValue = 0;
    float m_floatValue = 0;
    bool m_isFloat = false;
    int m_line = 1;
};

// One value of a text file, followed by a tab or else by a line break.

bool PUTSTRING(FileReader& file, const STRING& text, bool tab);
bool PUTFLOAT(FileReader& file, float value, bool tab);
bool PUTVALUE(FileReader& file, int value, bool tab);

} // namespace zarn
