#pragma once

#include "Base/BaseFramework/Messages/HandleData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zarn {

/// One stage of a handler chain: handlers in ascending order value, one to each value.
/// Changes asked for during a pass are made when the outermost pass ends, in the order in which they were asked for.
class CContainerOfHandleData {
public:
    /// Hands `incoming` to every entry. Answers the last success, else the last answer, else `incoming`.
    Result Call(Result incoming, const CGeneralID<1000>& sender, int message, CMessageData* data);

    /// Replaces the handler at the same order value.
    Result RegisterHandler(uint64_t order, HandlerRef handler, HandlerKey key, HandleType type);
    /// RESULT_NOT_HANDLED when the key has no handler.
    Result UnregisterHandler(HandlerKey key);

    bool HasHandlers() const { return !m_entries.empty(); }

private:
    struct SChange {
        uint64_t order;
        HandlerRef handler; ///< Null for a removal.
        HandlerKey key;
        HandleType type;
    };
    class CPass;

    void ApplyChanges();

    std::map<uint64_t, CHandleData> m_entries;
    std::vector<SChange> m_changes;
    int m_passDepth = 0;
};

} // namespace zarn
