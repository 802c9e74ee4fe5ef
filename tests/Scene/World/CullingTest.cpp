/*
 * Checks when a camera draws an object and when it leaves it out. A render component that counts
 * its draws replaces the box's own, and a local function renders one view and returns the count
 * for that frame alone. The first test goes through flags, passes and render orders; the second
 * makes sure that a result remembered from earlier frames does not outlive a change to the object,
 * camera, bounds or clip plane.
 */
#include "Main/GraphicFramework/Scene/Object/Render3D.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "tests/Support/Scene/SceneTest.h"

#include <functional>
#include <utility>

namespace zarn {
namespace {

// Counts how often the body is really rendered, then draws as its base does, so the picture can be
// checked too.
class CCountingRender final : public CRender3D {
public:
    int draws = 0;

private:
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override
    {
        ++draws;
        return CRender3D::RenderBody(manager, partlyVisible);
    }
};

using ObjectCulling = CSceneTest;

TEST_F(ObjectCulling, DrawsWhatTheCameraSeesOnce)
{
    UseFlatLight();
    C3DObject* world = m_scene.MakeWorld();
    C3DObject* box = m_scene.AddBox(world, kZeroVector); // On the corner of eight blocks.
    // The test keeps this reference, so it can read the counter while the object uses the
    // component.
    const auto render = MakeReference<CCountingRender>();
    render->SetBoxColor(colors::kRed);
    render->SetFilled(true);
    box->UnregisterFunctionObject(FOID_RENDER_OBJECT);
    box->RegisterFunctionObject(FOID_RENDER_OBJECT, render.Get());

    const CGraphicObject* view = m_scene.MakeGUIObject(GetWindowRect());
    auto* camera = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, world);
    camera->SetCamVector({-10, 0, 0}, kZeroVector, kAxisZ);
    const auto countDraws = [&] {
        BeginFrame();
        CTemplateMessageData<CWindowManagerBase*> data(&Host());
        camera->MessageProc(view->GetID(), MSG_RENDER_VIEW, &data);
        // Reading also sets the counter back to zero, so draws never add up across frames.
        return std::exchange(render->draws, 0);
    };

    // The near face is 9 away, and reaches 32 / (9 * tan 22.5 degrees) = 8.6 pixels from the centre.
    EXPECT_EQ(countDraws(), 1);
    // With the centre at 32, the edges fall at 23.4 and 40.6, and the pixels they touch give 23
    // and 41.
    EXPECT_EQ(ReadWindow().BoundsOfAllBut(colors::kBlack), CRect4(23, 23, 41, 41));

    // With this flag the view does not draw the box at all, so it is cleared again before the next
    // checks.
    box->GetNodeObject()->SetFlag(NODE_NO_CULLING);
    EXPECT_EQ(countDraws(), 0);
    box->GetNodeObject()->ResetFlag(NODE_NO_CULLING);

    // This flag matters only in the shadow pass: the normal pass still draws the box once.
    render->SetFlag(RENDER_NO_SHADOW);
    EXPECT_EQ(countDraws(), 1);
    m_device.SetFlag(ENGINE_SHADOW_PASS);
    EXPECT_EQ(countDraws(), 0);
    m_device.ResetFlag(ENGINE_SHADOW_PASS);

    // Behind the camera, only the sky and what is endless are drawn.
    box->GetPositionObject()->SetMotionData(MotionType::Position, CVector3(-15, 0, 0));
    EXPECT_EQ(countDraws(), 0);
    box->SetRenderOrder(RENDER_ORDER_SKY, 0, true);
    EXPECT_EQ(countDraws(), 1);
    // The order goes back to the default first, so that the next draw can come only from the flag
    // on the bounds.
    box->SetRenderOrder(RENDER_ORDER_DEFAULT, 0, true);
    box->GetBoundingInterface()->SetFlag(BOUNDING_ALWAYS_VISIBLE);
    EXPECT_EQ(countDraws(), 1);
}

TEST_F(ObjectCulling, WhatTheCameraSawLastIsTestedAgainAfterAnyChangeThatMatters)
{
    UseFlatLight();
    C3DObject* world = m_scene.MakeWorld();
    C3DObject* box = m_scene.AddBox(world, kZeroVector);
    const auto render = MakeReference<CCountingRender>();
    box->UnregisterFunctionObject(FOID_RENDER_OBJECT);
    box->RegisterFunctionObject(FOID_RENDER_OBJECT, render.Get());
    const CGraphicObject* view = m_scene.MakeGUIObject(GetWindowRect());
    auto* camera = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, world);
    const auto countDraws = [&] {
        BeginFrame();
        CTemplateMessageData<CWindowManagerBase*> data(&Host());
        camera->MessageProc(view->GetID(), MSG_RENDER_VIEW, &data);
        return std::exchange(render->draws, 0);
    };
    auto* bounds = box->GetFO<CBoundingBox>(FOID_BOUNDING_INTERFACE);
    // The box reaches from x = -1 to 1, so it is cut off whole, while the camera at x = -10 is on
    // the kept side.
    constexpr CPlane behindTheBox(-1, 0, 0, -5); // Keeps what lies at x < -5.

    // Each change hides the box from a camera that saw it, and its undoing shows it again.
    const struct {
        const char* change;
        std::function<void(bool)> make;
    } cases[] = {
        {"the object moves",
         [&](bool on) {
             // The camera is at x = -10 and looks along +x, so -15 puts the box 5 behind it.
             PositionOf(box)->SetMotionData(MotionType::Position, {on ? -15.0f : 0, 0, 0});
         }},
        {"the camera turns",
         [&](bool on) {
             // The camera now looks along +y, with the box 90 degrees to its side.
             camera->SetCamVector({-10, 0, 0}, on ? CVector3(-10, 10, 0) : kZeroVector, kAxisZ);
         }},
        {"the bounds move aside",
         [&](bool on) {
             // Only the bounds move. They end up 30 to the side at a distance of about 10, far
             // outside the view, although the object itself stays in the middle.
             bounds->SetBoundingBox(on ? CBox({-1, 30, -1}, {1, 32, 1}) : CBox(-kOneVector, kOneVector));
         }},
        {"a mirror cuts it off",
         [&](bool on) { m_device.SetClipPlane(on, 0, on ? &behindTheBox : nullptr, on ? &behindTheBox : nullptr); }},
    };
    camera->SetCamVector({-10, 0, 0}, kZeroVector, kAxisZ);
    for (const auto& [change, make] : cases) {
        ASSERT_EQ(countDraws(), 1) << change;
        // The second draw starts with the box already seen in the frame before, which is the state
        // that the change has to undo.
        ASSERT_EQ(countDraws(), 1) << change;
        make(true);
        EXPECT_EQ(countDraws(), 0) << change;
        // Undoing the change also gives the next case the same start.
        make(false);
        EXPECT_EQ(countDraws(), 1) << change;
    }
}

} // namespace
} // namespace zarn
