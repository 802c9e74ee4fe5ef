/*
 * Checks how a graphic object works with the components, owner, parent and children around it:
 * which components it has and loads, how it is ordered and run, which messages reach its owner,
 * and how deletion and cloning treat a whole tree. CHolder plays the owner, which keeps its
 * graphic object in a member. Called handlers and freed objects leave words in one trace, so that
 * the tests can compare order as well as presence. After a delete message a frame has to run
 * before the objects are really freed.
 */
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "tests/Support/BaseFramework/CallTrace.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// Holds its graphic object as a logic object does: in a member as well, which it asks for what it lacks.
class CHolder final : public CBase {
public:
    // Registration comes first, so that m_graphic holds the object before the reference from its
    // creation is given up.
    CHolder(CGlobalData* context, CGraphicObject* graphic) : CBase(context)
    {
        RegisterFunctionObject(FOID_GRAPHIC_OBJECT, graphic);
        graphic->ReleaseReference();
    }

private:
    // Requests for the graphic object go to the member in every mode. For other kinds a Get is
    // passed to the graphic object, if there is one, and what came in as `component` is handed
    // back otherwise.
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override
    {
        if (foid == FOID_GRAPHIC_OBJECT)
            return GeneralManageMemberFunctionObject(m_graphic, mode, component);
        return mode == ManageFOMode::Get && m_graphic ? m_graphic->GetFO(foid) : component;
    }

    CReferenceGuard<CGraphicObject> m_graphic;
};

class GraphicObject : public testing::Test, protected CSceneContext {
protected:
    bool Exists(const CGeneralID<1000>& id) const { return Objects().FindBase(id) != nullptr; }

    /// Adds `word` to the trace when the object is freed.
    void TraceEnd(CBase* object, const char* word)
    {
        // A shared_ptr runs its deleter even for a null pointer. The handler keeps the copy that
        // outlives this function, so the word is added when the object drops its handlers.
        const std::shared_ptr<void> witness(nullptr, [this, word](void*) { m_trace.Add(word); });
        object->RegisterMessageProc(MSG_TIMER, MakeHandler([witness] { return RESULT_OK; }));
    }

    // Members of this class are destroyed before its base classes, so the context has to go now,
    // while m_trace can still take the words of the witnesses.
    void TearDown() override { DestroyContext(); }

    CCallTrace m_trace;
};

TEST_F(GraphicObject, HasDefaultComponentsAndAnswersForTheirKinds)
{
    C3DObject* object = Make();
    EXPECT_EQ(object->GetBoundingInterface()->GetFOID(), FOID_BOUNDING_SPHERE);
    EXPECT_EQ(object->GetFO(FOID_RENDER_3D), object->GetRenderObject());
    EXPECT_EQ(object->GetFO(FOID_NODE_OBJECT), object->GetNodeObject());
    EXPECT_EQ(object->GetFO(FOID_3D_OBJECT), object);
    EXPECT_EQ(object->GetFO(FOID_3D_CAMERA), nullptr);
    EXPECT_EQ(object->GetPositionObject()->GetReferenceCount(), 2);
    EXPECT_EQ(object->SendToSelf(MSG_RENDER), RESULT_BAD_DATA);
}

TEST_F(GraphicObject, LoadsItsKindsAndOrderFromProperties)
{
    // The type is the upper half of the order: 40 is 0x28, which with 7 makes 0x280007. Type 41 is
    // not accepted and the default 0xA0000 stands, without the 7. A kind of 0 leaves no render
    // object but still a bounding volume, and a kind of the wrong family leaves the default in
    // place.
    const struct {
        const char* version;
        std::vector<int> kinds;
        uint16_t type;
        int bounding;
        int render;
        uint32_t order;
    } cases[] = {
        {"CGraphicObject-2", {FOID_BOUNDING_BOX, FOID_RENDER_OBJECT}, 40, 0x10005, 0x10008, 0x280007},
        {"CGraphicObject-2", {0, 0}, 41, 0x10004, 0, 0xA0000},
        {"1", {FOID_BOUNDING_BOX, FOID_RENDER_3D}, 0, 0x10005, 0x1000A, 0xA0000},
        {"1", {FOID_BOUNDING_BOX}, 0, 0x10005, 0x1000A, 0xA0000},
        {"1", {FOID_GRAPHIC_OBJECT, FOID_BOUNDING_BOX}, 0, 0x10004, 0x1000A, 0xA0000},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        CDataStorage properties;
        CParamSet& section = properties.WriteSection("CGraphicObject", row.version);
        for (const int kind : row.kinds)
            section << kind;
        if (row.type != 0)
            section << row.type << uint16_t{7};

        const C3DObject* object = Make(FOID_3D_OBJECT, nullptr, &properties);
        EXPECT_EQ(object->GetBoundingInterface()->GetFOID(), row.bounding);
        EXPECT_EQ(object->GetRenderObject() ? object->GetRenderObject()->GetFOID() : 0, row.render);
        EXPECT_EQ(object->GetRenderOrder(false), row.order);
    }
}

TEST_F(GraphicObject, KeepsAComponentThatPropertiesWouldReplaceByAnotherFamily)
{
    C3DObject* object = AddBox(nullptr, {});
    const CBoundingInterface* bounding = object->GetBoundingInterface();
    CDataStorage properties;
    // A render kind is offered as the bounding volume; the object refuses it and keeps the very
    // instance that it had.
    properties.WriteSection("CGraphicObject", "1") << FOID_RENDER_3D << FOID_RENDER_3D;
    EXPECT_EQ(object->LoadProperty(&properties), RESULT_BAD_DATA);
    EXPECT_EQ(object->GetBoundingInterface(), bounding);
}

TEST_F(GraphicObject, IsOrderedAsTranslucentUnlessItComesLaterAnyway)
{
    C3DObject* object = Make();
    // The last argument says whether the second number is taken: here the 3 is, and further down
    // the 9 is not.
    object->SetRenderOrder(RenderOrder(19), 3, true);
    EXPECT_EQ(object->GetRenderOrder(true), 0x130003u);
    // An alpha below 1 makes the object translucent and moves it from 19 to 20 (0x14).
    // RENDER_ORDER_TWO_PASS is 40 (0x28), which is later already, so it stays.
    object->GetRenderObject()->SetEffectMotion(EffectMotionType::Current, {1, 1, 1, 0.5f});
    EXPECT_EQ(object->GetRenderOrder(true), 0x140000u);
    EXPECT_EQ(object->GetRenderOrder(false), 0x130003u);
    object->SetRenderOrder(RENDER_ORDER_TWO_PASS, 9, false);
    EXPECT_EQ(object->GetRenderOrder(true), 0x280003u);
}

TEST_F(GraphicObject, RunsWhileAnyRequestIsOn)
{
    C3DObject* object = Make();
    object->RegisterIdleLoop(m_trace.Handler("run"), NewHandlerKey());
    // Their addresses tell the two requesters apart; the values are not used.
    const int first = 0, second = 0;
    RequestRun(object, 0x3, true, &first);
    RequestRun(object, 0x4, true, &second);
    // Bits are kept for each requester: 0x3 without 0x1 leaves 0x2 for the first, and the second
    // ends with nothing.
    RequestRun(object, 0x1, false, &first);
    RequestRun(object, 0x4, false, &second);
    EXPECT_EQ(object->GetRunBits(), 0x2u);
    RunFrames();
    RequestRun(object, 0x2, false, &first);
    RunFrames();
    EXPECT_EQ(m_trace.Take(), "run");
}

TEST_F(GraphicObject, UpdatesEachDescendantOnceWhenItMoves)
{
    class CCounting final : public CGraphicObject {
    public:
        using CGraphicObject::CGraphicObject;
        // Does nothing but count, so that a second update in one move would show.
        void CalcOtherData() override { ++count; }
        int count = 0;
    };
    C3DObject* root = Make();
    C3DObject* inner = AddBox(AddBox(root, {1, 0, 0}), {0, 2, 0});
    auto* leaf = new CCounting(GetContext());
    leaf->Init();
    inner->GetNodeObject()->Attach(leaf);
    CGraphicObject* label = MakeGUIObject({5, 6, 7, 8}, root);

    leaf->count = 0;
    root->GetPositionObject()->SetMotionData(MotionType::Position, CVector3(0, 0, 3));
    EXPECT_EQ(leaf->count, 1);
    EXPECT_TRUE(IsNear(leaf->GetPositionObject()->GetWorldPosition(), {1, 2, 3}));

    // A GUI object below a 3D one moves only by a camera's matrix.
    EXPECT_TRUE(IsNear(label->GetPositionObject()->GetWorldPosition(), {5, 6, 0}));
    CMatrix4 shownAt = kIdentityMatrix;
    shownAt.Translate(100, 0, 0);
    CTemplateMessageData<CMatrix4*> data(&shownAt);
    label->SendToSelf(MSG_CALC_WORLD_MATRIX, &data);
    EXPECT_TRUE(IsNear(label->GetPositionObject()->GetWorldPosition(), {105, 6, 0}));
}

TEST_F(GraphicObject, PassesOnlyCertainMessagesToItsOwner)
{
    C3DObject* object = Make();
    auto* owner = new CHolder(GetContext(), object);
    // Unlike the other results here, it shows that the answer came from the owner.
    constexpr Result kOwnersAnswer = 77;
    const std::pair<int, bool> cases[] = {
        {MSG_LBUTTON_DOWN, true}, {MSG_KEY_UP, true},     {MSG_FIND, true},     {0x90001, true},
        {MSG_RENDERED, true},     {MSG_TO_OWNER, true},   {MSG_COLLIDED, true}, {MSG_ANIMATION_FINISHED, true},
        {MSG_SET_TEXT, false},    {MSG_TOUCH_END, false},
    };
    for (const auto& [message, passed] : cases) {
        owner->RegisterMessageProc(message, m_trace.Handler("owner", kOwnersAnswer));
        EXPECT_EQ(object->SendToSelf(message), passed ? kOwnersAnswer : RESULT_NOT_HANDLED) << std::hex << message;
    }

    m_trace.Take();
    // The owner's handlers are still registered, but an object that handles a message itself does
    // not pass it on.
    for (const int message : {MSG_FIND, MSG_ANIMATION_FINISHED}) {
        object->RegisterMessageProc(message, m_trace.Handler("own"));
        object->SendToSelf(message);
    }
    EXPECT_EQ(m_trace.Take(), "own own");

    owner->RegisterMessageProc(MSG_FLAG_CHANGED, m_trace.Handler("owner"));
    Make(FOID_3D_OBJECT, object)->RegisterMessageProc(MSG_PARENT_FLAG_CHANGED, m_trace.Handler("child"));
    // Children are told of NODE_HIDDEN, and not of NODE_NO_CULLING; the owner hears of both.
    object->GetNodeObject()->SetFlag(NODE_HIDDEN);
    object->GetNodeObject()->SetFlag(NODE_NO_CULLING);
    EXPECT_EQ(m_trace.Take(), "child owner owner");
}

TEST_F(GraphicObject, AdoptsTheOwnerOfTheTreeThatItJoins)
{
    C3DObject* root = Make();
    C3DObject* early = Make(FOID_3D_OBJECT, root);
    auto* owner = new CHolder(GetContext(), root);
    EXPECT_EQ(early->GetOwner(), owner);

    C3DObject* branch = Make();
    C3DObject* leaf = Make(FOID_3D_OBJECT, branch);
    C3DObject* owned = Make(FOID_3D_OBJECT, branch);
    // An object with an owner of its own keeps it when the branch joins and when it leaves.
    auto* otherOwner = new CHolder(GetContext(), owned);
    early->GetNodeObject()->Attach(branch);
    EXPECT_EQ(leaf->GetOwner(), owner);
    EXPECT_EQ(owned->GetOwner(), otherOwner);

    // It finds its owner's components, and a kind that both lack is asked for only once.
    const auto storage = MakeReference<CDataStorage>();
    owner->RegisterFunctionObject(FOID_DATA_STORAGE, storage.Get());
    EXPECT_EQ(leaf->GetFO(FOID_DATA_STORAGE), storage.Get());
    EXPECT_EQ(leaf->GetFO(FOID_POST_EFFECTOR), nullptr);

    branch->GetNodeObject()->Detach(true);
    EXPECT_EQ(leaf->GetOwner(), nullptr);
    EXPECT_EQ(owned->GetOwner(), otherOwner);

    // One that left unannounced does not outlive its owner with a stale pointer.
    early->GetNodeObject()->Detach(false);
    owner->Delete(false);
    EXPECT_EQ(early->GetOwner(), nullptr);
    EXPECT_EQ(log.FailedChecks(), 0) << log.Text();
}

TEST_F(GraphicObject, DeletionTakesTheSubtreeOutAtOnceAndFreesItLater)
{
    C3DObject* world = MakeWorld();
    const CBlockManager* index = world->GetBlockObject()->GetBlockManager();
    const size_t entries = index->GetTotal();
    C3DObject* parent = AddBox(world, {50, 50, 50});
    C3DObject* child = AddBox(parent, {});
    C3DObject* shared = AddBox(parent, {});
    // `shared` has a holder besides the tree, so it must live on when its parent is freed.
    auto* owner = new CHolder(GetContext(), shared);
    TraceEnd(parent, "parent");
    TraceEnd(child, "child");
    TraceEnd(shared, "shared");

    EXPECT_EQ(parent->SendToSelf(MSG_DELETE), RESULT_OK);
    // A second request before the first is carried out must change nothing.
    parent->SendToSelf(MSG_DELETE);
    EXPECT_FALSE(Exists(child->GetID()));
    EXPECT_EQ(index->GetTotal(), entries);
    EXPECT_EQ(m_trace.Take(), "");
    RunFrames();
    EXPECT_EQ(m_trace.Take(), "child parent");

    // The owner's visible form ends with the owner, to whom it passes the request.
    const CGeneralID<1000> ownerID = owner->GetID();
    shared->SendToSelf(MSG_DELETE);
    RunFrames();
    EXPECT_FALSE(Exists(ownerID));
    EXPECT_EQ(m_trace.Take(), "shared");
}

TEST_F(GraphicObject, RepeatedDeletionDropsNobodysReference)
{
    C3DObject* object = Make();
    // The extra reference makes the count 2, so each of the three requests ends in a log line and
    // neither reference is dropped.
    const auto held = ShareReference<CFunctionObject>(object);
    for (int i = 0; i < 3; ++i)
        object->SendToSelf(MSG_DELETE);
    RunFrames();
    EXPECT_EQ(held->GetReferenceCount(), 2);
    EXPECT_EQ(log.Count("CGraphicObject::CloseHandler - refCount is not 1."), 3);
}

TEST_F(GraphicObject, ClonesItsTreeEvenIntoItself)
{
    C3DObject* root = AddBox(nullptr, {1, 0, 0}, 0xFF00FF00, 4);
    root->SetRenderOrder(RENDER_ORDER_TOP_MOST, 2, true);
    C3DObject* child = AddBox(root, {0, 2, 0});
    child->GetPositionObject()->SetMotionData(MotionType::Velocity, CVector3(0, 0, 1));

    // The first field receives the copy, and the second names the parent for it, here none.
    CTemplateMessageData2<CBase*, CBase*> alone(nullptr, nullptr);
    ASSERT_EQ(root->SendToSelf(MSG_CLONE, &alone), RESULT_OK);
    auto* copy = dynamic_cast<C3DObject*>(alone.first);
    ASSERT_TRUE(copy && copy != root && copy->GetNodeObject()->GetChild());
    EXPECT_EQ(copy->GetRenderOrder(false), 0x50002u);
    CBox box;
    copy->GetBoundingInterface()->GetRealBox(box, false);
    // Centre 1 with a half size of 4 gives x from -3 to 5.
    EXPECT_TRUE(IsNear(box, {{-3, -4, -4}, {5, 4, 4}}));
    CBase* childCopy = copy->GetNodeObject()->GetChild()->GetOwner();
    EXPECT_TRUE(IsNear(PositionOf(childCopy)->GetWorldPosition(), {1, 2, 0}));
    EXPECT_TRUE(childCopy->IsInRunMap());

    const size_t count = Objects().GetInstanceCount();
    // The copy is hung below a node of the tree being cloned. Two new instances, for root and
    // child, show that the walk does not take its own copy in, which would never end.
    CTemplateMessageData2<CBase*, CBase*> inside(nullptr, child);
    root->SendToSelf(MSG_CLONE, &inside);
    EXPECT_EQ(Objects().GetInstanceCount(), count + 2);
    EXPECT_NE(child->GetNodeObject()->GetChild(), nullptr);
}

} // namespace
} // namespace zarn
