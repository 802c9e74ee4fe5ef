/*
 * Drives one camera through the messages that its view would send, and checks the projection,
 * picking, pointer traffic and loaded properties that result. A pick finds nothing until a frame
 * has been drawn, so tests call Draw() before they send the pointer. Pointer input then goes
 * through the camera to the object under the point, and the host keeps a record of the last hit.
 * Boxes reach one unit from their centre, so one at the origin has its near face nine units from
 * the eye.
 */
#include "tests/Scene/Camera/CameraTest.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Main/GraphicFramework/Scene/World/CameraGuards.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"

namespace zarn {
namespace {

using Camera = CCameraTest;

TEST_F(Camera, ProjectsItsVolumeOntoTheClipVolume)
{
    // Held by reference, so the checks after each change read the camera's present matrix and not
    // a copy from the start.
    const CMatrix4& toClip = m_camera->GetCurrentMatrix(MatrixType::ViewProjection);
    CTemplateMessageData2<CRect4, CRect4> wide({}, {0, 0, 200, 100}), flat({}, {0, 0, 200, 0});
    // The new rectangle sets the aspect to 200 / 100 = 2. The flat one has no height to divide by,
    // so it is refused and the aspect of 2 stays for the checks below.
    EXPECT_EQ(FromView(MSG_VIEW_RECT_CHANGED, &wide), RESULT_OK);
    EXPECT_EQ(FromView(MSG_VIEW_RECT_CHANGED, &flat), RESULT_FAIL);
    // One unit ahead of the eye the view is one unit high and two wide on either side of its axis,
    // so this is the top right corner of the near plane, at depth 0. The next point is 1000 units
    // ahead and 2000 to the left: the left edge of the far plane, at depth 1.
    EXPECT_TRUE(IsNear(toClip * CVector3(-9, -2, 1), {1, 1, 0}));
    EXPECT_TRUE(IsNear(toClip * CVector3(990, 2000, 0), {-1, 0, 1}));

    // Bounds takes four numbers, in the order left, top, right, bottom, so a single float is
    // refused.
    EXPECT_FALSE(m_camera->SetProjectionInfo(ProjectionInfo::Bounds, 5.0f));
    m_camera->SetProjectionInfo(ProjectionInfo::Bounds, std::array{-400.0f, 300.0f, 400.0f, -100.0f});
    // Mode 0 is the orthographic projection, in which the bounds are world units at every depth.
    m_camera->SetProjectionInfo(ProjectionInfo::Mode, 0.0f);
    EXPECT_TRUE(IsNear(toClip * CVector3(-9, -400, 300), {1, 1, 0}));
    EXPECT_TRUE(IsNear(toClip * CVector3(990, 400, -100), {-1, -1, 1}));
    // The window reaches 300 up but just 100 down, so the same distance of 250 is inside above the
    // axis and outside below it. A volume centred on the axis would treat both points alike.
    EXPECT_TRUE(m_camera->IsVisible({0, 0, 250}, 1));
    EXPECT_FALSE(m_camera->IsVisible({0, 0, -250}, 1));
}

TEST_F(Camera, PicksTheNearestBoxAndThePointOnIt)
{
    C3DObject* front = m_scene.AddBox(m_world, kZeroVector);
    C3DObject* back = m_scene.AddBox(m_world, {5, 0, 0});
    EXPECT_EQ(m_camera->Pickup(kEye, {10, 0, 0}), nullptr) << "nothing has been drawn";
    Draw();

    CVector3 hit;
    EXPECT_EQ(m_camera->Pickup({32, 32}, &hit), front);
    EXPECT_TRUE(IsNear(hit, {-1, 0, 0}, 0.01f));
    // Two pixels right of the centre and one above it. The face is 9 units away, where a pixel
    // covers 9 / 32 of a unit, which gives the position expected from the host.
    EXPECT_EQ(m_camera->Pickup({34, 31}), front);
    EXPECT_EQ(Host().GetCurrentMousePosInfo().object, front->GetID());
    EXPECT_TRUE(IsNear(Host().GetCurrentMousePosInfo().position, {-1, -2 * 9 / 32.0f, 9 / 32.0f}, 0.01f));
    EXPECT_EQ(m_camera->Pickup({5, 5}), nullptr);
    // A miss must clear the host's record too, or the last object would still seem to be under the
    // pointer.
    EXPECT_TRUE(Host().GetCurrentMousePosInfo().object.IsNull());
    // The ray runs from behind the scene toward the eye, so the back box comes first, and its far
    // face at x = 5 + 1 is hit.
    EXPECT_EQ(m_camera->Pickup({20, 0, 0}, kEye, &hit), back);
    EXPECT_TRUE(IsNear(hit, {6, 0, 0}));

    // An object drawn without a depth test shows through whatever stands before it, so it also
    // wins the pick. The flags here act on the next pick, with no new frame between.
    back->GetRenderObject()->SetFlag(RENDER_NO_DEPTH_TEST);
    EXPECT_EQ(m_camera->Pickup({32, 32}), back);
    back->GetNodeObject()->SetFlag(NODE_IGNORE_INPUT);
    EXPECT_EQ(m_camera->Pickup({32, 32}), front);
    m_camera->SetFlag(CAMERA_NO_PICKING);
    EXPECT_EQ(m_camera->Pickup({32, 32}), nullptr);
}

TEST_F(Camera, TakesWindowPointsIntoItsView)
{
    const C3DObject* box = m_scene.AddBox(m_world, kZeroVector);
    m_view->GetPositionObject()->SetMotionData(MotionType::Position, CVector3(100, 200, 0));
    Draw();

    CSelectionBase selection;
    CTemplateMessageData2<CRect4, CSelectionBase*> request({}, &selection);
    // The view's corner is at (100, 200), so this window point is (32, 32) in the view, its
    // centre, where the box is.
    Host().SetCurrentPoint(nullptr, {132, 232});
    FromView(MSG_PICKUP, &request);
    EXPECT_TRUE(selection.IsIn(box->GetID()));

    CVector3 start, end;
    const CPoint2 topRight(164, 200);
    ASSERT_TRUE(m_camera->GetMouseRayStartEndPosition(start, end, &topRight, false));
    // The point (164, 200) is the view's top right corner. The ray starts there on the near plane,
    // 1 unit from the eye, and ends on the far plane, 1000 units away, where rounding calls for
    // the wider tolerance.
    EXPECT_TRUE(IsNear(start, {-9, -1, 1}, 0.001f));
    EXPECT_TRUE(IsNear(end, {990, -1000, 1000}, 2.0f));
}

TEST_F(Camera, ThePointerLeavesOneBoxBeforeItEntersTheNext)
{
    std::string heard;
    const auto addListener = [&](const std::string& name, const CVector3& position) {
        C3DObject* box = m_scene.AddBox(m_world, position);
        for (const auto& [message, word] :
             {std::pair(MSG_MOUSE_OVER, "over "), {MSG_MOUSE_MOVE, "move "}, {MSG_MOUSE_LEAVE, "leave "}}) {
            const std::string entry = name + word;
            box->RegisterMessageProc(message, MakeHandler([&heard, entry] { return heard += entry, RESULT_OK; }));
        }
        return box;
    };
    const auto move = [&](int x) {
        heard.clear();
        Pointer(MSG_MOUSE_MOVE, {x, 32});
        return heard;
    };
    // From the eye, 16 pixels off the centre is a slope of 0.5, which meets the near faces at y =
    // 4.5 for x = 16 and y = -4.5 for x = 48. The centre column passes between the boxes.
    C3DObject* left = addListener("a:", {0, 5, 0});
    addListener("b:", {0, -5, 0});
    Draw();

    EXPECT_EQ(move(16), "a:over a:move ");
    EXPECT_EQ(move(17), "a:move ");
    EXPECT_EQ(move(48), "a:leave b:over b:move ");
    EXPECT_EQ(move(32), "b:leave ");
    move(48);
    FromView(MSG_MOUSE_LEAVE);
    EXPECT_EQ(heard, "b:over b:move b:leave ");

    // The new key lets this handler stand beside the recording one instead of replacing it. The
    // box is deleted in the middle of its own arrival message, so it must hear neither the move
    // that would follow nor a leave later.
    left->RegisterMessageProc(MSG_MOUSE_OVER, MakeHandler([&] { return left->Delete(false); }), NewHandlerKey());
    EXPECT_EQ(move(16), "a:over ");
    EXPECT_EQ(move(48), "b:over b:move ");

    // A view passes on the pointer's arrival, and then its move.
    FromView(MSG_MOUSE_LEAVE);
    heard.clear();
    Pointer(MSG_MOUSE_OVER, {48, 32});
    Pointer(MSG_MOUSE_MOVE, {48, 32});
    // Two messages came in, but the box hears of its arrival once.
    EXPECT_EQ(heard, "b:over b:move ");
}

TEST_F(Camera, TwoThatPickEachOtherDoNotPassThePointerBackAndForth)
{
    C3DCamera* opposite = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, m_world);
    opposite->SetCamVector(-kEye, kZeroVector, kAxisZ);
    Draw();
    CTemplateMessageData<CWindowManagerBase*> manager(&Host());
    // The second camera needs a frame of its own before it can pick, so it is sent the render
    // message directly.
    opposite->MessageProc(m_view->GetID(), MSG_RENDER_VIEW, &manager);
    ASSERT_EQ(m_camera->Pickup({32, 32}), opposite);
    ASSERT_EQ(opposite->Pickup({32, 32}), m_camera);

    // Each camera is the object under the other's centre, so a move handed on without a stop would
    // go round for ever. The move reaches the opposite camera, which is marked as hovered, and
    // ends there unhandled.
    EXPECT_EQ(Pointer(MSG_MOUSE_MOVE, {32, 32}), RESULT_NOT_HANDLED);
    EXPECT_TRUE(opposite->GetNodeObject()->HasFlag(NODE_HOVERED));
}

TEST_F(Camera, ForgetsWhatItDrewWhenAViewTakesIt)
{
    const C3DObject* box = m_scene.AddBox(m_world, kZeroVector);
    Draw();
    Pointer(MSG_MOUSE_MOVE, {32, 32});
    ASSERT_TRUE(box->GetNodeObject()->HasFlag(NODE_HOVERED));

    // Attaching must drop both the hovered object and the list for picking; the assertion above
    // makes sure that there was a hover to lose.
    FromView(MSG_CAMERA_ATTACH);
    EXPECT_FALSE(box->GetNodeObject()->HasFlag(NODE_HOVERED));
    EXPECT_EQ(m_camera->Pickup({32, 32}), nullptr);
}

TEST_F(Camera, FollowsAnObjectUntilItIsGone)
{
    C3DObject* runner = m_scene.AddBox(m_world, {5, 20, 0});
    m_camera->SetFollowTarget(runner->GetID(), {0, 0, 2});
    Draw();
    // The frame before this has moved the camera, and the one after it must cope with an ID whose
    // object is gone. The target stays at the runner's place plus the offset, and the eye keeps
    // its ten units behind it.
    runner->Delete(false);
    Draw();
    EXPECT_TRUE(IsNear(Target(), {5, 20, 2}));
    EXPECT_TRUE(IsNear(Eye(), {-5, 20, 2}));
    m_camera->SetCamVector(kEye, kZeroVector, kAxisZ);
    EXPECT_TRUE(IsNear(Eye(), kEye));
}

TEST_F(Camera, ItsEyeStopsAtABlockingObject)
{
    m_scene.AddBox(m_world, {-2, 0, 0});
    m_scene.AddBox(m_world, {-6, 0, 0})->GetNodeObject()->SetFlag(NODE_BLOCKS_CAMERA);
    Draw();
    m_camera->SetFlag(CAMERA_EYE_COLLISION);
    // Sets the same vectors again, now with the collision flag on. Between target and eye, the box
    // at -2 does not block, and the one at -6 spans -7 to -5, so the eye stops at its face nearer
    // the target.
    m_camera->SetCamVector(kEye, kZeroVector, kAxisZ);
    EXPECT_TRUE(IsNear(Eye(), {-5, 0, 0}));
    EXPECT_TRUE(IsNear(Target(), kZeroVector));
}

TEST_F(Camera, GuardsPutBackWhatTheyChanged)
{
    // A copy, unlike the reference in the first test, since it must outlast the changes.
    const CMatrix4 before = m_camera->GetCurrentMatrix(MatrixType::ViewProjection);
    {
        const CCameraAttributeGuard attributes(m_camera);
        m_camera->SetCamVector({1, 2, 3}, {4, 5, 6}, kAxisZ);
        m_camera->SetProjectionInfo(ProjectionInfo::Near, 5.0f);
    }
    {
        const CCameraASPGuard aspect(m_camera, 3.0f);
        EXPECT_EQ(m_camera->GetProjectionInfo(ProjectionInfo::Aspect), 3.0f);
    }
    EXPECT_TRUE(IsNear(m_camera->GetCurrentMatrix(MatrixType::ViewProjection), before));
    // The guard has already taken back what it pushed, so this pop finds nothing, which is logged
    // as one failed check.
    m_camera->PopAttribute();
    EXPECT_EQ(m_scene.log.FailedChecks(), 1);
}

TEST_F(Camera, AFlagGuardLeavesTheFlagAsItFoundIt)
{
    struct SCase {
        int countBefore;
        bool set;
        bool counted;
    };
    // The flag counts how often it was set. A counted clear takes one away, so with two before it
    // the flag still shows inside the guard; an uncounted clear removes it whatever the count.
    const SCase cases[] = {{0, true, true},  {0, true, false}, {0, false, true},  {0, false, false}, {1, true, true},
                           {1, true, false}, {1, false, true}, {1, false, false}, {2, true, true},   {2, false, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countBefore << (c.set ? " set" : " clear")
                                        << (c.counted ? " counted" : " uncounted"));
        // Clears the whole count, because a case that begins with two leaves one behind.
        m_camera->ResetFlag(CAMERA_HEAD_LIGHT, true);
        for (int i = 0; i < c.countBefore; ++i)
            m_camera->SetFlag(CAMERA_HEAD_LIGHT);
        {
            const CCameraFlagGuard guard(m_camera, CAMERA_HEAD_LIGHT, c.set, c.counted);
            EXPECT_EQ(m_camera->HasFlag(CAMERA_HEAD_LIGHT), c.set || (c.counted && c.countBefore > 1));
        }
        EXPECT_EQ(m_camera->HasFlag(CAMERA_HEAD_LIGHT), c.countBefore > 0);
        // One reset tells whether the guard restored the count and not merely the flag: from two,
        // one is left and the flag stays on.
        m_camera->ResetFlag(CAMERA_HEAD_LIGHT);
        EXPECT_EQ(m_camera->HasFlag(CAMERA_HEAD_LIGHT), c.countBefore > 1);
    }
}

TEST_F(Camera, CopiesItsViewToACameraThatItBringsIntoItsWorld)
{
    auto* copy = m_scene.Make<C3DCamera>(FOID_3D_CAMERA);
    CTemplateMessageData<CGeneralID<1000>> request(copy->GetID());
    m_camera->SetFlag(CAMERA_NO_PICKING | CAMERA_HEAD_LIGHT);
    ASSERT_EQ(m_camera->SendToSelf(MSG_COPY_CAMERA_INFO, &request), RESULT_OK);
    EXPECT_EQ(copy->GetNodeObject()->GetParentOwner(), m_world);
    // The head light flag stays behind; the picking flag goes along.
    EXPECT_EQ(copy->GetFlag(), CAMERA_NO_PICKING);
    EXPECT_TRUE(IsNear(copy->GetCurrentMatrix(MatrixType::ViewProjection),
                       m_camera->GetCurrentMatrix(MatrixType::ViewProjection)));

    m_camera->GetNodeObject()->Detach(true);
    EXPECT_EQ(m_camera->SendToSelf(MSG_COPY_CAMERA_INFO, &request), RESULT_INVALID_CALL);
}

TEST_F(Camera, LoadsEachVersionOfItsSectionAndClonesThroughIt)
{
    for (const STRING version : {"C3DCamera-1", "C3DCamera-2", "C3DCamera-3", "C3DCamera-v001", "C3DCamera-v002"}) {
        SCOPED_TRACE(version);
        // Versions compare as text, and 'v' sorts after the digits, so v001 and v002 count as
        // later than 3.
        const bool hasProjection = version >= "C3DCamera-2";
        const bool hasUp = version >= "C3DCamera-3";
        CDataStorage properties;
        CParamSet& section = properties.WriteSection("C3DCamera", version) << CVector3(0, 7, 0);
        if (hasUp)
            section << kAxisX;
        section << true << 2.0f << 50.0f << 9.0f << 0.5f << 0.0f << 0.0f << 0.0f << 0.0f << 1.0f;
        // These two numbers stand before the flags, so a reader that takes too few or too many
        // fields gets the wrong flags below.
        if (version >= "C3DCamera-v001")
            section << 3.0f << 30.0f;
        section << int32_t{0x818} << false;

        m_camera = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, m_world, &properties);
        EXPECT_EQ(m_camera->GetFlag(), hasProjection ? 0x818 : 0);
        m_camera = static_cast<C3DCamera*>(m_camera->CloneBase());
        EXPECT_TRUE(IsNear(Target(), {0, 7, 0}));
        EXPECT_TRUE(IsNear(m_camera->GetCamVector(CameraVector::Up), hasUp ? kAxisX : kAxisZ));
        EXPECT_EQ(m_camera->GetProjectionInfo(ProjectionInfo::Far), hasProjection ? 50.0f : 1000.0f);
        // The clone lacks the bit 0x8 that the loaded camera had.
        EXPECT_EQ(m_camera->GetFlag(), hasProjection ? 0x810 : 0);
        // The section ends with false, so a version that reads that far has no controller, while
        // version 1 still gets one.
        EXPECT_EQ(m_camera->GetController() == nullptr, hasProjection);

        // The clone is not in the world yet, and must be for the frame.
        m_world->GetNodeObject()->Attach(m_camera);
        Draw();
        EXPECT_EQ(m_camera->GetProjectionInfo(ProjectionInfo::Aspect), 1.0f) << "the view's aspect replaces it";
    }
    EXPECT_EQ(m_scene.log.FailedChecks(), 0) << m_scene.log.Text();
}

TEST_F(Camera, LoadsItsMaterialFromANestedStorageAndLendsTheDeviceItsShader)
{
    const auto load = [this](const CDataStorage& nested) {
        CDataStorage properties;
        nested.SaveToParam(
            &(properties.WriteSection("C3DCamera", "C3DCamera-v002") << kAxisX << kAxisZ << false << 0 << true));
        // Cleared before each load, so that the log holds the messages of this load alone.
        m_scene.log.Clear();
        m_camera->LoadProperty(&properties);
    };
    CDataStorage nested;
    load(nested);
    EXPECT_TRUE(m_scene.log.Contains("no materialProp for pDefaultRenderShaderData."));

    constexpr int kMaterialFormat = 4;
    SShaderInfo shader;
    shader.SetCustomShaderCode(SShaderInfo::kDefaultMaterialColor, "// custom");
    CMaterialData material;
    material.SetShaderInfo(&shader, nullptr);
    CMaterialResource::SaveToParam(&material, nested.GetData("plain", false), kMaterialFormat);
    load(nested);
    EXPECT_EQ(m_scene.log.Text(), "");

    AddWatchedBox('a', {10, 0, 0}, colors::kWhite, [this] { EXPECT_TRUE(m_device.GetDefaultRenderShaderInfo()); });
    // Loading moved the target to kAxisX, so the usual view is put back.
    m_camera->SetCamVector(kEye, kZeroVector, kAxisZ);
    // The name proves that the box was drawn; otherwise the check in its callback would be skipped
    // unnoticed.
    EXPECT_EQ(Draw(), "a");
    EXPECT_FALSE(m_device.GetDefaultRenderShaderInfo());
}

} // namespace
} // namespace zarn
