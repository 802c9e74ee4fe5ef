#pragma once

#include "Base/BaseFramework/Messages/MemberFunctionHandler.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Include/Result.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace zarn {

/// A pool of workers, which are `CLoadingThread`s, and the queue of the items that wait for them. Main thread only.
/// While there is work, a timer hands each idle worker one item per tick and completes the items that are finished.
template <class Worker>
class CLoadingThreadManager {
public:
    using Item = typename Worker::Item;

    static constexpr uint32_t kCheckInterval = 100;

    /// The threads start at the first check.
    CLoadingThreadManager(CGlobalData* context, int workerCount) : m_context(context)
    {
        for (int i = 0; i < workerCount; ++i)
            m_workers.push_back(std::make_shared<Worker>(context));
    }

    CLoadingThreadManager(const CLoadingThreadManager&) = delete;
    CLoadingThreadManager& operator=(const CLoadingThreadManager&) = delete;

    /// Items that are not completed by now never are.
    virtual ~CLoadingThreadManager() { Uninitialize(); }

    bool HasWorkers() const { return !m_workers.empty(); }
    bool IsCheckTimerRunning() const { return m_checkTimer != 0; }

    /// Queues an item and sees to it that the timer runs.
    void AddRequest(Item item)
    {
        m_requests.push_back(std::move(item));
        SetCheckThreadTimer(true);
    }

    void SetCheckThreadTimer(bool on)
    {
        CTimeManager* timers = GetTimers();
        if (!Verify(timers) || on == IsCheckTimerRunning())
            return;
        if (on)
            m_checkTimer =
                timers->SetTimer(kCheckInterval, TIMER_REPEAT, MakeHandler(this, &CLoadingThreadManager::CheckThread));
        else
            timers->ResetTimer(m_checkTimer);
    }

    /// One tick.
    Result CheckThread()
    {
        if (!Verify(HasWorkers())) {
            LogDebug("CLoadingThreadManager<T>::CheckThread - threadVector.size() > 0");
            return RESULT_NOT_HANDLED;
        }

        std::vector<Item> results;
        unsigned totalLoad = 0;
        for (const auto& worker : m_workers) {
            unsigned load = 0;
            worker->Start();
            worker->TransactionOneIfNotBusy(m_requests, results, load);
            totalLoad += load;
        }

        // First, because a completion may queue and hand out new work, which starts the timer again.
        if (totalLoad == 0 && m_requests.empty())
            SetCheckThreadTimer(false);
        for (Item& item : results)
            CompleteOneObject(item);
        return RESULT_OK;
    }

    /// Stops the timer and ends the workers, whose time-outs run side by side.
    void Uninitialize()
    {
        if (IsCheckTimerRunning() && GetTimers())
            SetCheckThreadTimer(false);
        for (const auto& worker : m_workers)
            worker->RequestEnd();
        for (const auto& worker : m_workers)
            worker->End();
        m_workers.clear();
    }

protected:
    virtual void CompleteOneObject(Item& item) = 0;

    /// The items that no worker has been given yet, oldest first.
    std::deque<Item>& GetRequests() { return m_requests; }

private:
    CTimeManager* GetTimers() const { return m_context ? m_context->GetTimeManager() : nullptr; }

    CGlobalData* m_context;
    std::deque<Item> m_requests;
    std::vector<std::shared_ptr<Worker>> m_workers;
    unsigned m_checkTimer = 0;
};

} // namespace zarn
