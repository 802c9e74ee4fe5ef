/*
 * Packs a text input into a binary set and reads it back in the same order: form tag, kind as one
 * byte, text.
 */
#include "Main/GraphicFramework/GUI/Input/TextInput.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"

namespace zarn {

namespace {

constexpr const char* kForm = "MSG_CHAR_COMPOSITION-1";

} // namespace

CBinarySet STextInput::Write() const
{
    CBinarySet set;
    set << kForm << static_cast<uint8_t>(kind) << text;
    return set;
}

std::optional<STextInput> STextInput::Read(const CWindowMessageData& input)
{
    if (!input.extra)
        return std::nullopt;
    // A copy, since the same payload goes on to other receivers.
    CBinarySet set = *input.extra;
    set.Rewind();
    Verify(set.Read<STRING>() == kForm);

    // Braced initializers are evaluated left to right, so the kind is read before the text, as
    // written.
    STextInput result{static_cast<Kind>(set.Read<uint8_t>()), set.Read<STRING>()};
    if (set.IsWrongFormat())
        return std::nullopt;
    return result;
}

} // namespace zarn
