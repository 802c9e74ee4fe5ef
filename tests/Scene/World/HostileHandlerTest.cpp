/*
 * Runs handlers that delete, replace or strip an object while the engine is in the middle of
 * input, sorting or drawing, and checks that the bystanders are still drawn. A test builds either
 * a 3D scene seen by a camera or a tree of GUI objects, then registers a handler on the actor for
 * the message that belongs to the chosen moment. Two rounds of drawing, pointer moves and frames
 * follow. The first call of the handler does the deed, and the rest of the run has to cope with
 * the result.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "tests/Support/Scene/SceneTest.h"

#include <tuple>

namespace zarn {
namespace {

// Pointer and TreeDrawing use the GUI tree, the other moments the camera and its scene.
enum class Moment { Pointer, Picking, Sorting, SceneDrawing, TreeDrawing };
// The values index the test's array of victims, so both must keep the same order.
enum class Victim { Itself, Sibling, Parent };
enum class Deed { Delete, DeleteAndCollect, Replace, ReplaceComponents, StripComponents };

/// Handlers may delete or replace anything at any moment. The sanitizers are these tests' other half.
/// A parent holds the actor, in the middle of the view, and a sibling; two bystanders come before and after them.
class HostileHandler : public CSceneTest, public testing::WithParamInterface<std::tuple<Moment, Victim, Deed>> {
protected:
    static constexpr uint32_t kFirstColor = colors::kRed, kSiblingColor = colors::kGreen, kLastColor = colors::kBlue;

    // The parent's z = 5 and the actor's -5 cancel, so the actor sits at the origin, where the
    // camera looks. Along x the first box, the actor, the sibling and the last box are at -1, 0, 1
    // and 2, which gives each its own distance from the camera at -20.
    void BuildScene()
    {
        UseFlatLight();
        C3DObject* world = m_scene.MakeWorld();
        m_scene.AddBox(world, {-1, 5, 0}, kFirstColor);
        m_parent = m_scene.AddBox(world, {0, 0, 5}, colors::kYellow);
        m_actor = m_scene.AddBox(m_parent, {0, 0, -5});
        m_sibling = m_scene.AddBox(m_parent, {1, 0, -10}, kSiblingColor);
        m_scene.AddBox(world, {2, -5, 0}, kLastColor);
        // It has a label, so the camera resizes its rectangle while it sorts.
        m_scene.MakeGUIObject({}, m_actor);

        m_root = m_scene.MakeGUIObject(GetWindowRect());
        m_camera = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, world);
        m_camera->SetCamVector({-20, 0, 0}, kZeroVector, kAxisZ);
    }

    // In window coordinates the actor covers 24 to 40 and the sibling 28 to 46, so they overlap
    // and the pointer at (32, 32) is over both. m_camera stays null, which sends drawing and input
    // through the tree.
    void BuildGUI()
    {
        m_root = m_scene.MakeGUIObject(GetWindowRect());
        m_scene.MakeGUIObject({0, 0, 8, 8}, m_root, kFirstColor);
        m_parent = m_scene.MakeGUIObject({16, 16, 48, 48}, m_root, colors::kYellow);
        m_actor = m_scene.MakeGUIObject({8, 8, 24, 24}, m_parent);
        m_actor->RegisterFunctionObject(FOID_RENDER_OBJECT, MakeReference<CAlwaysDrawn>().Get());
        m_sibling = m_scene.MakeGUIObject({12, 12, 30, 30}, m_parent, kSiblingColor);
        m_scene.MakeGUIObject({56, 56, 64, 64}, m_root, kLastColor);
    }

    CPicture DrawFrame()
    {
        BeginFrame2D();
        CTemplateMessageData<CWindowManagerBase*> data(&Host());
        if (m_camera)
            m_camera->MessageProc(m_root->GetID(), MSG_RENDER_VIEW, &data);
        else
            m_root->Render(&Host(), false, true);
        return ReadWindow();
    }

    void MovePointer(const CPoint2& point)
    {
        CWindowMessageData input(nullptr, 0, CWindowMessageData::PackPoint(point));
        if (m_camera)
            m_camera->MessageProc(m_root->GetID(), MSG_MOUSE_MOVE, &input);
        else
            m_root->GetNodeObject()->Traverse(TRAVERSE_POINTER_AND_KEYS, {}, MSG_MOUSE_MOVE, &input);
    }

    void Commit(Deed deed, CGraphicObject* victim)
    {
        if (deed == Deed::StripComponents) {
            // After this the victim has no node object, which the deleting branch below relies on,
            // so a victim can be stripped only once.
            for (const int foid : {FOID_BOUNDING_INTERFACE, FOID_GRAPHIC_NODE_OBJECT, FOID_POSITION_OBJECT})
                victim->UnregisterFunctionObject(foid);
        } else if (deed == Deed::ReplaceComponents) {
            CDataStorage properties;
            properties.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_SPHERE << 0;
            // Loading properties into the live object names other bounds for it while its handler
            // is still running.
            victim->LoadProperty(&properties);
        } else {
            // The parent is read first, because the victim may be gone after the collection.
            CBase* parent = victim->GetNodeObject()->GetParentOwner();
            victim->SendToSelf(MSG_DELETE);
            // Collecting at once, rather than at some later time, takes the object away while the
            // callers of this handler are still at work.
            if (deed != Deed::Delete)
                m_scene.Objects().GarbageCollection(false);
            // The newcomer joins the parent's children, which a caller may be going through at
            // this moment.
            if (deed == Deed::Replace)
                m_scene.AddBox(parent, {0, 0, 50});
        }
    }

    // Reports success without drawing, so the actor adds no pixels to the colours that are
    // counted.
    class CAlwaysDrawn final : public CRenderObject {
        Result RenderBody(CWindowManagerBase*, bool) override { return RESULT_OK; }
    };

    // Null in the GUI tests; DrawFrame and MovePointer choose their way by it.
    C3DCamera* m_camera = nullptr;
    CGraphicObject* m_root = nullptr;
    CGraphicObject* m_parent = nullptr;
    CGraphicObject* m_actor = nullptr;
    CGraphicObject* m_sibling = nullptr;
};

TEST_P(HostileHandler, LeavesTheOthersDrawn)
{
    const Moment moment = std::get<Moment>(GetParam());
    const Victim victim = std::get<Victim>(GetParam());
    if (moment == Moment::Pointer || moment == Moment::TreeDrawing)
        BuildGUI();
    else
        BuildScene();
    // Lets the new scene settle before the handler is there to react.
    m_scene.RunFrames();

    const bool duringInput = moment == Moment::Pointer || moment == Moment::Picking;
    const int message = duringInput ? MSG_MOUSE_OVER : moment == Moment::Sorting ? MSG_VIEW_RECT_CHANGED : MSG_RENDERED;
    int calls = 0;
    m_actor->GetRenderObject()->ResetFlag(RENDER_NO_FADE_IN);
    m_actor->GetRenderObject()->SetColorToSubtree(true);
    m_actor->GetRenderObject()->SetEffectMotion(EffectMotionType::Current, {0, 0, 0, 1});
    m_actor->RegisterMessageProc(message, MakeHandler([&] {
                                     // Only the first call does the deed. Later ones are just
                                     // counted, so the victim is not deleted or stripped twice.
                                     if (calls++ == 0) {
                                         CGraphicObject* const victims[] = {m_actor, m_sibling, m_parent};
                                         Commit(std::get<Deed>(GetParam()), victims[static_cast<int>(victim)]);
                                     }
                                     return RESULT_NOT_HANDLED;
                                 }));

    for (int frame = 0; frame < 2; ++frame) {
        const CPicture picture = DrawFrame();
        EXPECT_GT(picture.Count(kFirstColor), 20) << frame;
        EXPECT_GT(picture.Count(kLastColor), 20) << frame;
        if (victim == Victim::Itself) {
            EXPECT_GT(picture.Count(kSiblingColor), 20) << frame;
        } else if (victim == Victim::Sibling && calls > 0) {
            EXPECT_EQ(picture.Count(kSiblingColor), 0) << frame;
        }
        MovePointer({32, 32});
        // Takes the pointer off the actor, so that the next round can enter it anew.
        MovePointer({1, 60});
        m_scene.RunFrames();
    }
    // Without this, a test whose handler was never reached would pass.
    EXPECT_GT(calls, 0);
}

// Five moments, three victims and five deeds make 75 tests.
INSTANTIATE_TEST_SUITE_P(All, HostileHandler,
                         testing::Combine(testing::Values(Moment::Pointer, Moment::Picking, Moment::Sorting,
                                                          Moment::SceneDrawing, Moment::TreeDrawing),
                                          testing::Values(Victim::Itself, Victim::Sibling, Victim::Parent),
                                          testing::Values(Deed::Delete, Deed::DeleteAndCollect, Deed::Replace,
                                                          Deed::ReplaceComponents, Deed::StripComponents)));

} // namespace
} // namespace zarn
