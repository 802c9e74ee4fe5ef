/*
 * Draws graphic objects into a small window and reads the pixels back, to check colour, fade-in,
 * render state, node flags and outline. CScriptedRender replaces an object's render component with
 * a callback, so a test decides what the body draws and which result it gives, while the code
 * round the body stays the real one. Expected colours follow from exact steps of time, which is
 * why time smoothing is off.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Host/RenderModeGuard.h"
#include "Main/GraphicFramework/Scene/Object/Render3D.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneTest.h"

#include <functional>

namespace zarn {
namespace {

class CScriptedRender final : public CRenderObject {
public:
    using CRenderObject::EnableSilhouette;
    // Has to be set before the first draw, since calling an empty std::function throws.
    std::function<Result()> body;

private:
    Result RenderBody(CWindowManagerBase*, bool) override { return body(); }
};

/// Drawn without a camera: x and y from -1 to 1 fill the window of 64 by 64.
class RenderObject : public CSceneTest {
protected:
    void SetUp() override
    {
        CSceneTest::SetUp();
        UseFlatLight();
        m_scene.Time().SetTimeSmooth(false);
    }

    CPicture Draw(CGraphicObject* root)
    {
        BeginFrame();
        root->Render(&Host(), false, true);
        return ReadWindow();
    }

    // The returned reference is good only as long as the object keeps the component, as the local
    // guard ends with this function.
    CScriptedRender& ReplaceRender(CGraphicObject* object)
    {
        const auto render = MakeReference<CScriptedRender>();
        object->UnregisterFunctionObject(FOID_RENDER_OBJECT);
        object->RegisterFunctionObject(FOID_RENDER_OBJECT, render.Get());
        return *render;
    }

    /// An object that fills a white square of 8 pixels, from `left` on.
    C3DObject* AddSquare(CBase* parent, int left)
    {
        C3DObject* object = m_scene.Make(FOID_3D_OBJECT, parent);
        ReplaceRender(object).body = [this, left] {
            SetPixelProjection(GetWindowRect());
            m_device.DrawRectangle({left, 0, left + 8, 8}, colors::kWhite, true);
            return RESULT_OK;
        };
        return object;
    }

    CCallTrace m_trace;
};

TEST_F(RenderObject, DrawsTheBoxThatItsPropertiesDescribe)
{
    CMatrix4 shift = kIdentityMatrix;
    shift.Translate(1, 0, 0);
    CDataStorage properties;
    properties.WriteSection("CRender3D", "CRender3D-2") << ULong(colors::kWhite) << true << true << shift << true;
    properties.WriteSection("CRenderObject", "CRenderObject-2") << CVector4(1, 0, 0, 1) << false << 0x20;
    properties.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_BOX << FOID_RENDER_3D;
    C3DObject* object = m_scene.Make(FOID_3D_OBJECT, nullptr, &properties);
    object->GetPositionObject()->SetMotionData(MotionType::Scale, kOneVector * 0.25f);

    // The box reaches from -1 to 1; moved by 1 and then scaled by 0.25 it covers x from 0 to 0.5
    // and y from -0.25 to 0.25. One unit is 32 pixels, so that is 32 to 48 and 24 to 40.
    const CRect4 drawn(32, 24, 48, 40);
    EXPECT_TRUE(Draw(object).HasOnlyIn(drawn, colors::kRed));
    EXPECT_TRUE(Draw(static_cast<C3DObject*>(object->CloneBase())).HasOnlyIn(drawn, colors::kRed));
}

TEST_F(RenderObject, FadesInByRealTime)
{
    C3DObject* object = AddSquare(nullptr, 0);
    object->GetRenderObject()->SetEffectMotion(EffectMotionType::Current, {1, 0, 0, 1});
    // Were the fade to follow this factor, 100 ms would bring it to 0.04 only.
    m_scene.Time().SetContentsTime(0.1f);

    // The fade takes the place of the object's colour: 0.01 at first, and 0.31 after 100 ms.
    EXPECT_TRUE(IsColor(Draw(object).At(4, 4), 0xFF030303));
    m_scene.RunFrames(1, 100);
    EXPECT_TRUE(IsColor(Draw(object).At(4, 4), 0xFF4F4F4F));
    // Another 300 ms would make 1.21, so the fade is over, the object's own red is back and the
    // run request is dropped.
    m_scene.RunFrames(3, 100);
    EXPECT_TRUE(IsColor(Draw(object).At(4, 4), colors::kRed));
    EXPECT_EQ(object->GetRunBits(), 0u);
}

TEST_F(RenderObject, FadesInOnlyAfterARealAndCompleteDraw)
{
    C3DObject* object = m_scene.Make();
    object->RegisterMessageProc(MSG_RENDERED, m_trace.Handler("rendered"));
    Result answer = RESULT_OK;
    CScriptedRender& render = ReplaceRender(object);
    render.body = [&] { return answer; };

    m_device.SetFlag(ENGINE_SHADOW_PASS);
    Draw(object);
    m_device.ResetFlag(ENGINE_SHADOW_PASS);
    EXPECT_EQ(m_trace.Take(), "");

    // The first RESULT_OK reports and starts the fade, and the second reports nothing new.
    // MakeResult(2, 4) puts the object to rest, and the next RESULT_OK reports and starts again.
    for (const Result each : {RESULT_OK, RESULT_OK, MakeResult(2, 4), MakeResult(2, 4), RESULT_OK}) {
        answer = each;
        Draw(object);
        m_trace.Add(object->GetRunBits() != 0 ? "runs" : "rests");
    }
    EXPECT_EQ(m_trace.Take(), "rendered runs runs rests rests rendered runs");

    // The object is still running for its fade here; the component has to take that request along
    // when it goes.
    object->UnregisterFunctionObject(FOID_RENDER_OBJECT);
    EXPECT_FALSE(object->IsInRunMap());
}

TEST_F(RenderObject, SwitchesStateByItsFlagsForTheDrawAlone)
{
    C3DObject* object = m_scene.Make();
    CScriptedRender& render = ReplaceRender(object);
    uint32_t during = 0;
    render.body = [&] {
        during = m_device.GetState();
        return RESULT_OK;
    };
    BeginFrame();
    // Depth test and mask are switched on so that the flags for them have something to change; XOR
    // with `before` then leaves just the bits that differ during the draw.
    m_device.SetDepthTest(true, COMPARE_LESS);
    m_device.SetDepthMask(true);
    const uint32_t before = m_device.GetState();

    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},
                                                   {0x1, STATE_DEPTH_TEST},
                                                   {0x2, STATE_LIGHTING},
                                                   {0x400, STATE_FRONT_FACE_CCW},
                                                   {0x1000, STATE_DEPTH_MASK}};
    for (const auto& [flag, switched] : cases) {
        render.AssignFlag(flag | RENDER_NO_FADE_IN);
        object->Render(&Host(), true, true);
        EXPECT_EQ(during ^ before, switched) << flag;
        EXPECT_EQ(m_device.GetState(), before) << flag;
    }
}

TEST_F(RenderObject, MovesItsColourAtItsSpeedAndStopsOnce)
{
    C3DObject* object = m_scene.Make();
    object->RegisterMessageProc(MSG_RENDER_STOPPED, m_trace.Handler("stopped"));
    CRenderObject* render = object->GetRenderObject();

    // A difference of 0.0005 from the present alpha is too little to start a motion.
    render->SetEffectMotion(EffectMotionType::Destination, {1, 1, 1, 1.0005f});
    EXPECT_FALSE(object->IsInRunMap());

    // The speed's direction does not matter: the way is (-0.6, 0, 0, -0.8), of length 1.
    render->SetEffectMotion(EffectMotionType::Destination, {0.4f, 1, 1, 0.2f});
    // Only the length 2 counts: 0.125 s covers 0.25 of the way, which gives 1 - 0.15 and 1 - 0.2.
    render->SetEffectMotion(EffectMotionType::Speed, {0, 2, 0, 0});
    m_scene.RunFrames(1, 125);
    EXPECT_TRUE(IsNear(render->GetColor(), {0.85f, 1, 1, 0.8f}));

    // Twice the time makes the same frame cover 0.5, so 0.75 of the way is done: 1 - 0.45 and 1 -
    // 0.6.
    m_scene.Time().SetContentsTime(2);
    render->SetMotionByContentsTime(true);
    m_scene.RunFrames(1, 125);
    EXPECT_TRUE(IsNear(render->GetColor(), {0.55f, 1, 1, 0.4f}));

    object->GetNodeObject()->SetFlag(NODE_HIDDEN);
    // One such frame would cover the rest of the way, yet a hidden object does not report a stop.
    m_scene.RunFrames(3, 125);
    EXPECT_EQ(m_trace.Take(), "");
    object->GetNodeObject()->ResetFlag(NODE_HIDDEN);
    m_scene.RunFrames(3, 125);
    EXPECT_EQ(render->GetColor(), CVector4(0.4f, 1, 1, 0.2f));
    EXPECT_EQ(m_trace.Take(), "stopped");
    EXPECT_FALSE(object->IsInRunMap());
}

TEST_F(RenderObject, TintsTheSubtreeButNotTheSiblings)
{
    C3DObject* root = m_scene.Make();
    C3DObject* parent = AddSquare(root, 0);
    for (C3DObject* object : {parent, AddSquare(parent, 10), AddSquare(root, 20)})
        object->GetRenderObject()->SetFlag(RENDER_NO_FADE_IN);
    parent->GetRenderObject()->SetEffectMotion(EffectMotionType::Current, {1, 0, 0, 0.5f});

    for (const bool toSubtree : {false, true}) {
        parent->GetRenderObject()->SetColorToSubtree(toSubtree);
        BeginFrame();
        // With false as the last argument the siblings are drawn as well, so the third square can
        // show that the tint stays off it.
        parent->Render(&Host(), false, false);
        EXPECT_TRUE(IsColor(PixelAt(4, 4), 0xFF800000));
        EXPECT_TRUE(IsColor(PixelAt(14, 4), toSubtree ? 0xFF800000 : colors::kWhite));
        EXPECT_TRUE(IsColor(PixelAt(24, 4), colors::kWhite));
    }
}

TEST_F(RenderObject, DrawsByTheNodesFlagsAndTheRenderMode)
{
    C3DObject* object = m_scene.AddBox(nullptr, {}, colors::kRed, 0.5f);
    CGraphicNodeObject* node = object->GetNodeObject();
    const auto center = [&] { return Draw(object).At(32, 32); };

    node->SetFlag(NODE_DRAW_ON_REDRAW);
    EXPECT_TRUE(IsColor(center(), colors::kRed));
    // Drawn once, the node stays out of the picture until SetRedraw asks for it again.
    EXPECT_TRUE(IsColor(center(), colors::kBlack));
    node->SetRedraw();
    EXPECT_TRUE(IsColor(center(), colors::kRed));
    node->AssignFlag(NODE_HIDDEN);
    EXPECT_TRUE(IsColor(center(), colors::kBlack));

    node->AssignFlag(0);
    object->GetBoundingInterface()->SetRenderColor(colors::kGreen);
    const CRenderModeGuard boundsOnly(&Host(), CWindowManagerBase::RenderMode::BoundsOnly);
    const CPicture picture = Draw(object);
    EXPECT_EQ(picture.Count(colors::kRed), 0);
    EXPECT_GT(picture.Count(colors::kGreen), 100);
}

TEST_F(RenderObject, DrawsAnOutlineOnlyAroundTheBody)
{
    C3DObject* object = m_scene.Make();
    CScriptedRender& render = ReplaceRender(object);
    render.SetFlag(RENDER_NO_FADE_IN);
    render.body = [&] {
        m_trace.Add(STRING::Formatted("%X", render.GetFlag() & ~RENDER_NO_FADE_IN).c_str());
        const bool outline = render.HasFlag(RENDER_OUTLINE);
        SetPixelProjection(GetWindowRect());
        // The bool counts as 0 or 1: the outline grows by 5 on each side, from 20 by 20 to 30 by
        // 30.
        m_device.DrawRectangle(CRect4(20, 20, 40, 40).Enlarge(outline * 5, outline * 5),
                               outline ? colors::kYellow : colors::kBlue, true);
        return RESULT_OK;
    };

    const std::tuple<bool, uint32_t, const char*> cases[] = {
        {false, ENGINE_SILHOUETTE_PASS, ""},
        {true, ENGINE_SILHOUETTE_PASS, "20000 10002"},
        {true, ENGINE_VIEW_WITHOUT_SILHOUETTE, "0"},
        {true, 0, "0 10202"},
    };
    for (const auto& [silhouette, engineFlag, draws] : cases) {
        render.EnableSilhouette(silhouette);
        m_device.SetFlag(engineFlag);
        Draw(object);
        m_device.ResetFlag(engineFlag);
        EXPECT_EQ(m_trace.Take(), draws);
    }
    // The picture is that of the last case: the yellow ring has 900 - 400 pixels, so the outline
    // did not paint over the body, although it was drawn after it.
    EXPECT_TRUE(ReadWindow().HasOnlyIn({20, 20, 40, 40}, colors::kBlue));
    EXPECT_EQ(ReadWindow().Count(colors::kYellow), 30 * 30 - 20 * 20);
    EXPECT_FALSE(m_device.HasState(STATE_STENCIL));
    EXPECT_EQ(render.GetFlag(), RENDER_NO_FADE_IN);
}

} // namespace
} // namespace zarn
