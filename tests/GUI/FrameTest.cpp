/*
 * Draws frames and views in a test window and compares pixels, rectangles and traced messages. The
 * Frame tests cover clipping, stored properties, dragging and input; RenderTargetFrame draws into
 * a texture, which ShowTexture puts into the window to be read back; the View tests attach cameras
 * and watch what the view passes on to them. Child rectangles are relative to the parent while
 * results are in window pixels, so the expected numbers are sums along the chain of parents. Steps
 * that are expected to fill the log clear it afterwards.
 */
#include "Main/GraphicFramework/GUI/Frame/Frame.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/GUI/Frame/FrameViewportGuard.h"
#include "Main/GraphicFramework/GUI/Frame/View.h"
#include "Main/GraphicFramework/GUI/Window/PixelProjection.h"
#include "Main/GraphicFramework/Rendering/Components/Render2D.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "tests/Support/GUI/GUITest.h"

namespace zarn {
namespace {

using namespace colors;
using Frame = CGUITest;

/// The properties of a frame that clips, and clears to `color`.
CDataStorage Clipping(uint32_t color)
{
    CDataStorage properties;
    // In this version the second value is an int, where the other versions tested below have a
    // bool. The empty rectangle moves none of the frame's edges.
    properties.WriteSection("CFrameBase", "CFrameBase-v001") << true << 1 << ULong(color) << CRect4();
    return properties;
}

CRect4 RectOf(const CGUIObject* object)
{
    return object->GetBoundingInterface()->GetWindowRect();
}

TEST_F(Frame, NestedFramesClip)
{
    CFrame* outer = Make<CFrame>(Window(), {10, 10, 110, 60}, 0, Clipping(kRed));
    // In the window this frame would reach from 90,40 to 150,90, but the outer one cuts it at
    // 110,60. Its blue child starts further left, at 70,50, and is cut on both sides, leaving
    // 90,50 to 110,60.
    CFrame* inner = Make<CFrame>(outer, {80, 30, 140, 80}, 0, Clipping(kGreen));
    Make(inner, {-20, 10, 100, 100}, kBlue);
    // Starts at x 130, wholly beyond the outer frame's edge at 110, so not even its clear colour
    // may appear.
    Make<CFrame>(outer, {120, 0, 150, 20}, 0, Clipping(kWhite));
    // A sibling of the outer frame, made last: it shows that the clipping has ended with the
    // frame.
    Make(Window(), {150, 70, 160, 80}, kYellow);

    const CPicture picture = Draw();
    EXPECT_EQ(picture.BoundsOf(kRed), CRect4(10, 10, 110, 60));
    EXPECT_TRUE(picture.HasOnlyIn({90, 40, 110, 50}, kGreen));
    EXPECT_TRUE(picture.HasOnlyIn({90, 50, 110, 60}, kBlue));
    EXPECT_EQ(picture.Count(kWhite), 0);
    EXPECT_TRUE(picture.HasOnlyIn({150, 70, 160, 80}, kYellow));
}

TEST_F(Frame, ReadsEachVersionOfItsSectionAndClonesIt)
{
    // The rectangle is added edge by edge: 10 + 1, 10 + 2, 50 - 3 and 50 - 4 give 11, 12, 47, 46.
    // Version "1" clears the whole frame even though the same values follow in its section.
    const std::pair<const char*, CRect4> cases[] = {
        {"1", {10, 10, 50, 50}},
        {"CFrameBase-2", {11, 12, 47, 46}},
        {"CFrameBase-v001", {11, 12, 47, 46}},
    };
    for (const auto& [version, cleared] : cases) {
        CDataStorage properties;
        CParamSet& section = properties.WriteSection("CFrameBase", version) << true;
        (STRING(version) == "CFrameBase-v001" ? section << 1 : section << true) << ULong(kRed) << CRect4(1, 2, -3, -4);
        auto* source = Make<CFrameBase>(nullptr, {10, 10, 50, 50}, 0, properties);

        auto* clone = static_cast<CFrameBase*>(source->CloneBase());
        // The source has no parent and stays out of the window, so the red pixels prove that the
        // clone took over the properties.
        Window()->GetNodeObject()->Attach(clone);
        EXPECT_TRUE(Draw().HasOnlyIn(cleared, kRed)) << version;
        // The next case needs an empty window, or this clone's red would be counted with its own.
        clone->Delete(false);
    }
}

TEST_F(Frame, AViewportGuardClipsForItsScope)
{
    CFrame* frame = Make<CFrame>(Window(), {10, 10, 50, 50});
    Draw();
    CGraphicAPI& device = *Manager().GetGraphicAPI();
    {
        const CFrameViewportGuard guard(&Manager(), frame, {1, 2, -3, -4});
        EXPECT_TRUE(guard.IsDrawing());
        EXPECT_EQ(device.GetClipRect(), CRect4(11, 12, 47, 46));
        // Shifted by 50 this area runs from x 60 to 100, past the frame's right edge at 50, so
        // there is nothing to draw. The temporary guard ends within the line, while the outer one
        // is still in force.
        EXPECT_FALSE(CFrameViewportGuard(&Manager(), frame, {50, 0, 50, 0}).IsDrawing());
    }
    // Both guards are gone here, and the device has to be back at the whole window.
    EXPECT_EQ(device.GetViewport(), CRect4(0, 0, kWidth, kHeight));
    EXPECT_FALSE(frame->HasOwnViewport());
}

TEST_F(Frame, IsDraggedAsItsSnapModeAllows)
{
    // The frame is 100 by 20 in a window of 200 by 100. Mode 0 moves freely, even outside; mode 1
    // keeps the frame inside, so 95 becomes 80; mode 2 also pulls it to an edge nearer than 10. At
    // 91,9 both gaps are 9 and it lands on 100,0, while at 90,10 both are 10 and it stays.
    const struct {
        int mode;
        bool enabled;
        CPoint2 by;
        CPoint2 corner;
    } cases[] = {
        {0, true, {-60, 65}, {-10, 95}}, {0, false, {5, 5}, {50, 30}},   {1, true, {-60, 65}, {0, 80}},
        {1, true, {45, -25}, {95, 5}},   {2, true, {41, -21}, {100, 0}}, {2, true, {40, -20}, {90, 10}},
    };
    for (const auto& [mode, enabled, by, corner] : cases) {
        CDataStorage properties;
        properties.WriteSection("CMoveHeader", "CMoveHeader-v001")
            << MSG_LBUTTON_DOWN << MSG_LBUTTON_UP << mode << 0 << 0 << enabled;
        CFrame* frame = Make<CFrame>(Window(), {50, 30, 150, 50}, 0, properties);

        Drag({60, 40}, CPoint2(60, 40) + by);
        // Comes after the button is up: a frame still holding on to the pointer would jump along
        // and miss the expected corner.
        SendAt(HOST_MOUSE_MOVE, {1, 1});
        EXPECT_EQ(RectOf(frame), CRect4(0, 0, 100, 20).MoveRect(corner.x, corner.y)) << mode << " " << by.x;
        EXPECT_FALSE(Input().IsFocused(frame->GetID()));
        frame->Delete(false);
    }
}

TEST_F(Frame, ATitleBarDragsTheObjectThatItNames)
{
    CDataStorage properties;
    // Version "1" carries a name after the mode, and the drag then moves the object of that name
    // instead of the bar.
    properties.WriteSection("CMoveHeader", "1") << MSG_LBUTTON_DOWN << MSG_LBUTTON_UP << 0 << CBaseName("body", false);
    CGUIObject* body = Make(Window(), {50, 30, 150, 80});
    CFrame* bar = Make<CFrame>(body, {0, 0, 100, 10}, 0, properties);
    // Named only after the bar exists, so the bar cannot have found it while being made.
    body->SetInstanceName({"body", false});

    Drag({60, 35}, {40, 45});
    EXPECT_EQ(RectOf(body), CRect4(30, 40, 130, 90));
    // The bar moves by the same -20,10 because it is a child of the body, not because it is
    // dragged itself.
    EXPECT_EQ(RectOf(bar), CRect4(30, 40, 130, 50));
}

TEST_F(Frame, TakesThePointerAndTouchesButKeysOnlyWhenAskedTo)
{
    CDataStorage takesKeys;
    takesKeys.WriteSection("CFrame", "1") << true;
    Make<CFrame>(Window(), {0, 0, 50, 50});
    EXPECT_EQ(SendAt(HOST_RBUTTON_DOWN, {5, 5}), RESULT_OK);
    EXPECT_EQ(SendAt(HOST_TOUCH_BEGIN, {5, 5}), RESULT_OK);
    // Without a "CFrame" section the key passes through, although the same frame has just taken
    // the pointer and the touch.
    EXPECT_EQ(Send(HOST_KEY_DOWN), RESULT_NOT_HANDLED);
    Make<CFrame>(Window(), {0, 0, 50, 50}, 0, takesKeys);
    EXPECT_EQ(Send(HOST_KEY_DOWN), RESULT_OK);
}

/// A frame of 96 by 24 in a texture of 128 by 32, with a child and a nested frame along its top.
class RenderTargetFrame : public CGUITest {
protected:
    void SetUp() override
    {
        CGUITest::SetUp();
        // Has no parent, so it is not drawn as part of the window; registering it with the manager
        // below gets its texture filled during Draw.
        m_frame = Make<CFrame>(nullptr, {0, 0, 96, 24}, 0, Clipping(kRed));
        m_child = Make(m_frame, {0, 0, 24, 6}, kGreen);
        // The yellow child is 90 wide but ends with its frame, 24 wide, which tests that clipping
        // also works inside the texture.
        Make(Make<CFrame>(m_frame, {48, 0, 72, 12}, 0, Clipping(kBlue)), {0, 0, 90, 6}, kYellow);
        ASSERT_TRUE(m_frame->AsRenderTarget({}, 0));
        Manager().RegisterRenderTargetFrame(m_frame->GetID());
    }

    /// The texture as an image would be shown: its first row on top.
    CPicture ShowTexture()
    {
        // Has to come first, since this is what renders the frame into its texture.
        Draw();
        CGraphicAPI& device = *Manager().GetGraphicAPI();
        const CCanvasGuard canvas(&device, true);
        // With one unit for each window pixel and a rectangle of 128 by 32, a texel covers exactly
        // one pixel, so the tests can state texture coordinates.
        device.SetProjectionMatrix(MakePixelProjection({0, 0, kWidth, kHeight}));
        const float corners[] = {0, 0, 0, 1, 1, 0, 1, 1};
        device.DrawRectangle({0, 0, 128, 32}, kWhite, true, 0, m_frame->GetRenderTarget(), corners);
        return CPicture::ReadFramebuffer(kWidth, kHeight);
    }

    // Hands the message straight to the frame, without host or input manager, as the frame lies
    // outside the window's tree.
    Result Redirect(int message, const CPoint2& point)
    {
        CWindowMessageData data(&m_host, 0, CWindowMessageData::PackPoint(point));
        return m_frame->MessageProc({}, message, &data);
    }

    CFrame* m_frame = nullptr;
    CGUIObject* m_child = nullptr;
};

TEST_F(RenderTargetFrame, FillsItsTextureTheRightWayUpWithNestedFramesInPlace)
{
    EXPECT_EQ(Manager().GetGraphicAPI()->GetTextureSize(m_frame->GetRenderTarget()), CRect4(0, 0, 128, 32));
    const CPicture picture = ShowTexture();
    // The content is stretched by 128 / 96 = 32 / 24 = 4 / 3: the child of 24 by 6 becomes 32 by
    // 8, and the nested frame at x 48 starts at 64.
    EXPECT_EQ(picture.BoundsOf(kRed), CRect4(0, 0, 128, 32));
    EXPECT_TRUE(picture.HasOnlyIn({0, 0, 32, 8}, kGreen));
    EXPECT_TRUE(picture.HasOnlyIn({64, 0, 96, 8}, kYellow));
    EXPECT_TRUE(picture.HasOnlyIn({64, 8, 96, 16}, kBlue));
}

TEST_F(RenderTargetFrame, PassesOnThePointerAndIsRedrawnForAllButMoves)
{
    Trace(m_child, MSG_LBUTTON_CLICK, "click");
    Trace(m_child, MSG_MOUSE_MOVE, "move");
    // Brings the texture up to date, so that a wish to be redrawn can only come from the messages
    // that follow.
    Draw();
    Redirect(MSG_REDIRECTED_MOUSE_MOVE, {10, 3});
    EXPECT_FALSE(m_frame->UpdateRender());
    Redirect(MSG_REDIRECTED_LBUTTON_CLICK, {10, 3});
    // Below the child, so the trace holds a single click.
    Redirect(MSG_REDIRECTED_LBUTTON_CLICK, {10, 29});
    EXPECT_TRUE(m_frame->UpdateRender());
    EXPECT_EQ(m_trace.Take(), "move click");
}

TEST_F(RenderTargetFrame, PassesOnThePointerOnceThatAPictureOfItselfHandsBack)
{
    // A child over the whole frame shows the frame's own texture, and so hands what the frame passes on back to it.
    CDataStorage properties(m_engine.GetContext());
    // The section ends with the frame's own ID, which makes the frame's texture the picture that
    // this component shows.
    properties.WriteSection("CRender2D", "CRender2D-6")
        << ULong(kWhite) << true << false << false << true << false << true << m_frame->GetID();
    CGUIObject* mirror = Make(m_frame, {0, 0, 96, 24});
    mirror->RegisterFunctionObject(FOID_RENDER_OBJECT, MakeReference<CRender2D>(FOID_RENDER_OBJECT, &properties).Get());
    mirror->GetRenderObject()->SetFlag(RENDER_NO_FADE_IN);
    // Not handled, so that the frame goes on to pass the message down after it has been traced.
    Trace(m_frame, MSG_REDIRECTED_LBUTTON_DOWN, "press", RESULT_NOT_HANDLED);
    Draw();

    // At y 10 the point misses the green child and meets the mirror. The first "press" is this
    // call, the second is the mirror handing it back; passing it on again would repeat without
    // end.
    Redirect(MSG_REDIRECTED_LBUTTON_DOWN, {1, 10});
    EXPECT_EQ(m_trace.Take(), "press press");
}

TEST_F(RenderTargetFrame, ComesBackAfterALossOfTheDevice)
{
    m_frame->AsRenderTarget(Window()->GetID(), 0);
    const CPicture before = ShowTexture();

    // Takes place before the device hears of the loss, so the old texture cannot be what is shown
    // later. The device is set up again before the manager looks for the loss.
    m_gl.Replace();
    Manager().GetGraphicAPI()->OnDeviceLost();
    Manager().GetGraphicAPI()->OnInitAfterDeviceLost();
    Manager().CheckForDeviceLost();
    m_engine.log.Clear(); // The window has no model to be given the new texture.
    EXPECT_TRUE(ShowTexture() == before);
}

TEST_F(RenderTargetFrame, AnEmptyFrameIsRefused)
{
    // Left and right are both 5, so it has no width. The refusal must leave neither a texture nor
    // a changed rectangle behind.
    CFrame* empty = Make<CFrame>(Window(), {5, 5, 5, 20});
    EXPECT_FALSE(empty->AsRenderTarget(Window()->GetID(), 0));
    EXPECT_TRUE(empty->GetRenderTarget().IsNull());
    EXPECT_EQ(RectOf(empty), CRect4(5, 5, 5, 20));
    m_engine.log.Clear();
}

/// A camera that only traces what a view sends it.
class CTracingCamera : public C3DCamera {
public:
    CTracingCamera(CGlobalData* context, CCallTrace& trace, const char* name)
        : C3DCamera(context), m_trace(trace), m_name(name)
    {}

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override
    {
        // Messages that do not come from a view, such as those of the camera's own setup, keep
        // their normal handling and stay out of the trace.
        if (!FindObject<CView>(GetGlobalData(), sender))
            return C3DCamera::MessageProc(sender, message, data);
        m_trace.Add(STRING::Formatted("%s%X", m_name, message).c_str());
        return answer;
    }

    // Tests change it to make the camera refuse what a view sends.
    Result answer = RESULT_OK;

private:
    CCallTrace& m_trace;
    const char* m_name;
};

class View : public CGUITest {
protected:
    void SetUp() override
    {
        CGUITest::SetUp();
        m_view = Make<CView>(Window(), {0, 0, 50, 50});
    }

    CTracingCamera* MakeCamera(const char* name) { return new CTracingCamera(m_engine.GetContext(), m_trace, name); }
    Result Attach(const CBase* camera)
    {
        // A null camera becomes an empty ID, which detaches the current one.
        CTemplateMessageData data(camera ? camera->GetID() : CGeneralID<1000>());
        return m_view->SendToSelf(MSG_ATTACH_CAMERA, &data);
    }

    CView* m_view = nullptr;
};

TEST_F(View, TellsItsCamerasOfTheBindingAndHasOneDraw)
{
    const CBase* a = MakeCamera("a");
    const CBase* b = MakeCamera("b");
    Attach(a);
    Attach(b);
    Attach(b);
    // Attaching b first ends the binding of a with 40009; attaching b a second time sends nothing.
    EXPECT_EQ(m_trace.Take(), "a40008 a4002C a40009 b40008 b4002C");

    // The window is no camera. The refusal keeps b attached, as the 40007 of the next draw shows.
    EXPECT_EQ(Attach(Window()), RESULT_BAD_DATA);
    m_engine.log.Clear();
    Draw();
    Attach(nullptr);
    Draw();
    // One 40007 although Draw ran twice: the second ran after the camera was detached.
    EXPECT_EQ(m_trace.Take(), "b40007 b40009");
}

TEST_F(View, FollowsThePointerBeyondItsEdgesUntilTheCameraLetsGo)
{
    CTracingCamera* camera = MakeCamera("");
    Attach(camera);
    // From here on the view holds the pointer; the messages sent so far are dropped from the
    // trace.
    m_view->SendToSelf(MSG_START_CONTROL);
    m_trace.Take();

    SendAt(HOST_MOUSE_MOVE, {90, 90});
    camera->answer = RESULT_FAIL;
    // Still delivered, and the answer to it ends the control. The move to 92 then finds no one,
    // hence two messages for three moves.
    SendAt(HOST_MOUSE_MOVE, {91, 90});
    SendAt(HOST_MOUSE_MOVE, {92, 90});
    EXPECT_EQ(m_trace.Take(), "40062 40062");
    EXPECT_FALSE(Input().IsFocused(m_view->GetID()));
}

TEST_F(View, IsLeftWhateverItsCameraAnswers)
{
    Attach(MakeCamera(""));
    Trace(m_view, MSG_MOUSE_LEAVE, "left");
    m_trace.Take();
    m_view->SendToSelf(MSG_MOUSE_LEAVE);
    // The camera is asked first and answers RESULT_OK, yet the view's own handler has to run too.
    EXPECT_EQ(m_trace.Take(), "1000B left");
}

TEST_F(View, InsideItsOwnCameraSceneIsLeftOnce)
{
    auto* camera = new C3DCamera(m_engine.GetContext(), FOID_3D_CAMERA);
    camera->Init();
    ASSERT_EQ(Attach(camera), RESULT_OK);
    // Puts the view into the scene of the camera it shows, so news of the pointer could reach it
    // twice: directly and by way of the camera.
    const STempCulledGUIData inScene[] = {{m_view->GetID(), {0, 0, 50, 50}}};
    camera->AddToGUIVector(inScene);
    Trace(m_view, MSG_MOUSE_LEAVE, "left");
    SendAt(HOST_MOUSE_MOVE, {10, 10});
    // Without a hovered view the rest would prove nothing, as there would be nothing to leave.
    ASSERT_TRUE(m_view->GetNodeObject()->HasFlag(NODE_HOVERED));
    m_trace.Take();

    SendAt(HOST_MOUSE_MOVE, {150, 80});
    EXPECT_EQ(m_trace.Take(), "left");
    EXPECT_FALSE(m_view->GetNodeObject()->HasFlag(NODE_HOVERED));
}

} // namespace
} // namespace zarn
