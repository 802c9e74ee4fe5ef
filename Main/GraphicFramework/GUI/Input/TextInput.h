#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <optional>

namespace zarn {

class CBinarySet;
class CWindowMessageData;

/// What MSG_IME_CHAR carries in the extra data of its payload.
struct STextInput {
    enum class Kind : uint8_t {
        Composing = 0,      ///< A provisional text at the caret. No host message makes it.
        Character = 1,      ///< One typed byte.
        Composition = 2,    ///< All that the input method has composed so far.
        EndComposition = 3, ///< Without text.
    };

    Kind kind = Kind::Character;
    STRING text;

    CBinarySet Write() const;
    /// Nothing when the payload holds no text input.
    static std::optional<STextInput> Read(const CWindowMessageData& input);
};

} // namespace zarn
