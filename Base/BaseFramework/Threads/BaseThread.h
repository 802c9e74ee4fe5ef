#pragma once

#include "Base/BaseFramework/Objects/Common.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace zarn {

enum MUTEX_EVENT { MUTEX_EVENT_IDLE, MUTEX_EVENT_CLOSED };

/// A worker thread, which runs one pass each time it finds that work is pending.
///
/// It is made with `std::make_shared`, and its public functions are the main thread's. The thread shares the
/// ownership, so a worker that outlasts `End` stays valid and is then destroyed on its own thread. By then its context
/// may be gone: only a worker whose close time-out is `kForever` may touch the context from its thread.
class CBaseThread : public CCommon, public std::enable_shared_from_this<CBaseThread> {
public:
    static constexpr uint32_t kForever = UINT32_MAX;
    static constexpr uint32_t kCloseTimeout = 5000;

    explicit CBaseThread(CGlobalData* context);
    ~CBaseThread() override;

    /// Does nothing while there is a thread.
    void Start();

    /// Asks for one last pass, without waiting. The close time-out runs from here, so that several can run at once.
    void RequestEnd();

    /// `RequestEnd`, and waits for the thread to close or for its time-out.
    void End();

    bool IsEndRequested() const { return m_endRequested; }

    /// The data lock, for what a subclass shares between the two threads.
    void Lock();
    void Unlock();

    /// Sets the work-pending flag, from either thread. The worker looks at it every 100 ms.
    void SetIdleEvent(bool pending) { m_workPending = pending; }

    /// Whether the event came within the time-out, on the engine's clock.
    bool WaitForMutex(MUTEX_EVENT event, uint32_t timeout);

protected:
    // On the main thread

    /// Just before the thread is created: the place to take from the context what the thread will need.
    virtual void BeforeStart() {}

    /// How long `End` waits, in real milliseconds. With 0 it leaves the thread to finish, as a matter of course.
    virtual uint32_t GetCloseTimeout() { return kCloseTimeout; }

    /// `End` has stopped waiting and the thread still runs. Called under the data lock.
    virtual void Abandon() {}

    // On the worker

    virtual void InitOnThread() {}

    /// A pass: its start and its end hold the data lock, its body does not. When the end answers true, the worker
    /// waits for new work; otherwise the next pass follows after a pause of 100 ms.
    virtual void StartDoThread() {}
    virtual void DoThreadBody() {}
    virtual bool EndDoThread() { return true; }

    virtual void CloseThreadBody() {}

    /// After this long without new work the worker makes a pass all the same. `kForever` at the start.
    void SetWaitTimeout(uint32_t timeout) { m_waitTimeout = timeout; }

private:
    struct SSystem;

    static void Proc(std::shared_ptr<CBaseThread> thread);
    bool DoThread();
    void CloseThread();
    void Pause(const std::atomic<bool>& interruption);
    void Raise(std::atomic<bool>& interruption);
    bool WaitUntilClosed();

    std::unique_ptr<SSystem> m_system;
    std::atomic<bool> m_workPending = false;
    std::atomic<bool> m_endRequested = true;
    std::atomic<bool> m_closed = true;
    uint32_t m_waitTimeout = kForever;
    uint32_t m_closeTimeout = kCloseTimeout;
};

/// Holds a thread's data lock for a scope; nothing for a null thread.
class CBaseThreadLockGuard {
public:
    explicit CBaseThreadLockGuard(CBaseThread* thread) : m_thread(thread)
    {
        if (m_thread)
            m_thread->Lock();
    }

    ~CBaseThreadLockGuard()
    {
        if (m_thread)
            m_thread->Unlock();
    }

    CBaseThreadLockGuard(const CBaseThreadLockGuard&) = delete;
    CBaseThreadLockGuard& operator=(const CBaseThreadLockGuard&) = delete;

private:
    CBaseThread* m_thread;
};

} // namespace zarn
