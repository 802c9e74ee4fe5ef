#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseFramework/Objects/Common.h"

#include <cstdint>

namespace zarn {

/// A member for a timer of which at most one runs, and which ends with its owner. Main thread only.
class CSingleTimer : private CCommon {
public:
    explicit CSingleTimer(CGlobalData* context) : CCommon(context) {}
    CSingleTimer(const CSingleTimer&) = delete;
    CSingleTimer& operator=(const CSingleTimer&) = delete;
    ~CSingleTimer() override { Stop(); }

    bool IsRunning() const { return m_id != 0; }

    /// These do nothing while it runs. A one-shot timer has ended by the time its handler is called.
    void StartOnce(uint32_t delay, HandlerRef handler);
    void StartRepeating(uint32_t interval, HandlerRef handler);
    void Stop();

private:
    void Start(uint32_t interval, bool repeat, HandlerRef handler);

    unsigned m_id = 0;
};

} // namespace zarn
