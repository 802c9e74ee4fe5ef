/*
 * Checks the index that sorts scene objects into a grid of blocks, 100 units to a side at first,
 * by the blocks that their boxes cover. Objects enter it with their place in the tree and follow
 * moves, growth, deletion and detaching. Notifications go block by block, by id within a block,
 * and end with the objects that are visible everywhere. Listeners append themselves to m_heard as
 * they are called, which is what the notification tests compare. Handlers may change the index or
 * notify again while a notification is under way.
 */
#include "Base/BaseLibrary/Geometry/Frustum.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "tests/Scene/Spatial/SpatialTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace zarn {
namespace {

using List = CBlockManager::ObjectList;

/// A message for which no object has a handler of its own.
constexpr int kProbe = 0x70001;

class BlockIndex : public CSpatialTest {
protected:
    C3DObject* AddListener(const CVector3& position, const CVector3& halfSize = kOneVector)
    {
        C3DObject* object = PutBox(position, halfSize);
        On(object, kProbe, [this, object](CMessageData*) { m_heard.push_back(object); });
        return object;
    }

    // Both ends belong to the range, so equal corners ask for a single block.
    List FindIn(const CBlockManager::Index& min, const CBlockManager::Index& max)
    {
        List found;
        m_index->GetObjects(CBlockBox{min, max}, found);
        return found;
    }

    List m_heard;
};

TEST_F(BlockIndex, AnObjectLiesInTheBlocksThatItsBoxCoversWhereverItGoes)
{
    // x runs from -1 to 150 and so touches the blocks -1, 0 and 1; the total counts entries, not
    // objects.
    C3DObject* object = PutBox({74.5f, 25, 25}, {75.5f, 25, 25});
    EXPECT_EQ(m_index->GetTotal(), 3u);
    EXPECT_EQ(FindIn({-1, 0, 0}, {-1, 0, 0}), List{object});

    // x from 424.5 to 575.5 covers the blocks 4 and 5. With blocks of 300 both ends fall into
    // block 1.
    PositionOf(object)->SetMotionData(MotionType::Position, {500, 25, 25});
    EXPECT_EQ(m_index->GetTotal(), 2u);
    EXPECT_EQ(FindIn({-1, 0, 0}, {3, 0, 0}), List{});

    EXPECT_FALSE(m_index->ChangeBlockSize({0, 10, 10}));
    EXPECT_TRUE(m_index->ChangeBlockSize({300, 300, 300}));
    EXPECT_EQ(m_index->GetTotal(), 1u);
    EXPECT_EQ(FindIn({1, 0, 0}, {1, 0, 0}), List{object});

    object->Delete(false);
    EXPECT_EQ(m_index->GetTotal(), 0u);
}

TEST_F(BlockIndex, ObjectsThatMoveOrGrowLieInTheBlocksOfTheirNewBoxesAlone)
{
    C3DObject* moving = PutBox({50, 25, 25}, {10, 10, 10});
    C3DObject* growing = PutBox({50, 75, 25}, {10, 10, 10});
    growing->GetFO<CBoundingBox>(FOID_BOUNDING_INTERFACE)->SetBoundingBox({{-60, -10, -10}, {60, 10, 10}});
    EXPECT_EQ(FindIn({-1, 0, 0}, {-1, 0, 0}), List{growing});
    EXPECT_EQ(FindIn({1, 0, 0}, {1, 0, 0}), List{growing});

    // A second of motion takes the first a hundred units on, into the next block.
    PositionOf(moving)->SetMotionData(MotionType::Velocity, {100, 0, 0});
    RunFrames(10, 100);
    EXPECT_TRUE(IsNear(PositionOf(moving)->GetWorldPosition(), {150, 25, 25}));
    EXPECT_EQ(FindIn({0, 0, 0}, {0, 0, 0}), List{growing});
    EXPECT_THAT(FindIn({1, 0, 0}, {1, 0, 0}), testing::UnorderedElementsAre(moving, growing));
    EXPECT_EQ(FindIn({2, 0, 0}, {2, 0, 0}), List{});
}

TEST_F(BlockIndex, ASubtreeJoinsAndLeavesWithItsRootButForThoseInAnotherIndex)
{
    C3DObject* top = PutBox({50, 50, 50});
    C3DObject* child = AddBox(top, {});
    C3DObject* stranger = AddBox(top, {0, 0, 500});
    const auto flat = MakeReference<CBlockManager>(GetContext(), top->GetID(), m_index->GetBlockSize(), 0, false);
    // It stays a child of `top` but is listed in another index, so the comings and goings of `top`
    // must not carry it over.
    BlockOf(stranger)->SetBlockManager(flat.Get());

    NodeOf(top)->Detach(true);
    EXPECT_EQ(m_index->GetTotal(), 0u);
    NodeOf(m_root)->Attach(top);
    // The range includes z block 5, where the stranger at 550 would lie if it had joined.
    EXPECT_EQ(FindIn({0, 0, 0}, {0, 0, 9}), (List{top, child}));

    List found;
    flat->GetObjects(CBlockBox(), found);
    EXPECT_EQ(found, List{stranger});
}

TEST_F(BlockIndex, RefusesHugeAndNonFiniteBoxesAndTakesThemBackWhenTheyAreSound)
{
    C3DObject* object = PutBox({50, 50, 50});
    // The first scale is finite but covers too many blocks; the second gives block numbers beyond
    // 64 bits; infinity and NaN have no block at all.
    const std::pair<MotionType, float> cases[] = {
        {MotionType::Scale, 6e3f},
        {MotionType::Scale, 1e30f},
        {MotionType::Position, std::numeric_limits<float>::infinity()},
        {MotionType::Position, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& [type, value] : cases) {
        log.Clear();
        const CVector3 sound = PositionOf(object)->GetMotionData(type);
        PositionOf(object)->SetMotionData(type, kOneVector * value);
        // Being refused also removes the entry at the old place, and setting a sound value is
        // enough to bring the object back.
        EXPECT_EQ(m_index->GetTotal(), 0u) << value;
        EXPECT_TRUE(log.Contains("CBlockManager::InsertObject - totalSize = ")) << value;

        PositionOf(object)->SetMotionData(type, sound);
        EXPECT_EQ(m_index->GetTotal(), 1u) << value;
    }
}

TEST_F(BlockIndex, NotifiesARangeByXThenYThenZWithGlobalObjectsLast)
{
    C3DObject* global = AddListener({});
    BoundingOf(global)->SetFlag(BOUNDING_ALWAYS_VISIBLE);
    // The object entered the index before the flag was set, so its region has to be worked out
    // anew.
    BlockOf(global)->CalcRegion();

    // Made from the highest block down, so that ids run against the order of the blocks.
    List expected{global};
    const CBlockBox range{{-1, 0, -1}, {1, 1, 0}};
    for (int cell = 124; cell >= 0; --cell) {
        // Splits a cell number into three digits of base 5, z the fastest: 124 gives (2, 2, 2) and
        // 0 gives (-2, -2, -2).
        const CBlockManager::Index block(cell / 25 - 2, cell / 5 % 5 - 2, cell % 5 - 2);
        C3DObject* object = AddListener(m_index->CalcWorldPositionFromServer(block, {50, 50, 50}));
        // Going down and inserting at the front leaves the expected list ascending by x, y and z,
        // with the global object at its end.
        if (range.IsIn(block))
            expected.insert(expected.begin(), object);
    }

    m_index->Notify(range, {}, kProbe, nullptr);
    EXPECT_EQ(m_heard, expected);

    m_heard.clear();
    m_index->Notify(range, {}, kProbe, nullptr, NotifyType::UntilSuccess);
    EXPECT_EQ(m_heard, List{expected.front()});
}

TEST_F(BlockIndex, ABlockNotifiesByIdHoweverItsObjectsLeaveReturnAndAreReplaced)
{
    const CVector3 inside{50, 50, 50};
    const CVector3 outside{250, 50, 50};
    const CBlockBox block{{0, 0, 0}, {0, 0, 0}};
    List objects;
    for (int count = 0; count < 8; ++count)
        objects.push_back(AddListener(inside));

    // By their places in `objects`; new ones go to its end.
    struct SStep {
        std::vector<size_t> leaving;
        std::vector<size_t> returning;
        std::vector<size_t> deleted;
        int added = 0;
    };
    // The steps take objects out of the middle and the ends and put them back in another order.
    // Counted from 0, step 4 leaves place 4 alone in the block, and step 5 brings back 0, 2, 5 and
    // 7.
    const SStep steps[] = {
        {.leaving = {3}},
        {.returning = {3}},
        {.leaving = {2, 4}},
        {.leaving = {5}, .returning = {4}},
        {.leaving = {0, 1, 3, 6, 7}},
        {.returning = {7, 0, 5, 2}},
        {.leaving = {0}, .returning = {3}},
        {.deleted = {5, 1}, .added = 3},
        {.leaving = {2, 8}, .returning = {6, 0}},
        {.returning = {8, 2}, .deleted = {6}, .added = 1},
    };
    std::vector<bool> in(objects.size(), true);
    for (size_t step = 0; step < std::size(steps); ++step) {
        for (const size_t place : steps[step].leaving) {
            PositionOf(objects[place])->SetMotionData(MotionType::Position, outside);
            in[place] = false;
        }
        for (const size_t place : steps[step].returning) {
            PositionOf(objects[place])->SetMotionData(MotionType::Position, inside);
            in[place] = true;
        }
        for (const size_t place : steps[step].deleted) {
            // The pointer stays in `objects` to keep the places stable, so no later step may name
            // a deleted place.
            objects[place]->Delete(false);
            in[place] = false;
        }
        for (int count = 0; count < steps[step].added; ++count) {
            objects.push_back(AddListener(inside));
            in.push_back(true);
        }

        List expected;
        for (size_t place = 0; place < objects.size(); ++place) {
            if (in[place])
                expected.push_back(objects[place]);
        }
        // Sorted by id instead of place, as nothing here says that a later object has the higher
        // id.
        std::ranges::sort(expected, {}, [](const CBase* object) { return object->GetID(); });
        m_heard.clear();
        m_index->Notify(block, {}, kProbe, nullptr);
        EXPECT_EQ(m_heard, expected) << step;
        EXPECT_EQ(FindIn(block.min, block.max), expected) << step;
    }
}

/// Records the objects that a culling walk calls directly.
class CRecordingCulling final : public CBlockManager::CDirectCulling {
public:
    explicit CRecordingCulling(List& called) : m_called(called) {}
    void Cull(C3DObject& object, CCullList::SCullMemo& /*memo*/) override { m_called.push_back(&object); }

private:
    List& m_called;
};

TEST_F(BlockIndex, CullingCallsPlainObjectsInTheOrderOfANotificationAndSendsTheRestTheMessage)
{
    C3DObject* first = AddListener({150, 50, 50});
    C3DObject* doomed = AddListener({250, 50, 50});
    C3DObject* global = AddListener({});
    BoundingOf(global)->SetFlag(BOUNDING_ALWAYS_VISIBLE);
    BlockOf(global)->CalcRegion();
    // A camera culls itself in its own way, and an object that is not a 3D one may have a handler.
    auto* camera = Make<C3DCamera>(FOID_3D_CAMERA, m_root);
    PositionOf(camera)->SetMotionData(MotionType::Position, {50, 50, 50});
    On(camera, kProbe, [this, camera](CMessageData*) { m_heard.push_back(camera); });
    // A plain graphic object needs its bounding box and block object put in by hand before it can
    // enter the index.
    auto* flat = Make<CGraphicObject>(FOID_GRAPHIC_OBJECT, m_root);
    flat->SetBoundingInterface(MakeReference<CBoundingBox>().Get());
    flat->GetFO<CBoundingBox>(FOID_BOUNDING_INTERFACE)->SetBoundingBox({-kOneVector, kOneVector});
    PositionOf(flat)->SetMotionData(MotionType::Position, {150, 50, 50});
    const auto block = MakeReference<CBlockObject>();
    flat->RegisterFunctionObject(FOID_BLOCK_OBJECT, block.Get());
    block->SetBlockManager(m_index);
    On(flat, kProbe, [this, flat](CMessageData*) { m_heard.push_back(flat); });

    m_index->NotifyAll({}, kProbe, nullptr);
    ASSERT_EQ(m_heard, (List{camera, first, flat, doomed, global}));

    // A newcomer may take the place that the deleted one had in the index, and was not gathered.
    List called;
    CRecordingCulling direct(called);
    // Runs in the middle of the walk: `doomed` in the next block is gone before its turn, and the
    // new object at its place was not there when the walk began.
    On(flat, MSG_CULLING, [&](CMessageData*) {
        called.push_back(flat);
        doomed->Delete(false);
        PutBox({250, 50, 50});
    });
    CTemplateMessageData<C3DCamera*> data(camera);
    m_index->Cull(CBlockManager::kAllBlocks, {}, &data, direct);
    // `first` and `global` are passed to Cull directly, while `flat` is reached through its
    // message handler.
    EXPECT_EQ(called, (List{first, flat, global}));

    // The camera was culled by its own Culling: it does not see itself, and nothing failed.
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(BlockIndex, BoxesSegmentsAndFrustaFindWhatIsNear)
{
    C3DObject* far = AddListener({850, 50, 50});
    C3DObject* wide = AddListener({200, 50, 50}, {90, 1, 1});
    C3DObject* beside = AddListener({250, 90, 50});
    C3DObject* offAxis = AddListener({150, 450, 50});
    AddListener({-350, 50, 50});

    List found;
    // `beside` lies in a block that the box covers, but its own y starts at 89, past the 60 of the
    // box, so with `true` it is dropped. The segment query below goes by blocks and does find it.
    m_index->GetObjects(CBox({150, 0, 0}, {900, 60, 60}), found, true);
    EXPECT_EQ(found, (List{far, wide}));
    m_index->GetObjects(CBox({150, 0, 0}, {900, 60, 60}), found, true, CBlock::GetMode::Lights);
    EXPECT_EQ(found, List{});
    m_index->GetObjects({10, 10, 10}, {400, 10, 10}, found);
    EXPECT_EQ(found, (List{wide, beside}));

    const CFrustum frustum({0, 50, 50}, {1, 50, 50}, kAxisZ, 1, 1, 1, 900);
    m_index->GetObjects(frustum, found);
    // The list is ordered by id and includes `offAxis`, which lies 400 to the side at a distance
    // of 150, outside the view. The notification leaves it out and goes by blocks, so `far` comes
    // last.
    EXPECT_EQ(found, (List{far, wide, beside, offAxis}));
    m_index->Notify(frustum, {}, kProbe, nullptr);
    EXPECT_EQ(m_heard, (List{wide, beside, far}));
}

TEST_F(BlockIndex, HandlersMayDeleteAndMoveObjectsDuringANotification)
{
    C3DObject* first = AddListener({50, 50, 50});
    C3DObject* deleted = AddListener({50, 50, 50});
    C3DObject* detached = AddListener({50, 50, 50});
    C3DObject* moved = AddListener({150, 50, 50});
    C3DObject* last = AddListener({250, 50, 50});
    On(first, kProbe, [&](CMessageData*) {
        first->Delete(false);
        deleted->Delete(false);
        NodeOf(detached)->Detach(true);
        PositionOf(moved)->SetMotionData(MotionType::Position, {50, 50, 50});
        EXPECT_EQ(FindIn({0, 0, 0}, {0, 0, 0}), List{moved});
    });

    m_index->NotifyAll({}, kProbe, nullptr);

    // `moved` went back into a block already under way and is heard just once; the deleted and the
    // detached one are passed over.
    EXPECT_EQ(m_heard, (List{first, moved, last}));
}

TEST_F(BlockIndex, NotificationsNest31DeepAndSurviveAnException)
{
    On(AddListener({}), kProbe, [&](CMessageData*) {
        if (m_index->NotifyAll({}, kProbe, nullptr) == RESULT_FAIL)
            throw std::runtime_error("too deep");
    });

    // The second run gets as deep as the first, so the exception left no levels counted.
    for (const size_t total : {31u, 62u}) {
        m_index->NotifyAll({}, kProbe, nullptr);
        EXPECT_EQ(m_heard.size(), total);
    }
    EXPECT_EQ(log.Count("CBlockManager::NotifyBody is called recursively over 31 times."), 2);
    // One line for each run: the innermost notification stops the exception, and the 30 around it
    // go on normally.
    EXPECT_EQ(log.Count("CBlockManager::NotifyBody - exception."), 2);
}

TEST_F(BlockIndex, TheNestingOfNotificationsStaysWithinItsBounds)
{
    EXPECT_FALSE(m_index->DecreaseRecursiveNotifyCount());
    for (int level = 0; level < 30; ++level)
        ASSERT_TRUE(m_index->IncreaseRecursiveNotifyCount());
    {
        // The 31st level still notifies; within it a further one is refused.
        const CBlockManager::CRecursiveNotifyCountGuard guard(*m_index);
        On(AddListener({}), kProbe, [&](CMessageData*) {
            EXPECT_FALSE(m_index->IncreaseRecursiveNotifyCount());
            EXPECT_EQ(m_index->NotifyAll({}, kProbe, nullptr), RESULT_FAIL);
        });
        m_index->NotifyAll({}, kProbe, nullptr);
        EXPECT_EQ(m_heard.size(), 1u);
    }
    for (int level = 0; level < 29; ++level)
        ASSERT_TRUE(m_index->DecreaseRecursiveNotifyCount());
    EXPECT_FALSE(m_index->DecreaseRecursiveNotifyCount());
}

TEST_F(BlockIndex, ANewOriginRenumbersTheBlocksAndIsToldToTheSpace)
{
    using Index = CBlockManager::Index;
    std::vector<Index> told;
    On(m_root, MSG_BLOCK_ORIGIN_CHANGED, [&](CMessageData* data) {
        told = {PayloadOf<Index, Index>(data)->first, PayloadOf<Index, Index>(data)->second};
    });
    m_index->SetOrigin({10, 0, 0});
    EXPECT_EQ(told, (std::vector<Index>{{0, 0, 0}, {10, 0, 0}}));

    CVector3 offset;
    // -30 lies in block -1 at 70, and with the origin at 10 that is block 9; 250 is block 2 at 50.
    EXPECT_EQ(m_index->CalcServerPositionFromWorld({-30, 250, 0}, offset), Index(9, 2, 0));
    EXPECT_EQ(offset, CVector3(70, 50, 0));
}

} // namespace
} // namespace zarn
