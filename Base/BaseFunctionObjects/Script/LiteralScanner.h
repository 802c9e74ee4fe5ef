#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// A filter between a chunk's source and the Lua compiler that applies the markers to every quoted literal.
///
/// It runs in step with the compiler: it pulls no more source than the compiler is about to need, and ends a piece
/// after every literal to be recorded. A literal counts as compiled once the compiler asks for what follows it, so
/// those behind a syntax error are never recorded. Everything but a changed literal passes byte for byte.
class CLiteralScanner {
public:
    /// Gives the next block of the chunk, valid until the next call; an empty one ends the chunk.
    using Source = std::function<std::string_view()>;

    CLiteralScanner(Source source, std::string currentPath);

    /// The next piece for the compiler, valid until the next call; empty at the end.
    std::string_view NextPiece();

    /// The files named by the literals compiled so far, in source order.
    const std::vector<std::string>& Records() const { return m_records; }

private:
    struct SLiteral {
        std::string text;
        int lineBreaks = 0;
    };

    bool Pull();
    int Peek(size_t ahead = 0);
    bool Accept(int character);

    bool SkipLongBracket();
    void SkipComment();
    void SkipLineBreak(SLiteral& literal);
    std::optional<SLiteral> ReadLiteral();
    bool ReadEscape(SLiteral& literal);
    bool ReadByteCode(SLiteral& literal, int base, int minDigits, int maxDigits);
    bool ScanLiteral();

    Source m_source;
    std::string m_currentPath;
    std::string m_text; ///< The source pulled so far, with the changed literals already replaced.
    size_t m_position = 0;
    bool m_sourceEnded = false;
    bool m_verbatim = false; ///< The rest is not ours to read: bytecode, or a literal that the compiler will refuse.
    std::optional<std::string> m_pendingRecord;
    std::vector<std::string> m_records;
};

} // namespace zarn
