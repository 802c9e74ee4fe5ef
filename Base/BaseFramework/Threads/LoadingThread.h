#pragma once

#include "Base/BaseFramework/Threads/BaseThread.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Include/Result.h"

#include <deque>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

namespace zarn {

/// A worker of a `CLoadingThreadManager`. Each pass works on all the items that it holds, and an item stays until it
/// is finished. Items are only ever moved: they may hold references whose counts are not atomic.
template <class T>
class CLoadingThread : public CBaseThread {
    static_assert(std::is_nothrow_move_constructible_v<T>, "a growing vector would copy the items");

public:
    using Item = T;

    using CBaseThread::CBaseThread;

    /// Unless the worker is in the middle of a pass: collects its finished items and hands it the first request.
    /// `load` becomes the number of items that it has yet to finish.
    Result TransactionOneIfNotBusy(std::deque<T>& requests, std::vector<T>& results, unsigned& load)
    {
        if (!Verify(!IsEndRequested()))
            return RESULT_FAIL;

        CBaseThreadLockGuard guard(this);
        load = CountItems();
        if (m_working.size() > m_unfinishedCount)
            return RESULT_FAIL;

        MoveAll(m_finished, results);
        if (!requests.empty()) {
            m_requests.push_back(std::move(requests.front()));
            requests.pop_front();
            load = CountItems();
            SetIdleEvent(true);
        }
        return RESULT_OK;
    }

protected:
    /// On the worker, without the lock.
    virtual void DoThreadOneObject(T& item) = 0;

    /// On the worker, under the lock: whether the item is finished.
    virtual bool CheckEndObject(T& item) = 0;

    /// On the main thread, for each item of a worker that outlasts `End`. The item will be destroyed on the worker, so
    /// this releases what only the main thread may. `DoThreadOneObject` may be running on the same item.
    virtual void AbandonOneObject(T& /*item*/) {}

    /// The items that are not finished yet. Needs the lock.
    unsigned CountItems() const { return unsigned(m_requests.size() + m_working.size()); }

    void StartDoThread() override
    {
        MoveAll(m_requests, m_working);
        m_unfinishedCount = 0;
    }

    void DoThreadBody() override
    {
        for (T& item : m_working) {
            try {
                DoThreadOneObject(item);
            } catch (const std::exception&) {
                Verify(false);
            }
        }
    }

    bool EndDoThread() override
    {
        std::vector<T> unfinished;
        for (T& item : m_working)
            (CheckEndObject(item) ? m_finished : unfinished).push_back(std::move(item));
        m_working = std::move(unfinished);
        m_unfinishedCount = m_working.size();
        return CountItems() == 0;
    }

    void Abandon() final
    {
        m_finished.clear();
        for (auto* items : {&m_requests, &m_working}) {
            for (T& item : *items)
                AbandonOneObject(item);
        }
    }

private:
    static void MoveAll(std::vector<T>& from, std::vector<T>& to)
    {
        for (T& item : from)
            to.push_back(std::move(item));
        from.clear();
    }

    // The lists change only under the data lock; the items of `m_working` are the worker's alone.
    std::vector<T> m_requests;
    std::vector<T> m_working;
    std::vector<T> m_finished;
    size_t m_unfinishedCount = 0; ///< Left by the last pass; 0 during a pass.
};

} // namespace zarn
