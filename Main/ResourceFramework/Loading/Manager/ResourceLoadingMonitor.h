#pragma once

#include <atomic>

namespace zarn {

class CResourceObject;

/// The progress of a read. Owned by a resource; the reader counts, and the main thread may look meanwhile.
class CResourceLoadingMonitor {
public:
    /// While `watched` has a monitor of its own, this one reports that one's progress.
    explicit CResourceLoadingMonitor(const CResourceObject* watched = nullptr) : m_watched(watched) {}

    int GetLoadingStep() const { return Innermost().m_step; }
    int GetLoadingFullStep() const { return Innermost().m_fullStep; }

    void AddLoadingStep() { ++m_step; }
    void ResetLoadingStep() { m_step = 0; }
    void SetLoadingFullStep(int count) { m_fullStep = count; }

private:
    const CResourceLoadingMonitor& Innermost() const;

    const CResourceObject* m_watched;
    std::atomic<int> m_step = 0;
    std::atomic<int> m_fullStep = 0;
};

} // namespace zarn
