#include "Base/BaseFunctionObjects/Components/Notifier.h"

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Include/ScopedValue.h"

#include <algorithm>
#include <utility>

namespace zarn {

CNotifier::CNotifier(const CNotifier& source)
    : CCommon(source),
      m_sequences(source.m_sequences),
      m_entries(source.m_entries),
      m_nextSequence(source.m_nextSequence)
{}

CNotifier::~CNotifier()
{
    Verify(!m_notifying);
}

bool CNotifier::RegisterList(HandlerKey key, HandlerRef handler, bool replace, uint32_t delay)
{
    if (!Verify(handler) || (!replace && m_sequences.contains(key)))
        return false;
    if (m_notifying) {
        m_reserved.push_back({key, std::move(handler), replace, delay});
        return true;
    }
    UnregisterList(key);
    m_sequences[key] = m_nextSequence;
    m_entries.emplace(m_nextSequence++, SNotifierData{std::move(handler), delay});
    return true;
}

bool CNotifier::UnregisterList(HandlerKey key)
{
    if (m_notifying) {
        if (!m_sequences.contains(key) && std::ranges::count(m_reserved, key, &SNotifierReservedData::key) == 0)
            return false;
        m_reserved.push_back({.key = key});
        return true;
    }
    const auto sequence = m_sequences.extract(key);
    return sequence && m_entries.extract(sequence.mapped());
}

Result CNotifier::Notify(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!Verify(!m_notifying))
        return RESULT_FAIL;
    const Result result = RunPass(m_entries, sender, message, data);
    ApplyReserved();
    return result;
}

Result CNotifier::NotifyOnce(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (!Verify(!m_notifying))
        return RESULT_FAIL;
    m_sequences.clear();
    const Result result = RunPass(std::exchange(m_entries, {}), sender, message, data);
    ApplyReserved();
    return result;
}

Result CNotifier::RunPass(const Entries& entries, const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CScopedValue notifying(m_notifying, true);
    CTimeManager* time = GetTimeManager();
    Result result = RESULT_NOT_HANDLED;
    for (const auto& [sequence, entry] : entries) {
        if (entry.delay > 0 && time)
            time->SetTimer(entry.delay, 0, entry.handler);
        else
            result = (*entry.handler)(sender, message, data);
    }
    return result;
}

void CNotifier::ApplyReserved()
{
    for (SNotifierReservedData& change : std::exchange(m_reserved, {})) {
        if (change.handler)
            RegisterList(change.key, std::move(change.handler), change.replace, change.delay);
        else
            UnregisterList(change.key);
    }
}

} // namespace zarn
