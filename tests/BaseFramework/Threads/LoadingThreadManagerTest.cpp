/*
 * Takes a pool of worker threads from the first request to teardown, including jobs that fail,
 * wait or never return in time. A job goes from AddRequest into the queue, then to a worker that
 * runs its work function, and a finished one is completed on the main thread. The pool moves jobs
 * along only while the test runs frames, so waiting for a result means ticking until it is there.
 * A gate shared by the jobs keeps workers busy for as long as a test needs.
 */
#include "Base/BaseFramework/Threads/LoadingThreadManager.h"

#include "Base/BaseFramework/Threads/LoadingThread.h"
#include "tests/Support/BaseFramework/TestContext.h"
#include "tests/Support/BaseLibrary/Eventually.h"

#include <gmock/gmock.h>
#include <pthread.h>
#include <signal.h>

#include <functional>
#include <future>

namespace zarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Cannot be copied.
struct SJob {
    int number = 0;
    std::function<bool()> work; ///< Answers whether the job is finished.
    // Has to be released on the main thread, even if a worker still holds the job.
    std::shared_ptr<void> mainThreadOnly;
    // The unique_ptr makes the job movable but not copyable, so a copy anywhere in the pool would
    // not compile.
    std::unique_ptr<bool> finished = std::make_unique<bool>(false);
};

class CWorker : public CLoadingThread<SJob> {
public:
    using CLoadingThread::CLoadingThread;

private:
    // If the work throws, the assignment does not happen and the flag stays false, so the job
    // counts as unfinished.
    void DoThreadOneObject(SJob& job) override { *job.finished = job.work(); }
    bool CheckEndObject(SJob& job) override { return *job.finished; }
    // Releases this one reference only. The work function must stay, as a stuck worker may still
    // be running it.
    void AbandonOneObject(SJob& job) override { job.mainThreadOnly.reset(); }
};

/// Retries on the engine's clock, as the download workers do.
class CPatientWorker : public CWorker {
public:
    static constexpr uint32_t kRetryInterval = 1'000'000;

    using CWorker::CWorker;

private:
    // The base's answer only selects the wait, endless or kRetryInterval; the result is true
    // either way.
    bool EndDoThread() override
    {
        SetWaitTimeout(CWorker::EndDoThread() ? kForever : kRetryInterval);
        return true;
    }
};

template <class Worker = CWorker>
class CPool : public CLoadingThreadManager<Worker> {
public:
    using CLoadingThreadManager<Worker>::CLoadingThreadManager;
    using CLoadingThreadManager<Worker>::GetRequests;

    std::vector<int> completed;

private:
    void CompleteOneObject(SJob& job) override
    {
        EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
        completed.push_back(job.number);
    }

    // Taken at construction, so the pool must be created on the thread that runs the frames.
    std::thread::id m_mainThread = std::this_thread::get_id();
};

/// The size of the stack that the calling thread runs on.
size_t StackOfThisThread()
{
    pthread_attr_t attributes;
    // Stays 0 if the attributes cannot be read, which is why the caller also checks for a size
    // above 0.
    size_t bytes = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &bytes);
        pthread_attr_destroy(&attributes);
    }
    return bytes;
}

/// For its lifetime, new threads get a stack of the given size by default, as in a process whose stack limit is that.
class CDefaultStack {
public:
    explicit CDefaultStack(size_t bytes)
    {
        pthread_attr_t attributes;
        EXPECT_EQ(pthread_getattr_default_np(&m_saved), 0);
        // A second copy of the defaults is changed, so that m_saved keeps the old ones for the
        // destructor.
        EXPECT_EQ(pthread_getattr_default_np(&attributes), 0);
        EXPECT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
        EXPECT_EQ(pthread_setattr_default_np(&attributes), 0);
        pthread_attr_destroy(&attributes);
    }
    ~CDefaultStack()
    {
        pthread_setattr_default_np(&m_saved);
        pthread_attr_destroy(&m_saved);
    }
    // A copy would restore and destroy the saved attributes twice.
    CDefaultStack(const CDefaultStack&) = delete;
    CDefaultStack& operator=(const CDefaultStack&) = delete;

private:
    pthread_attr_t m_saved;
};

class LoadingThreadPool : public testing::Test, public CTestContext<> {
protected:
    // Moves the clock just past the check interval, so that one frame is enough for the pool's
    // next check.
    void Tick() { RunFrames(1, CPool<>::kCheckInterval + 1); }

    bool TickUntil(const std::function<bool()>& condition)
    {
        // The comma runs a frame before each look at the condition; without frames, no job would
        // be handed out or completed during the wait.
        return Eventually([&] { return Tick(), condition(); });
    }

    /// Work that stays in progress until the gate opens.
    std::function<bool()> Gated()
    {
        // Each job copies the shared future, so a worker that wakes late does not need the
        // fixture's member.
        return [this, opened = m_opened] {
            ++started;
            opened.wait();
            return true;
        };
    }

    std::atomic<int> started = 0;
    std::promise<void> gate;

private:
    // Initialised from gate and so must be declared after it.
    std::shared_future<void> m_opened = gate.get_future();
};

TEST_F(LoadingThreadPool, TwoWorkersTakeOneItemEachAndTheMainThreadCompletesThem)
{
    CPool<> pool(GetContext(), 2);
    for (int number : {1, 2, 3})
        pool.AddRequest({number, Gated()});

    Tick();
    EXPECT_TRUE(Eventually([&] { return started == 2; }));
    // Gives the pool another chance to hand out the third job while both workers are still held at
    // the gate.
    Tick();
    EXPECT_EQ(pool.GetRequests().size(), 1u) << "a busy worker takes nothing";
    EXPECT_THAT(pool.completed, IsEmpty());

    gate.set_value();
    EXPECT_TRUE(TickUntil([&] { return !pool.IsCheckTimerRunning(); }));
    EXPECT_THAT(pool.completed, UnorderedElementsAre(1, 2, 3));

    // The check timer has stopped by now, so this request must start it again.
    pool.AddRequest({4, Gated()});
    EXPECT_TRUE(TickUntil([&] { return pool.completed.size() == 4; }));
    EXPECT_EQ(log.FailedChecks(), 0);
}

TEST_F(LoadingThreadPool, AnUnfinishedItemIsTriedAgainAfterAPauseAndHoldsNoOtherUp)
{
    // Written by the worker without a lock, so the test reads it only after both jobs are
    // completed.
    std::vector<std::chrono::steady_clock::time_point> attempts;
    CPool<> pool(GetContext(), 1);
    // The first attempt throws, the second returns false, and a later one succeeds once job 2 has
    // run. With a single worker, the order 2, 1 shows that a job waiting for its retry does not
    // block the queue.
    pool.AddRequest({1, [&] {
                         attempts.push_back(std::chrono::steady_clock::now());
                         if (attempts.size() == 1)
                             throw std::bad_alloc();
                         return attempts.size() > 2 && started > 0;
                     }});
    pool.AddRequest({2, [&] { return ++started; }});

    ASSERT_TRUE(TickUntil([&] { return pool.completed.size() == 2; }));
    EXPECT_THAT(pool.completed, ElementsAre(2, 1));
    EXPECT_GE(attempts[2] - attempts[1], std::chrono::milliseconds(100));
}

TEST_F(LoadingThreadPool, AWorkerCanSetItsOwnWaitOnTheEnginesClock)
{
    CPool<CPatientWorker> pool(GetContext(), 1);
    pool.AddRequest({1, [&] { return ++started == 2; }});

    const uint32_t start = clock.Now();
    // Each poll moves the clock by 1'000'000 / 500 = 2000, so the retry comes due only after
    // hundreds of frames.
    EXPECT_TRUE(Eventually([&] { return RunFrames(1, CPatientWorker::kRetryInterval / 500), started == 2; }));
    EXPECT_GT(clock.Now() - start, CPatientWorker::kRetryInterval);
}

TEST_F(LoadingThreadPool, TeardownStillDoesWhatAWorkerWasHandedAndDropsTheQueue)
{
    gate.set_value();
    CPool<> pool(GetContext(), 1);
    pool.AddRequest({1, Gated()});
    pool.AddRequest({2, Gated()});
    // Hands job 1 to the only worker; job 2 is still queued when teardown begins.
    pool.CheckThread();
    pool.Uninitialize();
    Tick();

    EXPECT_EQ(started, 1);
    EXPECT_THAT(pool.completed, IsEmpty());
    EXPECT_FALSE(log.Contains("timed out"));
    EXPECT_EQ(pool.CheckThread(), RESULT_NOT_HANDLED);
}

TEST_F(LoadingThreadPool, TeardownGivesUpOnAStuckWorkerWhoseLateFinishIsHarmless)
{
    auto onMainThread = std::make_shared<int>();
    std::atomic<bool> jobDestroyed = false;
    auto pool = std::make_unique<CPool<>>(GetContext(), 2);
    // A shared_ptr calls its deleter even for a null pointer, so the witness reports when the last
    // copy of the work function is destroyed.
    pool->AddRequest({1,
                      [work = Gated(), witness = std::shared_ptr<void>(nullptr, [&](void*) { jobDestroyed = true; })] {
                          return work();
                      },
                      onMainThread});
    ASSERT_TRUE(TickUntil([&] { return started == 1; }));

    pool.reset();
    DestroyContext();
    EXPECT_EQ(log.Count("CBaseThread::End - WaitForMutex is timed out."), 1);
    // Only the test's own reference is left, although the worker still has the rest of the job.
    EXPECT_EQ(onMainThread.use_count(), 1);
    EXPECT_FALSE(jobDestroyed);

    gate.set_value();
    EXPECT_TRUE(Eventually([&] { return jobDestroyed.load(); }));
}

TEST_F(LoadingThreadPool, WorkersKeepTheirOwnStackWhateverTheProcessDefault)
{
    constexpr int kWorkers = 20;
    // Twenty such stacks exceed the addresses of a 32-bit process.
    constexpr size_t kLargeDefault = size_t{1} << 30;
    // Sized once, because atomics cannot be moved; each job writes only its own element.
    std::vector<std::atomic<size_t>> stacks(kWorkers);
    {
        // Declared before the pool, so the large default applies when the workers start and is
        // restored after they are gone.
        const CDefaultStack large(kLargeDefault);
        CPool<> pool(GetContext(), kWorkers);
        for (int number = 0; number < kWorkers; ++number)
            pool.AddRequest({number, [&, number, work = Gated()] {
                                 stacks[size_t(number)] = StackOfThisThread();
                                 return work();
                             }});
        // Nobody passes the gate before all twenty have started, so each worker measures its own
        // stack exactly once.
        EXPECT_TRUE(TickUntil([&] { return started == kWorkers; })) << "all workers run at once";
        gate.set_value();
        EXPECT_TRUE(TickUntil([&] { return pool.completed.size() == kWorkers; }));
    }

    // The C library may hand a worker the larger stack of a thread that has ended, but not one of the default's size.
    for (const auto& stack : stacks) {
        EXPECT_GT(stack, 0u);
        EXPECT_LT(stack, kLargeDefault / 8);
    }
    EXPECT_EQ(log.FailedChecks(), 0);
}

TEST_F(LoadingThreadPool, AWorkerReportsTheInterruptSignal)
{
    CPool<> pool(GetContext(), 1);
    // In a threaded program raise signals the calling thread, here the worker, and returns after
    // the handler has.
    pool.AddRequest({1, [] { return raise(SIGUSR1) == 0; }});
    EXPECT_TRUE(TickUntil([&] { return log.Contains("InterruptFn called."); }));
}

} // namespace
} // namespace zarn
