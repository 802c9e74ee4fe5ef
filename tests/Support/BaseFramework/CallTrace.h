#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"

#include <string>
#include <utility>

namespace zarn {

/// The order in which things happened, as words between blanks.
class CCallTrace {
public:
    void Add(const std::string& word) { m_text += m_text.empty() ? word : " " + word; }

    /// A handler that adds `word` and gives `answer`.
    HandlerRef Handler(std::string word, Result answer = RESULT_OK)
    {
        return MakeHandler([this, word, answer] {
            Add(word);
            return answer;
        });
    }

    /// What happened since the last Take.
    std::string Take() { return std::exchange(m_text, {}); }

private:
    std::string m_text;
};

} // namespace zarn
