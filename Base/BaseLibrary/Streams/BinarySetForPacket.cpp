/*
 * Reserves the length as a zero when constructed, and SetLength overwrites it at offset 0 once the
 * body is complete.
 */
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"

namespace zarn {

CBinarySetForPacket::CBinarySetForPacket(bool swap, bool ansi, bool reserveLength)
    : CBinarySet(false, swap, ansi), m_reserveLength(reserveLength)
{
    if (m_reserveLength)
        *this << uint32_t{0};
}

void CBinarySetForPacket::SetLength()
{
    if (!m_reserveLength)
        return;
    // Of 12 bytes in all, 8 are counted.
    Overwrite(0, static_cast<uint32_t>(GetBytes().size() - GetLengthSize()));
    m_lengthWritten = true;
}

} // namespace zarn
