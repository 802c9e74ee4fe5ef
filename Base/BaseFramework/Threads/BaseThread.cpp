#include "Base/BaseFramework/Threads/BaseThread.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace zarn {
namespace {

constexpr std::chrono::milliseconds kPollInterval{100};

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
    std::thread thread;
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
    if (m_system->thread.joinable())
        m_system->thread.detach();
}

void CBaseThread::Start()
{
    if (m_system->thread.joinable() || !Verify(m_closed.load()))
        return;
    auto self = weak_from_this().lock();
    if (!Verify(self))
        return;

    BeforeStart();
    m_waitTimeout = kForever;
    m_workPending = m_endRequested = m_closed = false;
    MaskInterrupts(SIG_BLOCK);
    try {
        m_system->thread = std::thread(Proc, std::move(self));
    } catch (const std::system_error&) {
        Verify(false);
        m_endRequested = m_closed = true;
    }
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
    if (!m_system->thread.joinable())
        return;
    RequestEnd();
    if (m_closeTimeout == kForever || WaitUntilClosed()) {
        m_system->thread.join();
        return;
    }

    if (m_closeTimeout > 0)
        LogDebug("CBaseThread::End - WaitForMutex is timed out.");
    m_system->thread.detach();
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
