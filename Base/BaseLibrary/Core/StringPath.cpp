#include "Base/BaseLibrary/Core/String.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr size_t kNowhere = std::string_view::npos;
constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kSchemes[] = {"http://", "https://"};

/// The text without its double quotes.
STRING Unquoted(STRING text, bool lower)
{
    text.Replace("\"", "");
    if (lower)
        text.ToLower();
    return text;
}

/// The text before `position`; nothing when that is nowhere.
std::string_view Before(std::string_view text, size_t position)
{
    return text.substr(0, position == kNowhere ? 0 : position);
}

struct SAddress {
    std::string_view scheme;
    std::string_view domain;
    std::string_view rest; ///< What follows the '/' after the domain.
};

/// All empty unless the text is an http or https address with a domain.
SAddress SplitAddress(std::string_view text)
{
    for (const std::string_view scheme : kSchemes) {
        if (!EqualsIgnoringCase(text.substr(0, scheme.size()), scheme))
            continue;
        const std::string_view tail = text.substr(scheme.size());
        const std::string_view domain = tail.substr(0, tail.find('/'));
        if (!domain.empty())
            return {scheme, domain, tail.substr(std::min(domain.size() + 1, tail.size()))};
    }
    return {};
}

bool IsSchemeSegment(std::string_view segment)
{
    return EqualsIgnoringCase(segment, "http:") || EqualsIgnoringCase(segment, "https:");
}

std::vector<std::string_view> ResolveDots(std::string_view folder)
{
    constexpr size_t kSchemeAndHost = 2;
    std::vector<std::string_view> kept;
    for (const std::string_view segment : SplitText(folder, '/')) {
        if (segment == "..") {
            const size_t fixed = !kept.empty() && IsSchemeSegment(kept.front()) ? kSchemeAndHost : 0;
            if (kept.size() > fixed)
                kept.pop_back();
        } else if (segment != ".") {
            kept.push_back(segment);
        }
    }
    return kept;
}

} // namespace

bool STRING::HasAbsolutePath(bool slashIsAbsolute) const
{
    return (slashIsAbsolute && StartsWith("/")) || Contains(":");
}

STRING STRING::GetPath(bool lower) const
{
    const STRING path = Unquoted(*this, lower);
    return Before(path, path.View().find_last_of(kSeparators));
}

STRING STRING::GetFileName(bool lower) const
{
    const size_t separator = View().find_last_of(kSeparators);
    return Unquoted(View().substr(separator == kNowhere ? 0 : separator + 1), lower);
}

STRING STRING::GetFileNameOnly(bool lower) const
{
    const STRING name = GetFileName(lower);
    return name.View().substr(0, name.View().rfind('.'));
}

STRING STRING::GetExtension(bool lower) const
{
    const STRING name = GetFileName(lower);
    const size_t dot = name.View().rfind('.');
    return dot == kNowhere ? std::string_view() : name.View().substr(dot + 1);
}

STRING STRING::ConvertExtension(const STRING& extension) const
{
    // A file in the root has an empty folder too, so it is the separator that tells.
    const bool hasFolder = View().find_first_of(kSeparators) != kNowhere;
    return (hasFolder ? GetPath() + '/' : STRING()) + GetFileNameOnly() + '.' + extension;
}

STRING STRING::GetDomain(bool lower, STRING* scheme) const
{
    const STRING text = Unquoted(*this, lower);
    const SAddress address = SplitAddress(text);
    if (scheme && !address.domain.empty())
        *scheme = address.scheme;
    return address.domain;
}

STRING STRING::GetSubPath(bool lower) const
{
    const STRING text = Unquoted(*this, lower);
    const std::string_view rest = SplitAddress(text).rest;
    return Before(rest, rest.rfind('/'));
}

STRING STRING::ArrangePath() const
{
    STRING path = Unquoted(*this, false);
    path.Replace('\\', '/');
    const std::vector<std::string_view> segments = ResolveDots(Before(path, path.View().rfind('/')));

    STRING arranged = path.StartsWith("/") ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i) {
        arranged += segments[i];
        arranged += i == 0 && IsSchemeSegment(segments[i]) ? "//" : "/";
    }
    return std::move(arranged) + GetFileName();
}

STRING JoinPath(const STRING& folder, const STRING& name)
{
    return STRING(folder).AppendStringAtLastIfNot("/") + name;
}

} // namespace zarn
