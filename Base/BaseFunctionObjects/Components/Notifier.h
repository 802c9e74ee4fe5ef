#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zarn {

/// Handlers under keys, all called in the order of their registration when something happens. Main thread only.
/// Changes asked for during a pass are made when it ends. A notifier must outlive its own pass.
class CNotifier : public CCommon {
public:
    explicit CNotifier(CGlobalData* context) : CCommon(context) {}
    /// Shares the handlers, under the same keys.
    CNotifier(const CNotifier& source);
    CNotifier& operator=(const CNotifier&) = delete;
    ~CNotifier() override;

    /// False when the key is taken and not to be replaced; a replaced key moves to the end. A handler with a delay
    /// is not given the notification, but MSG_TIMER so many milliseconds after it.
    bool RegisterList(HandlerKey key, HandlerRef handler, bool replace = false, uint32_t delay = 0);
    bool UnregisterList(HandlerKey key);

    /// The answer of the last handler called, or RESULT_NOT_HANDLED. RESULT_FAIL from within a pass.
    Result Notify(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// The same, and the handlers are dropped. Their keys are free during the pass, and what registers then stays.
    Result NotifyOnce(const CGeneralID<1000>& sender, int message, CMessageData* data);

    bool IsNotifying() const { return m_notifying; }
    bool HasHandlers() const { return !m_entries.empty(); }

private:
    struct SNotifierData {
        HandlerRef handler;
        uint32_t delay;
    };
    struct SNotifierReservedData {
        HandlerKey key;
        HandlerRef handler; ///< Null for a removal.
        bool replace;
        uint32_t delay;
    };
    using Sequence = uint64_t;
    using Entries = std::map<Sequence, SNotifierData>;

    Result RunPass(const Entries& entries, const CGeneralID<1000>& sender, int message, CMessageData* data);
    void ApplyReserved();

    std::map<HandlerKey, Sequence> m_sequences;
    Entries m_entries;
    std::vector<SNotifierReservedData> m_reserved;
    Sequence m_nextSequence = 0;
    bool m_notifying = false;
};

} // namespace zarn
