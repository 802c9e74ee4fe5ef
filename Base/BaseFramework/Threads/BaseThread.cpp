#include "Base/BaseFramework/Threads/BaseThread.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zarn {
namespace {

constexpr std::chrono::milliseconds kPollInterval{100};

/// A worker's stack: its own size. The system's default follows the process's stack limit, so a large limit would give
/// every worker a stack as large, and a 32-bit process would run out of addresses after a few workers.
constexpr size_t kStackBytes = size_t{2} << 20;

std::atomic<bool> g_interrupted;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the flag");

void InterruptFn(int)
{
    g_interrupted = true;
}

void MaskInterrupts(int how)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    Verify(pthread_sigmask(how, &signals, nullptr) == 0);
}

void AcceptInterrupts()
{
    struct sigaction action = {};
    action.sa_handler = InterruptFn;
    action.sa_flags = SA_RESTART;
    Verify(sigaction(SIGUSR1, &action, nullptr) == 0);
    MaskInterrupts(SIG_UNBLOCK);
}

} // namespace

struct CBaseThread::SSystem {
    pthread_t thread{};
    bool joinable = false; ///< A thread was made and has been neither joined nor detached.
    std::mutex dataLock;

    // Cuts a pause short when the thread is to end or has closed. New work does not, so that what is queued in one
    // frame goes into one pass.
    std::mutex pauseLock;
    std::condition_variable pauseEnded;

    std::chrono::steady_clock::time_point endRequestTime;
};

CBaseThread::CBaseThread(CGlobalData* context) : CCommon(context), m_system(std::make_unique<SSystem>()) {}

CBaseThread::~CBaseThread()
{
    // A running thread is an owner, so one that was never waited for has closed by now.
    if (m_system->joinable)
        pthread_detach(m_system->thread);
}

void CBaseThread::Start()
{
    if (m_system->joinable || !Verify(m_closed.load()))
        return;
    auto self = weak_from_this().lock();
    if (!Verify(self))
        return;

    BeforeStart();
    m_waitTimeout = kForever;
    m_workPending = m_endRequested = m_closed = false;
    MaskInterrupts(SIG_BLOCK);
    const auto entry = [](void* owner) noexcept -> void* {
        const std::unique_ptr<std::shared_ptr<CBaseThread>> thread(static_cast<std::shared_ptr<CBaseThread>*>(owner));
        Proc(std::move(*thread));
        return nullptr;
    };
    auto owner = std::make_unique<std::shared_ptr<CBaseThread>>(std::move(self));
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        m_system->joinable = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                             pthread_create(&m_system->thread, &attributes, entry, owner.get()) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (m_system->joinable) {
        static_cast<void>(owner.release()); // the thread's now
        return;
    }
    Verify(false);
    m_endRequested = m_closed = true;
}

void CBaseThread::RequestEnd()
{
    if (m_endRequested)
        return;
    m_closeTimeout = GetCloseTimeout();
    m_system->endRequestTime = std::chrono::steady_clock::now();
    Raise(m_endRequested);
}

void CBaseThread::End()
{
    if (!m_system->joinable)
        return;
    RequestEnd();
    if (m_closeTimeout == kForever || WaitUntilClosed()) {
        pthread_join(m_system->thread, nullptr);
        m_system->joinable = false;
        return;
    }

    if (m_closeTimeout > 0)
        LogDebug("CBaseThread::End - WaitForMutex is timed out.");
    pthread_detach(m_system->thread);
    m_system->joinable = false;
    CBaseThreadLockGuard guard(this);
    Abandon();
}

void CBaseThread::Lock()
{
    m_system->dataLock.lock();
}

void CBaseThread::Unlock()
{
    m_system->dataLock.unlock();
}

bool CBaseThread::WaitForMutex(MUTEX_EVENT event, uint32_t timeout)
{
    const bool forWork = event == MUTEX_EVENT_IDLE;
    const std::atomic<bool>& interruption = forWork ? m_endRequested : m_closed;
    CStopwatch stopwatch;
    if (timeout != kForever)
        stopwatch.Start();

    while (!interruption && !(forWork && m_workPending)) {
        Pause(interruption);
        if (timeout != kForever && !interruption && stopwatch.IsEnd(timeout))
            return false;
    }
    return true;
}

void CBaseThread::Proc(std::shared_ptr<CBaseThread> thread)
{
    AcceptInterrupts();
    thread->InitOnThread();
    for (bool isLastPass = false; !isLastPass;) {
        thread->WaitForMutex(MUTEX_EVENT_IDLE, thread->m_waitTimeout);
        // Read before the pass, so that whatever was handed over before the request is still done.
        isLastPass = thread->m_endRequested;
        if (!thread->DoThread())
            thread->Pause(thread->m_endRequested);
    }
    thread->CloseThread();
}

bool CBaseThread::DoThread()
{
    {
        CBaseThreadLockGuard guard(this);
        StartDoThread();
    }
    DoThreadBody();

    CBaseThreadLockGuard guard(this);
    const bool done = EndDoThread();
    if (done)
        SetIdleEvent(false);
    return done;
}

void CBaseThread::CloseThread()
{
    CloseThreadBody();
    Raise(m_closed);
}

void CBaseThread::Pause(const std::atomic<bool>& interruption)
{
    {
        std::unique_lock lock(m_system->pauseLock);
        m_system->pauseEnded.wait_for(lock, kPollInterval, [&] { return interruption.load(); });
    }
    if (g_interrupted.exchange(false))
        LogDebug("InterruptFn called.");
}

void CBaseThread::Raise(std::atomic<bool>& interruption)
{
    std::lock_guard lock(m_system->pauseLock);
    interruption = true;
    m_system->pauseEnded.notify_all();
}

bool CBaseThread::WaitUntilClosed()
{
    const auto deadline = m_system->endRequestTime + std::chrono::milliseconds(m_closeTimeout);
    std::unique_lock lock(m_system->pauseLock);
    return m_system->pauseEnded.wait_until(lock, deadline, [this] { return m_closed.load(); });
}

} // namespace zarn
