/*
 * Checks bounding boxes and spheres first on their own, then inside a scene. The first three tests
 * ask bare bounds about lines and culling, and load them from hand-written property sections. The
 * last attaches an object to a world, so that a change of bounds shows up as messages to the owner
 * and as entries in the world's block index.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingSphere.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(Bounding, LinesMeetTheUnitBoxAndTheUnitSphere)
{
    // Hit ratios run from 0 at the line's start to 1 at its end, so -1 cannot be mistaken for one.
    constexpr float kMiss = -1;
    struct SAnswer {
        bool anyHit;
        float nearest;
    };
    // Both bounds reach 1 from the origin. Off centre, the box is met at z = 1, which is 4 / 10 =
    // 0.4, and the sphere at z = 0.8, which is 4.2 / 10 = 0.42. At the corner 0.81 + 0.81 exceeds
    // 1, so the sphere is missed. For the box, the plain query also accepts lines that stop short
    // or lead away; the nearest query rejects them.
    const struct {
        const char* name;
        CVector3 start, end;
        SAnswer box, sphere;
    } cases[] = {
        {"through", {-5, 0, 0}, {5, 0, 0}, {true, 0.4f}, {true, 0.4f}},
        {"off centre", {0, 0.6f, 5}, {0, 0.6f, -5}, {true, 0.4f}, {true, 0.42f}},
        {"through a corner", {0.9f, -5, 0.9f}, {0.9f, 5, 0.9f}, {true, 0.4f}, {false, kMiss}},
        {"past", {-5, 2, 0}, {5, 2, 0}, {false, kMiss}, {false, kMiss}},
        {"outward", {0, 0, 0}, {0, 4, 0}, {true, 0.25f}, {true, 0.25f}},
        {"within", {0, 0, 0}, {0.5f, 0, 0}, {true, kMiss}, {true, kMiss}},
        {"ending on it", {-5, 0, 0}, {-1, 0, 0}, {true, kMiss}, {true, kMiss}},
        {"too short", {-5, 0, 0}, {-3, 0, 0}, {true, kMiss}, {false, kMiss}},
        {"away", {3, 0, 0}, {5, 0, 0}, {true, kMiss}, {false, kMiss}},
        {"no length", {3, 0, 0}, {3, 0, 0}, {false, kMiss}, {false, kMiss}},
    };
    const CBoundingBox box;
    const CBoundingSphere sphere;
    for (const auto& row : cases) {
        const auto expect = [&](const CBoundingInterface& bounds, const SAnswer& answer) {
            SCOPED_TRACE(std::string(row.name) + (&bounds == &box ? ", box" : ", sphere"));
            SCheckCollisionWithLine any(row.start, row.end, 0);
            EXPECT_EQ(IsSucceeded(bounds.CheckCollisionWithLine(&any)), answer.anyHit);
            SCheckCollisionWithLine nearest(row.start, row.end, SCheckCollisionWithLine::kNearest);
            const bool hit = IsSucceeded(bounds.CheckCollisionWithLine(&nearest));
            EXPECT_NEAR(hit ? nearest.hitRatio : kMiss, answer.nearest, 1e-5f);
            // The first query left its ratio in the structure, and a later one has to beat it, so
            // one structure can pass through several bounds and keep the closest hit.
            EXPECT_EQ(bounds.CheckCollisionWithLine(&nearest), RESULT_FAIL) << "the same hit is no nearer";
        };
        expect(box, row.box);
        expect(sphere, row.sphere);
    }
}

TEST(Bounding, CullsByAClipPlaneAndWithoutAFrustumByTheClipVolume)
{
    const CBoundingBox box;
    const CBox clipVolume({-1, -1, 0}, kOneVector);
    CMatrix4 world = kIdentityMatrix;
    CBox projected;
    // Holds a pointer to the world matrix, so moving that matrix changes the next answer without
    // refilling the structure. True from Culling means that the box stays visible.
    SCullingData view{&kIdentityMatrix, &world, &projected, nullptr, &clipVolume, nullptr};

    world.SetOrigin({1.5f, 0, 0});
    EXPECT_TRUE(box.Culling(&view));
    EXPECT_TRUE(IsNear(projected, {{0.5f, -1, -1}, {2.5f, 1, 1}}));
    world.SetOrigin({0, 0, -1.5f});
    EXPECT_FALSE(box.Culling(&view));

    const CPlane aboveTheBox(0, 0, 1, -2);
    // Drops the matrices too, leaving the box at its local coordinates. Its highest z is 1, and 1
    // - 2 is negative, so it lies wholly on the culled side of the plane.
    view = {};
    EXPECT_TRUE(box.Culling(&view));
    view.clipPlane = &aboveTheBox;
    EXPECT_FALSE(box.Culling(&view));
}

TEST(Bounding, LoadsWhatEachVersionHolds)
{
    CDataStorage current;
    current.WriteSection("CBoundingBox", "CBoundingBox-v001") << CBox({0, 1, 2}, {3, 4, 5}) << 20.0f;
    // The rectangle is written with its edges swapped and has to come back in order.
    current.WriteSection("CBoundingInterface", "CBoundingInterface-2")
        << CRect4(9, 8, 1, 2) << ULong(0x11223344) << true << 0xFFFD;
    const auto loaded = MakeReference<CBoundingBox>(FOID_BOUNDING_INTERFACE, &current);
    const auto copy = loaded->Clone();
    for (const CBoundingBox* box : {loaded.Get(), static_cast<CBoundingBox*>(copy.Get())}) {
        EXPECT_TRUE(IsNear(box->GetLocalBox(), {{0, 1, 2}, {3, 4, 5}}));
        EXPECT_EQ(box->GetFixedScreenSize(), 20);
        EXPECT_EQ(box->GetViewRect(), CRect4(1, 2, 9, 8));
        EXPECT_EQ(box->GetRenderColor(), 0x11223344u);
        // Bits 3, 5, 6 and those from 10 up are dropped from 0xFFFD. Bit 1 is set here although
        // that word lacks it.
        EXPECT_EQ(box->GetFlag(), 0x397);
    }

    CDataStorage old;
    // Not every value of these older sections is taken over: the size becomes 50 instead of 20,
    // and the colour a plain grey.
    old.WriteSection("CBoundingBox", "CBoundingBox") << kUnitBox << 20.0f;
    old.WriteSection("CBoundingInterface", "1") << CRect4(0, 0, 4, 4) << ULong(0x11223344);
    CBoundingBox box;
    box.LoadProperty(&old);
    EXPECT_EQ(box.GetFixedScreenSize(), 50);
    EXPECT_EQ(box.GetRenderColor(), 0xFF808080);
    EXPECT_EQ(box.GetFlag(), 0);

    CDataStorage round;
    round.WriteSection("CBoundingSphere", "1") << 2.0f << CVector3(10, 0, 0);
    EXPECT_TRUE(IsNear(CBoundingSphere(FOID_BOUNDING_INTERFACE, &round).GetLocalBox(), {{8, -2, -2}, {12, 2, 2}}));
}

TEST(Bounding, TellsItsOwnerOfChangesOnly)
{
    CSceneContext scene;
    CCallTrace trace;
    C3DObject* object = scene.Make();
    object->GetPositionObject()->SetMotionData(MotionType::Position, CVector3(50, 50, 50));
    C3DObject* world = scene.MakeWorld();
    const CBlockManager* index = world->GetBlockObject()->GetBlockManager();
    const size_t entries = index->GetTotal();
    world->GetNodeObject()->Attach(object);
    object->RegisterMessageProc(MSG_RECALC_REGION, trace.Handler("region"), NewHandlerKey());
    object->RegisterMessageProc(MSG_VIEW_RECT_CHANGED, trace.Handler("rect"));

    // The second round repeats both values and must stay silent. The handlers were registered
    // after placing and attaching, so neither step is traced.
    CTemplateMessageData<CBox> fit({{59, -5, -5}, {61, 5, 5}});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(object->SendToSelf(MSG_BOUNDING, &fit), RESULT_NOT_HANDLED);
        object->GetBoundingInterface()->SetViewRect({0, 0, 5, 5});
    }
    EXPECT_EQ(trace.Take(), "region rect");

    // A sphere takes its radius from the width, and gives its local cube whichever is asked for.
    CBox box;
    object->GetBoundingInterface()->GetRealBox(box, false);
    EXPECT_TRUE(IsNear(box, {{59, -1, -1}, {61, 1, 1}}));
    EXPECT_TRUE(IsNear(object->GetBoundingInterface()->GetOBB()->GetCenter(), {110, 50, 50}));

    // New bounds take the object's place at once, and here cover two blocks.
    const auto wide = MakeReference<CBoundingBox>();
    wide->SetBoundingBox({kZeroVector, {60, 1, 1}});
    object->SetBoundingInterface(wide.Get());
    wide->GetRealBox(box, false);
    EXPECT_TRUE(IsNear(box, {{50, 50, 50}, {110, 51, 51}}));
    // An object counts once for each block it covers, so this single one adds two entries.
    EXPECT_EQ(index->GetTotal(), entries + 2);
}

} // namespace
} // namespace zarn
