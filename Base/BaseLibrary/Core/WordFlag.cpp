#include "Include/WordFlag.h"

namespace zarn {

void CFlag<STRING>::SetFlag(const STRING& words, bool onlyIfClear)
{
    std::map<STRING, int> units;
    Split(words, units);
    bool counted = false;
    for (const auto& [word, one] : units) {
        if (onlyIfClear && m_counts.contains(word))
            continue;
        ++m_counts[word];
        m_words |= word;
        counted = true;
    }
    if (counted)
        FlagChanged(words, true);
}

void CFlag<STRING>::ResetFlag(const STRING& words, bool force)
{
    std::map<STRING, int> units;
    Split(words, units);
    for (const auto& [word, one] : units) {
        const auto entry = m_counts.find(word);
        if (entry != m_counts.end() && (force || --entry->second == 0)) {
            m_counts.erase(entry);
            m_words &= word;
        }
    }
    FlagChanged(words, false);
}

void CFlag<STRING>::Split(const STRING& words, std::map<STRING, int>& units)
{
    for (const std::string_view word : SplitText(words, ' '))
        units[word] = 1;
}

} // namespace zarn
