/*
 * Appends each value twice, as a tag with raw bytes and as Lua text, so both forms hold the same
 * values in the same order. Integers and text lengths also leave their offset and size behind,
 * from which DamagedCopies later makes broken streams.
 */
#include "tests/Support/Assets/TaggedWriter.h"

#include <bit>
#include <charconv>

namespace zarn {

void CTaggedWriter::AppendBytes(char tag, uint64_t bits, size_t size)
{
    // The lowest byte comes first: 0x0102 in two bytes becomes 02 01.
    m_bytes += tag;
    for (size_t i = 0; i < size; ++i)
        m_bytes += static_cast<char>(bits >> (8 * i));
}

void CTaggedWriter::AppendInteger(char tag, int64_t value, size_t size)
{
    // Noted before the append, so the 1 steps over the tag still to come.
    m_integers.push_back({m_bytes.size() + 1, size});
    AppendBytes(tag, static_cast<uint64_t>(value), size);
}

CTaggedWriter& CTaggedWriter::Integer(char tag, int64_t value, size_t size)
{
    AppendInteger(tag, value, size);
    m_lua += std::to_string(value) + ", ";
    return *this;
}

CTaggedWriter& CTaggedWriter::Bool(bool value)
{
    AppendBytes('b', value, 1);
    m_lua += value ? "true, " : "false, ";
    return *this;
}

CTaggedWriter& CTaggedWriter::Float(float value)
{
    AppendBytes('f', std::bit_cast<uint32_t>(value), sizeof value);
    char digits[32];
    m_lua.append(digits, std::to_chars(digits, std::end(digits), value).ptr) += ", ";
    return *this;
}

CTaggedWriter& CTaggedWriter::Floats(const std::vector<float>& values)
{
    for (const float value : values)
        Float(value);
    return *this;
}

CTaggedWriter& CTaggedWriter::Text(std::string_view text)
{
    AppendInteger('u', static_cast<int64_t>(text.size()), 4);
    // An empty text is its length alone, without the 'a'.
    if (!text.empty())
        (m_bytes += 'a') += text;
    m_lua += "[==[" + std::string(text) + "]==], ";
    return *this;
}

CTaggedWriter& CTaggedWriter::Translation(float x, float y, float z)
{
    return Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

std::string CTaggedWriter::LuaTable(const std::string& name, const std::string& section) const
{
    return name + " = { '" + section + "', " + section + " = { " + m_lua + "} }\n";
}

std::vector<std::string> CTaggedWriter::DamagedCopies() const
{
    std::vector<std::string> copies;
    for (size_t length = 0; length < m_bytes.size(); ++length)
        copies.push_back(m_bytes.substr(0, length));
    for (const auto& [offset, size] : m_integers) {
        // With the lowest byte first, a two-byte FF FF is -1 and FF 7F is 32767. An integer that
        // is -1 already yields one unchanged copy.
        for (const char highest : {'\xFF', '\x7F'})
            copies.emplace_back(m_bytes).replace(offset, size, std::string(size - 1, '\xFF') + highest);
    }
    return copies;
}

} // namespace zarn
