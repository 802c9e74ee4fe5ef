#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/LogicFramework/CameraObject.h"
#include "tests/Logic/LogicTest.h"

namespace zarn {
namespace {

/// Over the graphic layer's functions, the logic layer adds its own and the network's.
TEST_F(CLogicTest, AContextHasTheLogicAndNetworkFunctionsToo)
{
    constexpr int kBelowLogic = 33 + 55 + 155, kLogic = 7, kNetwork = 11;
    Execute("count = 0 for _ in pairs(ZARNGLUE) do count = count + 1 end");
    EXPECT_EQ(Eval("count"), std::to_string(kBelowLogic + kLogic + kNetwork));
    EXPECT_EQ(Eval("type(ZARNGLUE.CreateLogicObject), type(ZARNGLUE.SendRequest), ZARNGLUE.GoToURL"),
              "\"function\", \"function\", nil");
}

TEST_F(CLogicTest, AnObjectOffersTheComponentsOfItsGraphic)
{
    auto* object = Make<CLogicObject>();
    CGraphicObject* graphic = object->GetGraphicObject();
    EXPECT_EQ(object->GetFO(FOID_3D_OBJECT), graphic);
    EXPECT_EQ(object->GetFO(FOID_RENDER_3D), graphic->GetRenderObject());
    EXPECT_EQ(object->GetFO(FOID_BOUNDING_BOX), graphic->GetFO(FOID_BOUNDING_INTERFACE));
    EXPECT_EQ(object->GetFO(FOID_BLOCK_OBJECT), graphic->GetFO(FOID_BLOCK_OBJECT));
    EXPECT_EQ(object->GetFO(FOID_NODE_OBJECT), object->GetLogicNode());
    EXPECT_EQ(object->GetFO(FOID_3D_CAMERA), nullptr);

    auto* client = Make();
    EXPECT_NE(BlockOf(client), BlockOf(client->GetGraphicObject()));
}

TEST_F(CLogicTest, SomeUnhandledMessagesGoOnToTheGraphicAndNeverRoundInCircles)
{
    auto* object = Make();
    Answer(object->GetGraphicObject(), MSG_SELECT, 7);
    Answer(object->GetGraphicObject(), MSG_PICKUP, 7);
    EXPECT_EQ(object->SendToSelf(MSG_SELECT), 7u);
    EXPECT_EQ(object->SendToSelf(MSG_PICKUP), RESULT_NOT_HANDLED);
    // A 3D object hands this one back to its owner.
    EXPECT_EQ(object->SendToSelf(MSG_ANIMATION_FINISHED), RESULT_NOT_HANDLED);
    Answer(object, MSG_SELECT, 8);
    EXPECT_EQ(object->SendToSelf(MSG_SELECT), 8u);
}

TEST_F(CLogicTest, ACloneHasTheClassAndTheInfoButNoGraphicAndNoLinks)
{
    auto* camera = Make<CCameraObject>(Make<CSpace>());
    camera->GetLogicInfo()->SetType(5);
    camera->GetLogicInfo()->GetContextFlags().SetFlag("boss enemy");

    const auto* clone = dynamic_cast<CCameraObject*>(camera->CloneBase());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsInObjectType(LogicObjectType::Client) && !clone->IsInObjectType(LogicObjectType::Space));
    EXPECT_FALSE(clone->GetGraphicObject() || clone->GetLogicNode()->GetParent());

    CDataStorage saved;
    clone->GetLogicInfo()->SaveProperty(&saved);
    CParamSet& section = *saved.GetData("CLogicInfo", true);
    EXPECT_EQ(section.Read<STRING>(), "CLogicInfo-2");
    EXPECT_EQ(section.Read<int32_t>(), 5);
    EXPECT_EQ(section.Read<STRING>(), "boss enemy");
    EXPECT_EQ(section.Read<STRING>("unread"), "");
}

TEST_F(CLogicTest, AnInfoAddsTheWordsItReadsAndCountsEachMention)
{
    CDataStorage current;
    current.WriteSection("CLogicInfo", "CLogicInfo-2") << int32_t{3} << STRING("a  b a") << STRING("ignored");
    CLogicInfo info(FOID_LOGIC_INFO, &current);
    EXPECT_EQ(info.GetType(), 3);
    EXPECT_EQ(info.GetContextFlags().GetFlag(), "a b");

    // A section of another version ends with its words.
    CDataStorage older;
    older.WriteSection("CLogicInfo", "CLogicInfo-1") << int32_t{4} << STRING("c a") << STRING("kept");
    CParamSet* section = older.GetData("CLogicInfo", true);
    info.LoadProperty(&older);
    EXPECT_EQ(info.GetType(), 4);
    EXPECT_EQ(info.GetContextFlags().GetFlag(), "a b c");
    EXPECT_EQ(section->Read<STRING>(), "kept");

    // "a" is now counted three times.
    CFlag<STRING>& words = info.GetContextFlags();
    words.ResetFlag("a");
    words.ResetFlag("a");
    EXPECT_TRUE(words.HasFlag("a"));
    words.ResetFlag("a");
    EXPECT_FALSE(words.HasFlag("a"));
    EXPECT_TRUE(words.HasFlag("b c"));
}

TEST_F(CLogicTest, DeletionTakesTheIDsAtOnceAndFreesTheSubtreeButForThoseThatResist)
{
    auto* space = Make<CSpace>();
    const size_t objectsBefore = Objects().GetInstanceCount();
    auto* doomed = Make(space);
    auto* child = Make(doomed);
    auto* loose = Make(child);
    loose->GetLogicNode()->ResetFlag(LOGIC_NODE_STAY);
    auto* stubborn = Make(doomed);
    Answer(stubborn, MSG_BEFORE_RELEASE, RESULT_FAIL);

    doomed->SendToSelf(MSG_DELETE);
    EXPECT_FALSE(Objects().FindBase(child->GetID()) || Objects().FindBase(child->GetGraphicObject()->GetID()));
    EXPECT_TRUE(HangsUnder(doomed, nullptr));
    Objects().GarbageCollection(true);

    EXPECT_TRUE(HangsUnder(stubborn, nullptr));
    EXPECT_EQ(Objects().FindBase(stubborn->GetID()), stubborn);
    EXPECT_TRUE(HangsUnder(loose, space));
    EXPECT_EQ(Objects().FindBase(loose->GetID()), loose);

    Answer(stubborn, MSG_BEFORE_RELEASE, RESULT_OK);
    stubborn->Delete(false);
    loose->Delete(false);
    EXPECT_EQ(Objects().GetInstanceCount(), objectsBefore);
}

TEST_F(CLogicTest, ASharedGraphicLivesUntilItsLastHolderGoes)
{
    auto* first = Make();
    auto* second = new CLogicObject(GetContext());
    second->Init();
    const CGeneralID<1000> graphic = first->GetGraphicObject()->GetID();
    second->RegisterFunctionObject(FOID_GRAPHIC_OBJECT, first->GetGraphicObject());

    first->SendToSelf(MSG_DELETE);
    Objects().GarbageCollection(true);
    EXPECT_EQ(log.Count("CLogicObject::UNREGISTER_FO (FOID_GRAPHIC_OBJECT) - refCount is not 1."), 1);
    EXPECT_TRUE(Objects().FindBase(graphic));
    second->Delete(false);
    EXPECT_FALSE(Objects().FindBase(graphic));
}

TEST_F(CLogicTest, AnyAncestorCanRefuseACheckedMove)
{
    auto* space = Make<CSpace>();
    auto* shelf = Make(space);
    auto* book = Make();
    EXPECT_EQ(book->GetLogicNode()->GetContainer(), nullptr);
    EXPECT_TRUE(shelf->GetLogicNode()->LayObject(book, {}, true));
    EXPECT_EQ(book->GetLogicNode()->GetContainer(), space);

    Answer(space, MSG_CAN_LAY, RESULT_STOP_TRAVERSAL);
    Answer(space, MSG_CAN_UNLAY, RESULT_STOP_TRAVERSAL);
    EXPECT_FALSE(book->GetLogicNode()->UnlayObject(true));
    EXPECT_TRUE(HangsUnder(book, shelf));
    EXPECT_TRUE(book->GetLogicNode()->UnlayObject(false));
    EXPECT_FALSE(shelf->GetLogicNode()->LayObject(book, {}, true));
    EXPECT_TRUE(HangsUnder(book, nullptr));
}

} // namespace
} // namespace zarn
