/*
 * Checks how a 3D object answers line and box queries, follows a look-at target and fits into a
 * window rectangle. The collision tests send a query message to the object and read the answer
 * from the same message data. They ask first with the ordinary model, then with one that misses
 * everything, so that a later hit can come only from the bounds.
 */
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// A model that every query misses.
class CHollowRender final : public CRenderObject {
    Result CheckCollisionWithLine(SCheckCollisionWithLine*) override { return RESULT_FAIL; }
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB*) override { return RESULT_FAIL; }
};

/// The object is a cube from x = 8 to 12, turned a quarter about z.
class Object3D : public testing::Test, protected CSceneContext {
protected:
    // Scale 2 doubles the half size of 1, which gives the cube its reach from 8 to 12. The turn
    // leaves that space the same but makes the object's axes differ from the world's.
    Object3D()
    {
        m_object->GetPositionObject()->SetMotionData(MotionType::Rotation, CVector3(0, 0, 90));
        m_object->GetPositionObject()->SetMotionData(MotionType::Scale, kOneVector * 2);
    }

    void MakeHollow()
    {
        m_object->UnregisterFunctionObject(FOID_RENDER_OBJECT);
        m_object->RegisterFunctionObject(FOID_RENDER_OBJECT, MakeReference<CHollowRender>().Get());
    }

    bool HitByLine()
    {
        // Each call writes a whole new query, so nothing is left from the last answer. The line
        // enters the cube at x = 8 of 20, a ratio of 0.4.
        m_line.first = {kZeroVector, {20, 0, 0}, SCheckCollisionWithLine::kRayCast};
        return IsSucceeded(m_object->SendToSelf(MSG_CHECK_LINE_COLLISION, &m_line));
    }

    bool HitByBox(float x, const CVector3& move, uint32_t flags)
    {
        m_box.first = {COBBox(kUnitBox + CVector3(x, 0, 0)), move, flags};
        return IsSucceeded(m_object->SendToSelf(MSG_CHECK_OBB_COLLISION, &m_box));
    }

    C3DObject* m_object = AddBox(nullptr, {10, 0, 0});
    CTemplateMessageData<SCheckCollisionWithLine> m_line{{}};
    CTemplateMessageData<SCheckCollisionWithOBB> m_box{{}};
};

TEST_F(Object3D, AnswersLinesByItsModelOrElseByItsBounds)
{
    ASSERT_TRUE(HitByLine());
    EXPECT_NEAR(m_line.first.hitRatio, 0.4f, 1e-5f);
    EXPECT_EQ(m_line.first.hitObject, m_object->GetID());

    MakeHollow();
    EXPECT_FALSE(HitByLine());
    // The model still misses, but this flag lets the bounds answer lines.
    m_object->GetBoundingInterface()->SetFlag(BOUNDING_ONLY_FOR_LINES);
    EXPECT_TRUE(HitByLine());
}

TEST_F(Object3D, AnswersBoxesByItsModelOrElseByItsBounds)
{
    constexpr uint32_t kOverlap = SCheckCollisionWithOBB::kOverlapOnly;
    EXPECT_FALSE(HitByBox(6, {}, kOverlap));
    EXPECT_TRUE(HitByBox(7.5f, {}, kOverlap));
    ASSERT_TRUE(HitByBox(7.5f, {1, 0, 0}, 0));
    // The normal points back against the move, from the object towards the box.
    EXPECT_TRUE(IsNear(m_box.first.normal, {-1, 0, 0}));

    MakeHollow();
    EXPECT_FALSE(HitByBox(7.5f, {}, kOverlap));
    m_object->GetBoundingInterface()->SetFlag(BOUNDING_ONLY_FOR_BOXES);
    EXPECT_TRUE(HitByBox(7.5f, {}, kOverlap));
    EXPECT_FALSE(HitByBox(6, {}, kOverlap));
    EXPECT_TRUE(HitByBox(7.5f, {1, 0, 0}, 0));

    // A scale of zero leaves a matrix without an inverse, and the query must still end in a miss.
    m_object->GetPositionObject()->SetMotionData(MotionType::Scale, kZeroVector);
    EXPECT_FALSE(HitByBox(0, {}, kOverlap));
}

TEST_F(Object3D, FacesItsTargetUntilToldToStop)
{
    C3DObject* watcher = Make();
    const auto forward = [&] { return watcher->GetPositionObject()->GetWorldMatrix().GetColumn(0); };
    // The offset is added to the target's position without its turn or scale: (10, 0, 0) + (-10,
    // -5, 0) lies along -y from the watcher. Later (7, 9, 0) gives (-3, 4, 0), which has length 5
    // and so the direction (-0.6, 0.8, 0).
    watcher->SetLookatTarget(m_object->GetID(), {{-10, -5, 0}, kZeroVector, kOneVector});
    RunFrames();
    EXPECT_TRUE(IsNear(forward(), {0, -1, 0}));

    m_object->GetPositionObject()->SetMotionData(MotionType::Position, CVector3(7, 9, 0));
    RunFrames();
    EXPECT_TRUE(IsNear(forward(), {-0.6f, 0.8f, 0}));

    // The watcher must get through frames without its target, and after the stop it keeps the last
    // direction.
    m_object->SendToSelf(MSG_DELETE);
    RunFrames(2);
    watcher->SetLookatTarget({}, {});
    EXPECT_FALSE(watcher->IsInRunMap());
    EXPECT_TRUE(IsNear(forward(), {-0.6f, 0.8f, 0}));
}

TEST_F(Object3D, FitsIntoAWindowRectangle)
{
    C3DObject* model = AddBox(MakeGUIObject({5, 5, 200, 200}), {});
    // The rectangle is 100 by 40 with its centre at (70, 50). The cube takes the shorter side as
    // its edge, so it reaches 20 to each side of that centre.
    model->PlaceIn2D({20, 30, 120, 70});
    CBox box;
    model->GetBoundingInterface()->GetRealBox(box, false);
    EXPECT_TRUE(IsNear(box, {{50, 30, -20}, {90, 70, 20}}));
    EXPECT_EQ(model->GetBoundingInterface()->GetViewRect(), CRect4(0, 0, 100, 40));
}

} // namespace
} // namespace zarn
