// Opening, bare values, binary tokens and writing.

#include "Main/ResourceFramework/Loading/Script/FileReader.h"

#include "Base/BaseLibrary/Core/Numbers.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace zarn {
namespace {

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in the file");

constexpr size_t kMaxBinaryStringLength = 298;

// The byte that precedes each value in a binary file. These are not the TokenType numbers: an open
// brace is stored as 9 but reported as '{'.
enum BinaryCode : uint8_t {
    kString = 1,
    kInteger = 3,
    kOpenBrace = 9,
    kCloseBrace = 11,
    kOpenBracket = 14,
    kCloseBracket = 15,
    kFloat = 42,
    kByte = 44,
};

bool PutTextValue(FileReader& file, const STRING& value, bool tab)
{
    return file.PutString(value + (tab ? '\t' : '\n'));
}

} // namespace

// CloseFile comes first because it also clears the tab mode, the position and the size. The size
// stays 0 unless OpenFile sets it, so a file opened for writing reads as ended. The word mode
// carries over from file to file.
bool FileReader::Open(const STRING& path, const char* mode, bool text, bool tabMode)
{
    CloseFile();
    m_file = std::fopen(path.c_str(), mode);
    m_textMode = text;
    m_tabMode = tabMode;
    m_pushedBack = false;
    m_line = 1;
    return m_file != nullptr;
}

bool FileReader::OpenFile(const STRING& path, bool text, bool readFromFile, bool tabMode)
{
    struct stat status {};
    // The order matters: fstat needs the open file. The check for a regular file turns away
    // folders, which fopen may open for reading.
    if (!Open(path, text ? "rt" : "rb", text, tabMode) || fstat(fileno(m_file), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        CloseFile();
        return false;
    }
    m_size = static_cast<size_t>(status.st_size);
    m_inMemory = !text && !readFromFile;
    if (m_inMemory && m_size > 0) {
        m_buffer.resize(m_size);
        // After a short read the size shrinks to what arrived, so the unused tail of the buffer is
        // never handed out.
        m_size = std::fread(m_buffer.data(), 1, m_size, m_file);
    }
    return true;
}

bool FileReader::OpenFileForWrite(const STRING& path, bool text, bool tabMode)
{
    return Open(path, text ? "wt" : "wb", text, tabMode);
}

void FileReader::CloseFile()
{
    if (m_file)
        std::fclose(std::exchange(m_file, nullptr));
    // Assigning a new vector gives the memory back, where clear() would keep its capacity.
    m_buffer = std::vector<uint8_t>();
    m_position = m_size = 0;
    m_inMemory = m_tabMode = false;
}

// Bare values

void FileReader::SetPosition(size_t position)
{
    // Keeps the position within the size, on which the subtractions `m_size - m_position` rely:
    // they are unsigned and would wrap.
    m_position = std::min(position, m_size);
    if (m_file && !m_inMemory)
        std::fseek(m_file, static_cast<long>(m_position), SEEK_SET);
}

bool FileReader::GetBufferBySize(void* destination, size_t length)
{
    // Compares with what is left, since position plus length could overflow. At 8 of 10 bytes, a
    // request for 4 copies nothing and moves to 10.
    if (length > m_size - m_position) {
        SetPosition(m_size);
        return false;
    }
    // Handling length 0 here also keeps the indexing below away from an empty buffer.
    if (!destination || length == 0) {
        SetPosition(m_position + length);
        return true;
    }

    if (m_inMemory) {
        std::copy_n(&m_buffer[m_position], length, static_cast<uint8_t*>(destination));
    } else if (std::fread(destination, 1, length, m_file) != length) {
        SetPosition(m_size);
        return false;
    }
    m_position += length;
    return true;
}

bool FileReader::GetBuffer(std::span<uint8_t> destination, uint32_t& length)
{
    length = 0;
    uint32_t stored = 0;
    if (!GetBufferBySize(&stored, sizeof stored))
        return false;
    // A block that is too long is still passed over: with 12 bytes stored and room for 8, the
    // reader ends up behind all 12 and the next read starts at the next value.
    const bool fits = Verify(stored <= destination.size());
    if (!GetBufferBySize(fits ? destination.data() : nullptr, stored) || !fits)
        return false;
    length = stored;
    return true;
}

// Does not move the position. The view points into the buffer, so it ends with CloseFile or the
// next opening.
std::span<const uint8_t> FileReader::GetBufferDirect() const
{
    if (!Verify(m_inMemory))
        return {};
    return std::span(m_buffer).subspan(m_position, m_size - m_position);
}

bool FileReader::GetString()
{
    m_text.clear();
    size_t length = 0;
    for (char character = 0; GetBufferBySize(&character, 1); ++length) {
        if (character == 0) {
            // An overlong string is reported but still succeeds: it is read to its zero byte, and
            // only the text is cut.
            Verify(length <= kMaxBinaryStringLength);
            return true;
        }
        if (length < kMaxBinaryStringLength)
            m_text += character;
    }
    return false;
}

// Tokens

TokenType FileReader::GetToken()
{
    // Taking the flag back makes a token repeat once. Its text and numbers need no restoring, as
    // nothing was read in between.
    if (!std::exchange(m_pushedBack, false))
        m_lastToken = m_textMode ? ReadTextToken(false) : ReadBinaryToken();
    return m_lastToken;
}

// Both forms are filled, so a caller may ask for either. The float is exact only up to 24 bits:
// 16777217 becomes 16777216.
TokenType FileReader::SetNumber(int32_t value)
{
    m_intValue = value;
    m_floatValue = static_cast<float>(value);
    m_isFloat = false;
    return TOKEN_NUMBER;
}

TokenType FileReader::SetNumber(double value)
{
    m_intValue = WrapToInteger(value);
    m_floatValue = static_cast<float>(value);
    m_isFloat = true;
    return TOKEN_NUMBER;
}

// Overloading picks the SetNumber: a byte is promoted to int and a float to double, so a stored
// byte 200 gives the integer 200 and only kFloat sets the float mark.
template <class T>
TokenType FileReader::ReadBinaryNumber()
{
    T value;
    return GetBufferBySize(&value, sizeof value) ? SetNumber(value) : TOKEN_END;
}

// A value cut off by the end of the file gives TOKEN_END, while an unknown code gives TOKEN_ERROR
// with just that one byte consumed.
TokenType FileReader::ReadBinaryToken()
{
    uint8_t code = 0;
    if (!GetBufferBySize(&code, 1))
        return TOKEN_END;
    switch (code) {
    case kString:
        return GetString() ? TOKEN_STRING : TOKEN_END;
    case kInteger:
        return ReadBinaryNumber<int32_t>();
    case kFloat:
        return ReadBinaryNumber<float>();
    case kByte:
        return ReadBinaryNumber<uint8_t>();
    case kOpenBrace:
        return TOKEN_OPEN_BRACE;
    case kCloseBrace:
        return TOKEN_CLOSE_BRACE;
    case kOpenBracket:
        return TOKEN_OPEN_BRACKET;
    case kCloseBracket:
        return TOKEN_CLOSE_BRACKET;
    default:
        return TOKEN_ERROR;
    }
}

// Writing

bool FileReader::PutBuffer(const void* data, size_t length)
{
    return Verify(m_file) && (length == 0 || std::fwrite(data, 1, length, m_file) == length);
}

bool FileReader::PutString(std::string_view text)
{
    return PutBuffer(text.data(), text.size()) && (m_textMode || PutChar(0));
}

// An empty text leaves its table cell blank, but before a line break it is written as a pair of
// quotes.
bool PUTSTRING(FileReader& file, const STRING& text, bool tab)
{
    if (text.empty())
        return PutTextValue(file, tab ? "" : " \"\" ", tab);
    return PutTextValue(file, "\"" + text + '"', tab);
}

// Anything nearer to zero than 0.001 is written as a plain 0: 0.0004 gives 0, while 0.5 gives
// 0.500000.
bool PUTFLOAT(FileReader& file, float value, bool tab)
{
    constexpr float kNegligible = 0.001f;
    return PutTextValue(file, std::abs(value) < kNegligible ? "0" : STRING::Formatted("%f", value), tab);
}

bool PUTVALUE(FileReader& file, int value, bool tab)
{
    return PutTextValue(file, STRING::Formatted("%d", value), tab);
}

} // namespace zarn
