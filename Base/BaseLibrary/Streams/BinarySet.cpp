/*
 * Appends values to one byte buffer and reads them back from a moving position. Numbers, arrays,
 * texts and nested sets put their tag, when tags are on, directly before the payload, and each
 * read path mirrors its write path byte for byte, so the two must change together. Once the stream
 * is marked as wrong format, further reads yield nothing; Reset clears that mark, while SetData
 * and Rewind leave it.
 */
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/NumberTypes.h"
#include "Base/BaseLibrary/Streams/StringSet.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

namespace zarn {
namespace {

static_assert(std::endian::native == std::endian::little, "payloads are copied as they lie in memory");

constexpr int32_t kNestedSetVersion = 1;
constexpr size_t kWideCharacterSize = 2;

} // namespace

CBinarySet::CBinarySet(bool tagged, bool swap, bool ansi) : CParamSet(tagged), m_swap(swap), m_ansi(ansi) {}

CBinarySet::CBinarySet(std::span<const uint8_t> bytes, bool tagged, bool swap, bool ansi)
    : CBinarySet(tagged, swap, ansi)
{
    m_bytes.assign(bytes.begin(), bytes.end());
}

CBinarySet::CBinarySet(unsigned size, const uint8_t* bytes, bool tagged, bool swap, bool ansi)
    : CBinarySet(tagged, swap, ansi)
{
    SetData(size, bytes);
}

CBinarySet::CBinarySet(const CBinarySet& other)
    : CParamSet(other), m_bytes(other.m_bytes), m_swap(other.m_swap), m_ansi(other.m_ansi)
{}

CBinarySet& CBinarySet::operator=(const CBinarySet& other)
{
    CParamSet::operator=(other);
    m_bytes = other.m_bytes;
    m_readPosition = other.m_readPosition;
    m_growthStep = other.m_growthStep;
    m_swap = other.m_swap;
    m_ansi = other.m_ansi;
    return *this;
}

void CBinarySet::SetData(unsigned size, const uint8_t* bytes)
{
    // A null pointer gives an empty range, and so an empty stream, whatever the size says.
    SetData(std::vector<uint8_t>(bytes, bytes ? bytes + size : bytes));
}

void CBinarySet::SetData(std::vector<uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    m_readPosition = 0;
    m_growthStep = kDefaultGrowthStep;
}

const uint8_t* CBinarySet::GetDataAndSizeInByte(unsigned& size, bool /*wide*/) const
{
    size = static_cast<unsigned>(m_bytes.size());
    return m_bytes.data();
}

std::unique_ptr<CParamSet> CBinarySet::Clone() const
{
    return std::make_unique<CBinarySet>(*this);
}

void CBinarySet::Reset()
{
    // Assigning a fresh vector gives up the allocated memory too, which clear() would keep.
    m_bytes = std::vector<uint8_t>();
    m_readPosition = 0;
    SetWrongFormat(false);
}

/// Its own inverse. Only 16- and 32-bit integers are ever swapped: stored files and peers rely on that.
template <class T>
T CBinarySet::InStreamOrder(T value) const
{
    // With swap on, 0x01020304 is stored as the bytes 01 02 03 04, otherwise as 04 03 02 01.
    // Floats, single bytes and 64-bit integers fall through to the last branch unchanged.
    if constexpr (std::integral<T> && sizeof(T) == sizeof(uint16_t))
        return m_swap ? static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value))) : value;
    else if constexpr (std::integral<T> && sizeof(T) == sizeof(uint32_t))
        return m_swap ? static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value))) : value;
    else
        return value;
}

void CBinarySet::SwapINT16(int16_t& value) const
{
    value = InStreamOrder(value);
}

void CBinarySet::SwapUINT16(uint16_t& value) const
{
    value = InStreamOrder(value);
}

void CBinarySet::SwapINT32(int32_t& value) const
{
    value = InStreamOrder(value);
}

void CBinarySet::SwapUINT32(uint32_t& value) const
{
    value = InStreamOrder(value);
}

void CBinarySet::SwapDWORD(ULong& value) const
{
    value.value = InStreamOrder(value.value);
}

// Writing

bool CBinarySet::Resize(unsigned size)
{
    Grow(size);
    return CheckWrite(size);
}

bool CBinarySet::CheckWrite(unsigned size) const
{
    return Verify(size <= m_bytes.capacity() - m_bytes.size());
}

void CBinarySet::Grow(size_t size)
{
    const size_t capacity = m_bytes.capacity();
    // Capacity at least doubles, so that many small appends do not each move the buffer. A full
    // buffer of 128 bytes that needs 10 more grows to 128 + 128 = 256; one that needs 300 more
    // grows to 428.
    if (size > capacity - m_bytes.size())
        m_bytes.reserve(capacity + std::max({size, capacity, size_t{m_growthStep}}));
}

void CBinarySet::Append(const void* bytes, size_t size)
{
    // Growing can move the buffer, so `bytes` must not point into this stream. The size must not
    // be 0 either, because m_bytes[position] would then lie past the end; callers with possibly
    // empty data test for that first.
    Grow(size);
    const size_t position = m_bytes.size();
    m_bytes.resize(position + size);
    std::memcpy(&m_bytes[position], bytes, size);
}

void CBinarySet::AppendType(ParamType type)
{
    if (IsInsertTypeChecker())
        Append(&type, sizeof type);
}

void CBinarySet::Overwrite(size_t position, uint32_t value)
{
    // Only the payload is replaced, so with tags on the position must be that of the number
    // itself, one byte behind its tag.
    value = InStreamOrder(value);
    if (Verify(position + sizeof value <= m_bytes.size()))
        std::memcpy(&m_bytes[position], &value, sizeof value);
}

void CBinarySet::WriteNumber(ParamType type, const void* value)
{
    AppendType(type);
    // The number arrives as a copy in its own type, so swapping it leaves the caller's value
    // alone.
    LoadNumber(type, value, [&](auto number) {
        number = InStreamOrder(number);
        Append(&number, sizeof number);
    });
}

bool CBinarySet::WriteArray(unsigned size, const void* bytes, bool withCount)
{
    // A missing source is written as an empty array, so that the count still agrees with what
    // follows it.
    if (!Verify(bytes || size == 0))
        size = 0;
    if (withCount)
        *this << size;
    // An empty array has no tag, and ReadArray accordingly consumes nothing for a size of 0. With
    // tags on, three bytes with their count take 1 + 4 + 1 + 3 = 9 bytes.
    if (size != 0) {
        AppendType(ParamType::Array);
        Append(bytes, size);
    }
    return true;
}

void CBinarySet::WriteText(const STRING& text)
{
    if (m_ansi) {
        WriteArray(text.GetLength(), text.data(), true);
        return;
    }
    *this << text.GetLength();
    // Unlike an empty array, an empty wide text still has its tag, and ReadWideText expects it.
    AppendType(ParamType::Text);
    for (const char character : text) {
        // The character comes first and the zero second, whether or not swap is on: "AB" becomes
        // 41 00 42 00.
        const char unit[kWideCharacterSize] = {character, 0};
        Append(unit, sizeof unit);
    }
}

void CBinarySet::WriteNested(const CParamSet& nested)
{
    // Writing the header would change the very bytes that are to be nested, and growth could move
    // them during the copy. A snapshot avoids both.
    if (&nested == this)
        return WriteNested(CBinarySet(*this));

    *this << kNestedSetVersion << nested.IsInsertTypeChecker() << nested.IsStrictTypeCheck();
    // Swap and ansi are not recorded, so the set that receives the bytes must already have the
    // same settings.
    if (const auto* binary = dynamic_cast<const CBinarySet*>(&nested)) {
        const std::span<const uint8_t> bytes = binary->GetBytes();
        *this << static_cast<uint32_t>(bytes.size());
        if (!bytes.empty()) {
            AppendType(ParamType::NestedSet);
            Append(bytes.data(), bytes.size());
        }
    } else if (const auto* text = dynamic_cast<const CStringSet*>(&nested); Verify(text)) {
        *this << text->GetText();
    }
}

// Reading

ParamType CBinarySet::TakeType()
{
    // At the end of the data this gives None, which lets a missing tag fail the caller's
    // comparison instead of reading past the buffer.
    return GetRemainingSize() != 0 ? static_cast<ParamType>(m_bytes[m_readPosition++]) : ParamType::None;
}

bool CBinarySet::CheckType(ParamType type)
{
    // With tags off this succeeds and consumes nothing. A tag that does not match has been
    // consumed all the same.
    return !IsInsertTypeChecker() || Require(TakeType() == type);
}

/// Consumes `size` bytes and answers where they are; null when they are not all there.
const uint8_t* CBinarySet::Take(uint64_t size)
{
    if (!CheckRead(size))
        return nullptr;
    // The exchange moves the position on and yields the old one, where the bytes begin.
    return m_bytes.data() + std::exchange(m_readPosition, m_readPosition + static_cast<size_t>(size));
}

template <class T>
bool CBinarySet::ExtractOrdered(T& value)
{
    if (!Extract(value))
        return false;
    value = InStreamOrder(value);
    return true;
}

template <class T>
bool CBinarySet::ExtractAnyNumber(T& value)
{
    Verify(IsInsertTypeChecker());
    // The stored tag, not T, decides how many bytes are read: a 16-bit integer read into a float
    // consumes its tag and two bytes.
    const ParamType storedType = TakeType();
    const auto convert = [&](auto stored) {
        if (ExtractOrdered(stored))
            value = ConvertNumber<T>(stored);
    };
    if (!Require(storedType != ParamType::LongLong && VisitNumberType(storedType, convert)))
        LogDebug("CBinarySet::ExtractAnyNumber - this type is not a number type.");
    // The lambda cannot report a payload that was cut short, so the result comes from the stream's
    // state. In that case `value` keeps its old content.
    return !IsWrongFormat();
}

void CBinarySet::ReadNumber(ParamType type, void* value)
{
    if (IsWrongFormat())
        return;
    // Doubles and LongLongs need their exact tag even when strict checking is off; the other types
    // are converted from whatever number was stored.
    if (!IsStrictTypeCheck() && type != ParamType::Double && type != ParamType::LongLong)
        StoreNumber(type, value, [&](auto& number) { return ExtractAnyNumber(number); });
    else if (CheckType(type))
        StoreNumber(type, value, [&](auto& number) { return ExtractOrdered(number); });
}

const uint8_t* CBinarySet::ReadArray(unsigned size, void* destination)
{
    if (size == 0 || IsWrongFormat())
        return nullptr;
    // Tag and payload are checked together before either is consumed, so Take below cannot come up
    // short. The 64-bit sum keeps a size of 0xFFFFFFFF plus the tag from wrapping to 0.
    if (!CheckRead(uint64_t{size} + (IsInsertTypeChecker() ? sizeof(ParamType) : 0))) {
        LogDebug("CBinarySet::ReadArray - can not read by len.");
        return nullptr;
    }
    if (!CheckType(ParamType::Array)) {
        LogDebug("CBinarySet::ReadArray - this is not an array.");
        return nullptr;
    }
    const uint8_t* bytes = Take(size);
    if (destination)
        std::memcpy(destination, bytes, size);
    return bytes;
}

void CBinarySet::ReadText(STRING& text)
{
    const auto length = Read<uint32_t>();
    if (IsWrongFormat())
        return;
    if (length >= m_wrongStringLength) {
        CLogger::Instance()->WriteLog("CBinarySet::operator >> (STRING &data) - over wrongLength. %d >= %d",
                                      static_cast<int>(length), static_cast<int>(m_wrongStringLength));
        SetWrongFormat(true);
        return;
    }
    // Each character takes at least one byte, so a length beyond the remaining data is refused
    // before a string of that size is allocated.
    if (!CheckRead(length))
        return;
    if (!m_ansi)
        return ReadWideText(length, text);

    const uint8_t* bytes = ReadArray(length);
    // The pointer is no sign of failure here: for an empty text it is null, and the text becomes
    // empty.
    if (!IsWrongFormat())
        text = std::string_view(reinterpret_cast<const char*>(bytes), length);
}

void CBinarySet::ReadWideText(unsigned length, STRING& text)
{
    // The 64-bit product matters: 3,000,000,000 characters need 6,000,000,000 bytes, which would
    // wrap in 32 bits.
    const uint8_t* units = CheckType(ParamType::Text) ? Take(uint64_t{length} * kWideCharacterSize) : nullptr;
    if (!units)
        return;
    std::string narrow(length, '\0');
    for (size_t i = 0; i < length; ++i)
        narrow[i] = static_cast<char>(units[i * kWideCharacterSize]);
    text = std::move(narrow);
}

void CBinarySet::ReadNested(CParamSet& nested)
{
    Read<int32_t>(); // The version: there has only ever been one.
    const bool tagged = Read<bool>();
    const bool strict = Read<bool>();
    if (IsWrongFormat())
        return;
    // The nested set takes these flags only after the whole header was read, so a broken header
    // leaves it as it was.
    nested.SetInsertTypeChecker(tagged);
    nested.SetStrictTypeCheck(strict);

    // Nothing in the stream tells which kind of set was written. The type of `nested` selects the
    // layout, so it must be the kind that the writer had.
    if (auto* binary = dynamic_cast<CBinarySet*>(&nested)) {
        const auto size = Read<uint32_t>();
        // The writer puts no tag behind a size of 0, so none is looked for.
        if (const uint8_t* bytes = size != 0 && CheckType(ParamType::NestedSet) ? Take(size) : nullptr)
            binary->SetData(size, bytes);
    } else if (auto* textSet = dynamic_cast<CStringSet*>(&nested); Verify(textSet)) {
        const auto text = Read<STRING>();
        if (!IsWrongFormat())
            *textSet = text;
    }
}

} // namespace zarn
