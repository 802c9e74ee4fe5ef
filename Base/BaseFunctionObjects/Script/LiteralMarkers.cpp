#include "Base/BaseFunctionObjects/Script/LiteralMarkers.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr std::string_view kAutoloadOff = "$(_AUTOLOADOFF_)";
constexpr std::string_view kCurrentPath = "$(_CURPATH_)";
constexpr std::string_view kAutoloadOn = "$(_AUTOLOADON_)";

/// A literal that holds a marker is cut to this length after each replacement.
constexpr size_t kMaxMarkedLength = 298;

/// A path can spell a new marker together with the text around it, and so be inserted for ever.
constexpr int kMaxReplacements = 1000;

/// Calls `replace(position)` where the first `marker` stood, until none is left. False when there was none.
template <typename Replace>
bool ReplaceMarker(std::string& text, std::string_view marker, Replace replace)
{
    int count = 0;
    for (size_t at; count < kMaxReplacements && (at = text.find(marker)) != std::string::npos; ++count) {
        text.erase(at, marker.size());
        replace(at);
        text.resize(std::min(text.size(), kMaxMarkedLength));
    }
    return count > 0;
}

bool RemoveMarker(std::string& text, std::string_view marker)
{
    return ReplaceMarker(text, marker, [](size_t) {});
}

bool InsertCurrentPath(std::string& text, std::string_view path)
{
    return ReplaceMarker(text, kCurrentPath, [&](size_t at) {
        if (!path.empty() && path.find(kCurrentPath) == std::string_view::npos)
            text.insert(at, std::string(path) + '/');
        else if (text[at] == '/' || text[at] == '\\')
            text.erase(at, 1);
    });
}

bool NamesScriptFile(std::string_view text)
{
    return text.ends_with(".lua") && text != ".lua" && !text.ends_with("*.lua");
}

} // namespace

SProcessedLiteral ProcessLiteral(std::string_view literal, std::string_view currentPath)
{
    std::string text(literal.substr(0, literal.find('\0')));
    const bool excluded = RemoveMarker(text, kAutoloadOff);
    const bool relative = InsertCurrentPath(text, currentPath);
    const bool forced = RemoveMarker(text, kAutoloadOn);

    SProcessedLiteral result;
    if (forced || (!excluded && NamesScriptFile(text)))
        result.record = text;
    if (excluded || relative || forced)
        result.value = std::move(text);
    return result;
}

} // namespace zarn
