/*
 * Cuts a navigation text at blanks with an untagged CStringSet, then builds the page, the argument
 * and the log text from the resulting words.
 */
#include "Base/BaseLibrary/Streams/NavigationText.h"

#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Streams/StringSet.h"

#include <string>

namespace zarn {

std::vector<STRING> SplitNavigation(const STRING& text)
{
    CStringSet reader(text, false);
    reader.SetDelimiter(' ');
    std::vector<STRING> words;
    // Quoted reading makes two words of `"a b" c`, the first still in its quotes. An empty text
    // gives no words.
    for (STRING word; reader.Extract(word, true);)
        words.push_back(word);
    return words;
}

STRING PageOf(const std::vector<STRING>& words)
{
    STRING page = words.empty() ? STRING() : words.front();
    page.Replace("\"", "");
    return page;
}

STRING ArgumentOf(const std::vector<STRING>& words)
{
    STRING argument;
    for (size_t index = 1; index < words.size(); ++index)
        argument += (index > 1 ? " " : "") + words[index];
    // A run of blanks between two words comes back as one.
    return argument;
}

STRING MaskNavigation(const STRING& text)
{
    const std::vector<STRING> words = SplitNavigation(text);
    STRING shown = MaskAddress(PageOf(words));
    if (words.size() > 1)
        shown += ", argument of " + std::to_string(ArgumentOf(words).size()) + " bytes";
    return shown;
}

} // namespace zarn
