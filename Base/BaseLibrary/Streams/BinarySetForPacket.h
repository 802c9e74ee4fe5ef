#pragma once

#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdint>

namespace zarn {

/// The body of a binary request: a stream without tags, whose first four bytes can carry the length of the rest.
class CBinarySetForPacket : public CBinarySet {
public:
    CBinarySetForPacket(bool swap, bool ansi, bool reserveLength);

    static constexpr unsigned GetLengthSize() { return sizeof(uint32_t); }

    /// Fills in the reserved length, if there is one. Call it after the last value.
    void SetLength();
    bool IsLengthWritten() const { return m_lengthWritten; }

private:
    bool m_reserveLength;
    bool m_lengthWritten = false;
};

} // namespace zarn
