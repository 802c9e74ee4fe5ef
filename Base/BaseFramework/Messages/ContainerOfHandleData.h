#pragma once

#include "Base/BaseFramework/Messages/HandleData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zarn {

/// One stage of a handler chain: handlers in ascending order value, one to each value.
/// Changes asked for during a pass are made when the outermost pass ends, in the order in which they were asked for.
/// A stage of a shared chain is never changed once built, and keeps no pass: its caller keeps that.
class CContainerOfHandleData {
public:
    /// Turns a key as a shared chain keeps it into the key of one object.
    using KeyResolver = std::function<HandlerKey(HandlerKey)>;

    /// Hands `incoming` to every entry. Answers the last success, else the last answer, else `incoming`.
    /// `receiver` is the map whose chain calls it.
    Result Call(Result incoming, void* receiver, const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// The same, without marking a pass.
    Result CallEntries(Result incoming, void* receiver, const CGeneralID<1000>& sender, int message,
                       CMessageData* data) const;
    /// A pass that began on a shared stage and continues on this copy of it.
    void BeginPass() { ++m_passDepth; }
    void EndPass();

    /// Replaces the handler at the same order value.
    Result RegisterHandler(uint64_t order, CChainHandler handler, HandlerKey key, HandleType type);
    /// RESULT_NOT_HANDLED when the key has no handler.
    Result UnregisterHandler(HandlerKey key);

    /// For a shared stage whose entries keep a sequence rather than order values: puts the handler at `position`,
    /// or in place of the one there when `replace`, and numbers the entries from 0 again.
    void PlaceInSequence(size_t position, bool replace, CChainHandler handler, HandlerKey key, HandleType type);
    /// The entries in sequence, with their order values.
    std::vector<std::pair<uint64_t, const CHandleData*>> GetEntries() const;

    /// A copy for one object, whose keys `resolve` gives; with `keyedByKey` each entry's order value is its key.
    std::unique_ptr<CContainerOfHandleData> Copy(const KeyResolver& resolve, bool keyedByKey) const;

    bool HasHandlers() const { return !m_entries.empty(); }

private:
    struct SChange {
        uint64_t order;
        CChainHandler handler; ///< Empty for a removal.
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
