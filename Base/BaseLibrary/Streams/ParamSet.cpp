/*
 * Routes the stream operators to the virtual read and write methods that each kind of stream
 * supplies. Both C string forms become a STRING first, so all text is written by one path. Text
 * and nested reads test the wrong-format state here, while number reads leave that test to the
 * override.
 */
#include "Include/ParamSet.h"

#include <algorithm>

namespace zarn {

CParamSet& CParamSet::operator=(const CParamSet& other)
{
    // The target's own wrong-format state stays as it was.
    m_tagged = other.m_tagged;
    m_strict = other.m_strict;
    return *this;
}

CParamSet& CParamSet::operator<<(const STRING& text)
{
    WriteText(text);
    return *this;
}

CParamSet& CParamSet::operator<<(const char* text)
{
    return *this << STRING(text);
}

CParamSet& CParamSet::operator<<(const wchar_t* text)
{
    return *this << STRING(text);
}

CParamSet& CParamSet::operator>>(STRING& text)
{
    if (!m_wrongFormat)
        ReadText(text);
    return *this;
}

CParamSet& CParamSet::operator>>(AsULong value)
{
    ReadNumber(ParamType::UnsignedLong, &value.target);
    return *this;
}

CParamSet& CParamSet::operator<<(const CParamSet* nested)
{
    if (Verify(nested))
        WriteNested(*nested);
    return *this;
}

CParamSet& CParamSet::operator>>(CParamSet* nested)
{
    if (!m_wrongFormat && Verify(nested))
        ReadNested(*nested);
    return *this;
}

CParamSet& CParamSet::WritePointer(const void* pointer)
{
    return *this << static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer));
}

STRING CParamSet::LoadSaveFormatVersion(bool load, const STRING& version)
{
    if (load)
        return Read<STRING>();
    *this << version;
    return {};
}

bool CParamSet::CheckCount(int64_t count, size_t itemSize)
{
    // Dividing the bytes cannot overflow as multiplying the count could, and max avoids a division
    // by an item size of 0. With 10 bytes left and 4-byte items, the highest count accepted is 2.
    const size_t mostItems = GetRemainingSize() / std::max<size_t>(itemSize, 1);
    return !m_wrongFormat && Require(count >= 0 && static_cast<uint64_t>(count) <= mostItems);
}

} // namespace zarn
