/*
 * Supplies a resource whose loading can be steered and watched, and a fixture that puts it through
 * a real resource manager. The fixture hands its board to each probe it requests, and copies and
 * worker clones share the board of their source. Tests set answers and hooks there, the probe
 * consults them in its load steps, and counts come back the same way. Notifications take another
 * path: handlers made by Note add to a list that TakeEvents empties.
 */
#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarn {

/// What a test tells its probes, and learns from them.
struct SProbeBoard {
    std::atomic<int> reads = 0;            ///< Begun, on any thread.
    std::atomic<bool> holdWorkers = false; ///< Reads on loader threads do not end while it is set.
    // Originals, copies and worker clones alike: raised in both constructors and lowered in the
    // destructor.
    std::atomic<int> alive = 0;
    // The answer to the device step for all probes on this board, except those whose text is
    // "corrupt", which fail before it is looked at.
    Result deviceResult = RESULT_OK;
    // Stays set and runs for each probe that gets there, unlike the hook below, which is used up
    // by one.
    std::function<void()> afterRead;
    /// Set: the next read waits before the device until the test calls what it is given.
    std::function<void(HandlerRef)> waitBeforeDevice;
};

/// Hands its go-ahead to the test.
class CWaitingChecker final : public CResourceFileChecker {
public:
    CWaitingChecker(CGlobalData* context, CGeneralID<2> id, std::function<void(HandlerRef)> wait)
        : CResourceFileChecker(context, id), m_wait(std::move(wait))
    {}

    // The failure holds the resource back from the device for now. The handler passed to the test
    // is what lets it go on later.
    Result CheckBeforeLoadingOnDevice(HandlerRef handler) override
    {
        m_wait(std::move(handler));
        return RESULT_FAIL;
    }

private:
    std::function<void(HandlerRef)> m_wait;
};

/// A resource whose data is the text of its file. It cannot read the text "corrupt".
class CProbe final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MODEL;

    CProbe(CGlobalData* context, const STRING& name, SProbeBoard* board)
        : CResourceObject(context, name), m_board(board)
    {
        ++m_board->alive;
    }
    // Takes over the board and nothing else. Text, held id and storage start empty, so a clone has
    // only what it reads itself.
    explicit CProbe(const CProbe* source) : CResourceObject(source), m_board(source->m_board) { ++m_board->alive; }

    ~CProbe() override
    {
        // Clones that read on a worker must be brought back to the creating thread to be deleted.
        EXPECT_TRUE(GetGlobalData()->IsCreatingThread());
        --m_board->alive;
        // There may be no manager any more. If there is one, a null id is fine, as closing it
        // counts as success.
        if (CResourceManager* manager = GetResourceManager())
            manager->CloseResourceID(held);
    }

    ResourceType GetResourceType() const override { return kResourceType; }
    // Also passes as the general kind, so a lookup for RESOURCE_OBJECT accepts a probe.
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }
    CResourceDataStorage* GetResourceDataStorage() override { return storage.Get(); }
    std::unique_ptr<CResourceFileChecker> NewCheckerBeforeLoadingOnDevice() override
    {
        if (!m_board->waitBeforeDevice)
            return nullptr;
        // Takes the function off the board, so one device step waits and the next gets no checker.
        return std::make_unique<CWaitingChecker>(GetGlobalData(), GetID(),
                                                 std::exchange(m_board->waitBeforeDevice, {}));
    }

    std::string text;
    bool wasReadOnWorker = false;
    CGeneralID<2> held; ///< Closed when it goes.
    CReferenceGuard<CResourceDataStorage> storage;

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType) const override { return std::make_unique<CProbe>(this); }

    // Handles the file step, the device step or both in one call. The set is touched only for
    // LOAD_FILE and must then be a CBinarySet, as the cast does not check it.
    Result LoadBody(unsigned flags, CParamSet* set) override
    {
        if (flags & LOAD_FILE) {
            const auto bytes = static_cast<CBinarySet*>(set)->GetBytes();
            text.assign(bytes.begin(), bytes.end());
            // Set before the wait below, whose condition depends on it: a read on the creating
            // thread is never held.
            wasReadOnWorker = !GetGlobalData()->IsCreatingThread();
            // Counted before the wait, so a test can tell that a worker has begun while it is
            // still held.
            ++m_board->reads;
            EXPECT_TRUE(Eventually([this] { return !wasReadOnWorker || !m_board->holdWorkers; }));
        }
        // Tested whichever step was asked for, so a probe with this text fails the device step
        // too.
        if (text == "corrupt")
            return RESULT_FAIL;
        return flags & LOAD_DEVICE ? m_board->deviceResult : RESULT_OK;
    }

    void AfterRead() override
    {
        if (m_board->afterRead)
            m_board->afterRead();
    }

    Result SaveBody(CParamSet* set, const STRING& /*path*/) override { return SaveData(set); }

    // Not owned. The board has to outlive each probe on it, clones included.
    SProbeBoard* m_board;
};

/// A resource manager without devices, and probes to put through it.
class CProbeTest : public testing::Test, protected CLoadingContext<> {
protected:
    using Events = std::vector<std::string>;

    explicit CProbeTest(int threads = 0) { GetContext()->StartResources(threads); }

    // The workers are let go first, so that the context can finish. It is destroyed here rather
    // than by the base class, because the board is a member and would be gone by then, while dying
    // probes still count themselves off on it.
    ~CProbeTest() override
    {
        m_board.holdWorkers = false;
        DestroyContext();
        EXPECT_EQ(m_board.alive, 0);
    }

    CProbe* Request(const STRING& path, ResourceFlag request = 0)
    {
        return Resources().GetResource<CProbe>(path, request, &m_board);
    }

    /// Writes the file first.
    CGeneralID<2> Add(const std::string& name, ResourceFlag request = REQUEST_LOAD_AT_ONCE, const char* text = "good")
    {
        return Request(folder.Write(name, text), request)->GetID();
    }

    /// Without counting as an access.
    CProbe* Find(CGeneralID<2> id) const { return ResourceCast<CProbe>(Resources().FindInstance(id)); }
    // The id must still exist, as the result of Find is used without a check.
    ResourceFlag StateOf(CGeneralID<2> id) const { return Find(id)->GetFlags() & kLoadStateFlags; }
    // Takes the id by value. The manager sets the id it is given to null, so the caller's own
    // stays usable for later checks.
    void Close(CGeneralID<2> id, bool release = false) { Resources().CloseResourceID(id, release); }

    HandlerRef Note(const std::string& event)
    {
        return MakeHandler([this, event] {
            m_events.push_back(event);
            return RESULT_OK;
        });
    }

    // Leaves the list empty, so each check sees only what has happened since the last one.
    Events TakeEvents() { return std::exchange(m_events, {}); }

    // Frames of 10 ms; a remainder is dropped, so 95 would run 9 frames or 90 ms.
    void RunFor(uint32_t milliseconds) { RunFrames(static_cast<int>(milliseconds / 10), 10); }

    SProbeBoard m_board;
    Events m_events;
};

} // namespace zarn
