#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Writes the values of a resource file, both as a tagged binary stream and as the list of a script table.
/// It shares no code with the engine's streams, so that a mistake in those cannot hide itself.
class CTaggedWriter {
public:
    CTaggedWriter& Bool(bool value);
    CTaggedWriter& Short(int16_t value) { return Integer('s', value, 2); }
    CTaggedWriter& UShort(uint16_t value) { return Integer('w', value, 2); }
    CTaggedWriter& Int(int32_t value) { return Integer('d', value, 4); }
    CTaggedWriter& UInt(uint32_t value) { return Integer('u', value, 4); }
    CTaggedWriter& ULong(uint32_t value) { return Integer('o', value, 4); }
    CTaggedWriter& Float(float value);
    CTaggedWriter& Floats(const std::vector<float>& values);
    CTaggedWriter& Text(std::string_view text);
    /// A matrix that only moves.
    CTaggedWriter& Translation(float x, float y, float z);

    const std::string& Bytes() const { return m_bytes; }
    /// The values, separated by commas.
    const std::string& LuaList() const { return m_lua; }
    /// A script that defines the table `name`, with the values as its one section.
    std::string LuaTable(const std::string& name, const std::string& section = "data") const;

    /// The bytes cut at every length, and with each integer and text length made -1, and as large as it can be.
    std::vector<std::string> DamagedCopies() const;

private:
    struct SInteger {
        size_t offset;
        size_t size;
    };

    CTaggedWriter& Integer(char tag, int64_t value, size_t size);
    void AppendInteger(char tag, int64_t value, size_t size);
    void AppendBytes(char tag, uint64_t bits, size_t size);

    std::string m_bytes;
    std::string m_lua;
    std::vector<SInteger> m_integers;
};

} // namespace zarn
