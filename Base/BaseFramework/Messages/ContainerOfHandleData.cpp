#include "Base/BaseFramework/Messages/ContainerOfHandleData.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zarn {

class CContainerOfHandleData::CPass {
public:
    explicit CPass(CContainerOfHandleData& stage) : m_stage(stage) { m_stage.BeginPass(); }
    ~CPass() { m_stage.EndPass(); }

private:
    CContainerOfHandleData& m_stage;
};

void CContainerOfHandleData::EndPass()
{
    if (--m_passDepth == 0 && !m_changes.empty())
        ApplyChanges();
}

Result CContainerOfHandleData::Call(Result incoming, void* receiver, const CGeneralID<1000>& sender, int message,
                                    CMessageData* data)
{
    const CPass pass(*this);
    return CallEntries(incoming, receiver, sender, message, data);
}

Result CContainerOfHandleData::CallEntries(Result incoming, void* receiver, const CGeneralID<1000>& sender, int message,
                                           CMessageData* data) const
{
    std::optional<Result> best;
    for (const auto& [order, entry] : m_entries) {
        const Result answer = entry.Call(incoming, receiver, sender, message, data);
        if (!best || IsFailed(*best) || IsSucceeded(answer))
            best = answer;
    }
    return best.value_or(incoming);
}

Result CContainerOfHandleData::RegisterHandler(uint64_t order, CChainHandler handler, HandlerKey key, HandleType type)
{
    if (!Verify(handler))
        return RESULT_FAIL;
    if (m_passDepth > 0) {
        m_changes.push_back({order, std::move(handler), key, type});
        return RESULT_OK;
    }
    // The handler that is replaced goes last: its destructor may change this stage.
    auto replaced = m_entries.extract(order);
    m_entries.emplace(order, CHandleData(std::move(handler), key, type));
    return RESULT_OK;
}

Result CContainerOfHandleData::UnregisterHandler(HandlerKey key)
{
    const auto hasKey = [key](const auto& entry) { return entry.second.IsSameKey(key); };
    if (m_passDepth == 0) {
        // Out of the map before they go, since the destructor of a handler may change this stage.
        std::vector<decltype(m_entries)::node_type> removed;
        for (auto next = m_entries.begin(); next != m_entries.end();) {
            const auto current = next++;
            if (hasKey(*current))
                removed.push_back(m_entries.extract(current));
        }
        return removed.empty() ? RESULT_NOT_HANDLED : RESULT_OK;
    }

    if (std::ranges::none_of(m_entries, hasKey) && std::ranges::count(m_changes, key, &SChange::key) == 0)
        return RESULT_NOT_HANDLED;
    m_changes.push_back({.key = key});
    return RESULT_OK;
}

void CContainerOfHandleData::ApplyChanges()
{
    for (SChange& change : std::exchange(m_changes, {})) {
        if (change.handler)
            RegisterHandler(change.order, std::move(change.handler), change.key, change.type);
        else
            UnregisterHandler(change.key);
    }
}

void CContainerOfHandleData::PlaceInSequence(size_t position, bool replace, CChainHandler handler, HandlerKey key,
                                             HandleType type)
{
    std::vector<CHandleData> entries;
    for (auto& [order, entry] : m_entries)
        entries.push_back(std::move(entry));
    m_entries.clear();
    const CHandleData placed(std::move(handler), key, type);
    if (replace && position < entries.size())
        entries[position] = placed;
    else
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(position, entries.size())), placed);
    uint64_t order = 0;
    for (CHandleData& entry : entries)
        m_entries.emplace(order++, std::move(entry));
}

std::vector<std::pair<uint64_t, const CHandleData*>> CContainerOfHandleData::GetEntries() const
{
    std::vector<std::pair<uint64_t, const CHandleData*>> entries;
    for (const auto& [order, entry] : m_entries)
        entries.emplace_back(order, &entry);
    return entries;
}

std::unique_ptr<CContainerOfHandleData> CContainerOfHandleData::Copy(const KeyResolver& resolve, bool keyedByKey) const
{
    auto copy = std::make_unique<CContainerOfHandleData>();
    for (const auto& [order, entry] : m_entries) {
        const HandlerKey key = resolve(entry.GetKey());
        copy->m_entries.emplace(keyedByKey ? key : order, CHandleData(entry.GetHandler(), key, entry.GetType()));
    }
    return copy;
}

} // namespace zarn
