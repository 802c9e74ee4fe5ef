#pragma once

#include "Include/ParamSet.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace zarn {

/// The binary stream: values one after another, little-endian, each behind its tag when tags are on.
/// The format is described in docs/formats/streams.md.
class CBinarySet : public CParamSet {
public:
    CBinarySet() = default;
    /// `swap` stores 16- and 32-bit integers big-endian; `ansi` off stores text with two bytes to a character.
    CBinarySet(bool tagged, bool swap, bool ansi);
    /// Over a copy of the bytes.
    CBinarySet(std::span<const uint8_t> bytes, bool tagged, bool swap, bool ansi);
    CBinarySet(unsigned size, const uint8_t* bytes, bool tagged, bool swap, bool ansi);

    /// A copy reads from the start; an assignment takes the read position too.
    CBinarySet(const CBinarySet& other);
    CBinarySet& operator=(const CBinarySet& other);

    /// Replaces the content, to be read from its start.
    void SetData(unsigned size, const uint8_t* bytes);
    void SetData(std::vector<uint8_t> bytes);

    /// The whole content, valid until the stream changes.
    std::span<const uint8_t> GetBytes() const { return m_bytes; }
    size_t GetReadPosition() const { return m_readPosition; }

    /// Raw bytes as one value, behind their count when `withCount`. Cannot fail.
    bool WriteArray(unsigned size, const void* bytes, bool withCount);
    /// Answers the bytes' place inside the stream, and copies them when there is a `destination`.
    /// Null when the read fails or `size` is 0.
    const uint8_t* ReadArray(unsigned size, void* destination = nullptr);

    /// Reads a bare payload: no tag, no byte swap.
    template <ParamNumber T>
    bool Extract(T& value);

    /// Turn an integer read with Extract into the processor's byte order, or one about to be stored raw into the
    /// stream's: with swap on its bytes reverse, otherwise it stays. Each is its own inverse.
    void SwapINT16(int16_t& value) const;
    void SwapUINT16(uint16_t& value) const;
    void SwapINT32(int32_t& value) const;
    void SwapUINT32(uint32_t& value) const;
    void SwapDWORD(ULong& value) const;

    /// Makes room for `size` more bytes.
    bool Resize(unsigned size);
    /// True when `size` more bytes fit without growing; otherwise a failed check.
    bool CheckWrite(unsigned size) const;
    /// Consumes the next tag, when tags are on, and requires it to be `type`.
    bool CheckType(ParamType type);

    /// A stored text of this length or more is refused.
    void SetWrongStringLength(unsigned length) { m_wrongStringLength = length; }

    /// Compares the content alone.
    bool operator==(const CBinarySet& other) const { return m_bytes == other.m_bytes; }

    const uint8_t* GetDataAndSizeInByte(unsigned& size, bool wide = false) const override;
    std::unique_ptr<CParamSet> Clone() const override;
    void Reset() override;
    void Rewind() final { m_readPosition = 0; }
    void SetPoolSize(unsigned bytes) final { m_growthStep = bytes; }
    size_t GetRemainingSize() const final { return m_bytes.size() - m_readPosition; }

protected:
    void WriteNumber(ParamType type, const void* value) final;
    void ReadNumber(ParamType type, void* value) final;
    void WriteText(const STRING& text) final;
    void ReadText(STRING& text) final;
    void WriteNested(const CParamSet& nested) final;
    void ReadNested(CParamSet& nested) final;

    /// Replaces four bytes that were written before, in the stream's byte order.
    void Overwrite(size_t position, uint32_t value);

private:
    static constexpr unsigned kDefaultGrowthStep = 128;

    void Grow(size_t size);
    void Append(const void* bytes, size_t size);
    void AppendType(ParamType type);
    ParamType TakeType();
    const uint8_t* Take(uint64_t size);

    template <class T>
    T InStreamOrder(T value) const;
    template <class T>
    bool ExtractOrdered(T& value);
    template <class T>
    bool ExtractAnyNumber(T& value);

    void ReadWideText(unsigned length, STRING& text);

    std::vector<uint8_t> m_bytes;
    size_t m_readPosition = 0;
    unsigned m_growthStep = kDefaultGrowthStep;
    unsigned m_wrongStringLength = UINT32_MAX;
    bool m_swap = false;
    bool m_ansi = true;
};

template <ParamNumber T>
bool CBinarySet::Extract(T& value)
{
    if (IsWrongFormat() || !Require(sizeof(T) <= GetRemainingSize()))
        return false;
    if constexpr (std::same_as<T, bool>)
        value = m_bytes[m_readPosition] != 0;
    else
        std::memcpy(&value, &m_bytes[m_readPosition], sizeof(T));
    m_readPosition += sizeof(T);
    return true;
}

} // namespace zarn
