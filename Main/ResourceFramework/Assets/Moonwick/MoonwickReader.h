#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace zarn {

static_assert(std::endian::native == std::endian::little, "Moonwick values are copied as they are stored");

/// The only way into the bytes of a Moonwick file, which it borrows. A read outside them gives zero or nothing and
/// marks the reader as failed, so that a caller reads a whole record and then asks once.
class CMoonwickReader {
public:
    explicit CMoonwickReader(std::span<const uint8_t> data);

    bool HasFailed() const { return m_failed; }
    /// Goes on after a part of the file that may be left out.
    void Recover() { m_failed = false; }
    /// Verify, which also fails the reader. False too when it has failed before.
    bool Require(bool condition, int line = __builtin_LINE(), const char* file = __builtin_FILE());

    template <class T>
    T Read(int64_t offset)
    {
        T value{};
        if (Holds(offset, sizeof(T)))
            Copy(&value, offset, 1);
        return value;
    }

    template <class T>
    std::vector<T> ReadArray(int64_t offset, int32_t count)
    {
        std::vector<T> values(ClaimTable(offset, count, sizeof(T)) ? count : 0);
        if (!values.empty())
            Copy(values.data(), offset, values.size());
        return values;
    }

    /// It must end within its field.
    STRING ReadName(int64_t offset, size_t fieldSize);
    /// Where each record of a table starts.
    std::vector<int64_t> ListRecords(int64_t offset, int32_t count, size_t recordSize);

private:
    bool Holds(int64_t offset, int64_t size);
    bool ClaimTable(int64_t offset, int32_t count, size_t itemSize);

    template <class T>
    void Copy(T* values, int64_t offset, size_t count) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(static_cast<void*>(values), m_data.data() + offset, count * sizeof(T));
    }

    std::span<const uint8_t> m_data;
    int64_t m_tableBytesLeft;
    bool m_failed = false;
};

} // namespace zarn
