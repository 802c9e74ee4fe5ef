#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/EnumFlag.h"
#include "Include/GeneralID.h"
#include "Include/ParamType.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zarn {

/// A stream of typed values, in which everything is saved and sent: written with <<, read back in order with >>.
/// A read that fails leaves its target alone and puts the stream into the wrong-format state, in which every later
/// read does nothing; so a loader reads a whole record and then asks IsWrongFormat once. One thread at a time.
class CParamSet {
public:
    virtual ~CParamSet() = default;

    template <ParamNumber T>
    CParamSet& operator<<(T value)
    {
        WriteNumber(PARAM_TYPE_TAGS<T>, &value);
        return *this;
    }

    template <ParamNumber T>
    CParamSet& operator>>(T& value)
    {
        ReadNumber(PARAM_TYPE_TAGS<T>, &value);
        return *this;
    }

    CParamSet& operator<<(const STRING& text);
    CParamSet& operator<<(const char* text);
    CParamSet& operator<<(const wchar_t* text);
    CParamSet& operator>>(STRING& text);
    CParamSet& operator>>(AsULong value);

    /// A whole stream as one value. Only a binary stream can hold one.
    CParamSet& operator<<(const CParamSet* nested);
    CParamSet& operator>>(CParamSet* nested);

    /// Its width depends on the processor, so a size_t must not reach a format: use ULong or uint32_t.
    CParamSet& operator<<(unsigned long) = delete;
    CParamSet& operator>>(unsigned long&) = delete;

    /// The next value, or `fallback` when the read fails.
    template <class T>
    T Read(T fallback = T())
    {
        *this >> fallback;
        return fallback;
    }

    /// Addresses, for command streams that never leave the process. A failed read gives null.
    CParamSet& WritePointer(const void* pointer);
    template <class T>
    T* ReadPointer()
    {
        return reinterpret_cast<T*>(static_cast<uintptr_t>(Read<int64_t>()));
    }

    /// The version text at the head of a property section. Saving writes `version` and answers an empty text;
    /// loading answers the stored one, or an empty text when the read fails.
    STRING LoadSaveFormatVersion(bool load, const STRING& version = {});

    /// Headings for a human reader. Only a text dump holds them; other streams do nothing.
    virtual void WriteTag(const STRING& /*tag*/) {}
    virtual void ReadTag(STRING& /*tag*/) {}

    /// The serialised content, valid until the stream changes. `wide` asks a text stream for wide text.
    virtual const uint8_t* GetDataAndSizeInByte(unsigned& size, bool wide = false) const = 0;
    /// The same content, to be read from its start.
    virtual std::unique_ptr<CParamSet> Clone() const = 0;
    /// Empties the stream and leaves the wrong-format state.
    virtual void Reset() = 0;
    /// Reads from the start again. The wrong-format state stays.
    virtual void Rewind() = 0;
    /// The least number of bytes by which the stream grows, where it has such a step.
    virtual void SetPoolSize(unsigned /*bytes*/) {}

    /// The bytes not yet read.
    virtual size_t GetRemainingSize() const = 0;
    bool IsAllRead() const { return GetRemainingSize() == 0; }

    /// True when `size` bytes remain; otherwise a failed check and the wrong-format state.
    bool CheckRead(uint64_t size) { return Require(size <= GetRemainingSize()); }
    /// Call this before allocating from a count that was read. True when the stream is sound and could still hold
    /// `count` items of at least `itemSize` bytes; otherwise the stream is left in the wrong-format state.
    bool CheckCount(int64_t count, size_t itemSize = 1);

    /// Whether each value is preceded by its type's tag.
    void SetInsertTypeChecker(bool tagged) { m_tagged = tagged; }
    bool IsInsertTypeChecker() const { return m_tagged; }
    /// When off, a tagged binary stream converts whatever number it holds to the type asked for.
    void SetStrictTypeCheck(bool strict) { m_strict = strict; }
    bool IsStrictTypeCheck() const { return m_strict; }
    void SetWrongFormat(bool wrong) { m_wrongFormat = wrong; }
    bool IsWrongFormat() const { return m_wrongFormat; }

protected:
    explicit CParamSet(bool tagged = true) : m_tagged(tagged) {}
    /// Copies take the two type flags, never the wrong-format state.
    CParamSet(const CParamSet& other) : m_tagged(other.m_tagged), m_strict(other.m_strict) {}
    CParamSet& operator=(const CParamSet& other);

    /// `value` points to the C++ type that `type` stands for.
    virtual void WriteNumber(ParamType type, const void* value) = 0;
    virtual void ReadNumber(ParamType type, void* value) = 0;
    virtual void WriteText(const STRING& text) = 0;
    virtual void ReadText(STRING& text) = 0;
    virtual void WriteNested(const CParamSet& nested) = 0;
    virtual void ReadNested(CParamSet& nested) = 0;

    /// Verify, which also enters the wrong-format state when the condition is false.
    bool Require(bool condition, int line = __builtin_LINE(), const char* file = __builtin_FILE())
    {
        if (!condition) [[unlikely]]
            m_wrongFormat = true;
        return Verify(condition, line, file);
    }

private:
    bool m_tagged = true;
    bool m_strict = true;
    bool m_wrongFormat = false;
};

template <int FirstID>
CParamSet& operator<<(CParamSet& set, const CGeneralID<FirstID>& id)
{
    return set << id.ID << id.ContextID;
}

template <int FirstID>
CParamSet& operator>>(CParamSet& set, CGeneralID<FirstID>& id)
{
    return set >> id.ID >> id.ContextID;
}

template <class E, uint32_t ValueMask>
CParamSet& operator<<(CParamSet& set, const CEnumFlag<E, ValueMask>& flags)
{
    return set << static_cast<int32_t>(flags.GetWord());
}

template <class E, uint32_t ValueMask>
CParamSet& operator>>(CParamSet& set, CEnumFlag<E, ValueMask>& flags)
{
    flags = static_cast<uint32_t>(set.Read(static_cast<int32_t>(flags.GetWord())));
    return set;
}

} // namespace zarn
