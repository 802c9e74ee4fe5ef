#pragma once

#include "Include/ParamSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zarn {

/// The text stream: each value as text, followed by a delimiter. Without tags it splits any text into tokens;
/// a run of delimiters counts as one, so an empty text cannot be read back.
class CStringSet : public CParamSet {
public:
    CStringSet() = default;
    /// A template, so that a literal is never taken for the flag.
    explicit CStringSet(std::same_as<bool> auto tagged) : CParamSet(tagged) {}
    CStringSet(const STRING& text, bool tagged);

    /// A copy reads from the start.
    CStringSet(const CStringSet& other);
    CStringSet& operator=(const CStringSet&) = default;
    /// Replaces the text, to be read from its start.
    CStringSet& operator=(const STRING& text);

    const STRING& GetText() const { return m_text; }
    void SetDelimiter(char delimiter) { m_delimiter = delimiter; }

    /// Appends a token, behind its tag when tags are on.
    void Insert(const STRING& token, ParamType type);
    /// Reads the next token. With `quoted`, one that holds a double quote runs from that quote to the closing one,
    /// both included. When only delimiters remain: false, the wrong-format state, and everything counts as read.
    bool Extract(STRING& token, bool quoted);
    /// Consumes the next token, when tags are on, and requires it to be the tag of `type`.
    bool CheckType(ParamType type);

    /// The size counts the text's terminating NUL.
    const uint8_t* GetDataAndSizeInByte(unsigned& size, bool wide = false) const override;
    std::unique_ptr<CParamSet> Clone() const override;
    void Reset() override;
    void Rewind() final { m_readPosition = 0; }
    size_t GetRemainingSize() const final { return m_text.size() - m_readPosition; }

protected:
    void WriteNumber(ParamType type, const void* value) override;
    void ReadNumber(ParamType type, void* value) override;
    void WriteText(const STRING& text) override;
    void ReadText(STRING& text) override;
    void WriteNested(const CParamSet& nested) final;
    void ReadNested(CParamSet& nested) final;

    static STRING FormatNumber(ParamType type, const void* value);
    void Append(std::string_view text) { m_text += text; }

private:
    bool ReadToken(ParamType type, STRING& token);

    STRING m_text;
    size_t m_readPosition = 0;
    char m_delimiter = '\x01';
};

} // namespace zarn
