/*
 * Calls message handlers directly, without sending anything, and checks what they pass to their
 * target and what they do once it is gone. A handler can carry its own sender, message and
 * payload, which take the place of the incoming ones. The Payload tests check the data classes on
 * their own: reading by type, cloning, packed mouse points, and finding packet payloads by
 * address.
 */
#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFramework/Messages/DropFileMessageData.h"
#include "Base/BaseFramework/Messages/FOFunctionHandler.h"
#include "Base/BaseFramework/Messages/GlobalFunctionHandler.h"
#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

/// The three arguments as decimal digits.
Result Digits(const CGeneralID<1000>& sender, int message, CMessageData* data, CGlobalData*)
{
    return sender.ID * 100 + message * 10 + *PayloadOf<int>(data);
}

TEST(MessageHandler, ResponseValuesReplaceTheIncomingOnes)
{
    CTemplateMessageData<int> incoming(3);
    CTemplateMessageData<int> fixed(9);
    CGlobalFunctionHandler handler(nullptr, Digits, 8, &fixed);
    // The handler has its own copy of the payload, so this change does not reach it: sender 1,
    // message 8 and payload 9 give 100 + 80 + 9 = 189.
    fixed.first = 0;
    EXPECT_EQ(handler({1, 0}, 2, &incoming), 189u);

    const HandlerRef clone = handler.Clone();
    // A message of 0 and a null payload let the incoming values through, so only the sender is
    // replaced: 700 + 20 + 3 = 723. The clone made before keeps the old values.
    handler.SetResponseData(0, nullptr, {7, 0});
    EXPECT_EQ(handler({1, 0}, 2, &incoming), 723u);
    EXPECT_EQ((*clone)({1, 0}, 2, &incoming), 189u);

    handler.SetTargetData(nullptr);
    EXPECT_EQ(handler({}, 2, &incoming), RESULT_NOT_HANDLED);
}

TEST(MessageHandler, HandlersByIdSurviveTheirTargets)
{
    struct CObject : CBase {
        using CBase::CBase;
        Result Answer(CMessageData* data) { return *PayloadOf<unsigned>(data); }
    };
    struct CComponent : CNodeObject {
        Result Answer() const { return 6; }
    };

    CTestContext context;
    auto* object = new CObject(context.GetContext());
    const HandlerRef toObject = WithPayload(MakeBaseHandler(object, &CObject::Answer), CTemplateMessageData(5u));
    // Made before the object has any component: the handler looks the component up at the time of
    // the call. A plain CNodeObject under the same id is of the wrong type and leaves the message
    // unhandled.
    const HandlerRef toComponent = MakeFOHandler(object, FOID_NODE_OBJECT, &CComponent::Answer);

    object->RegisterFunctionObject(FOID_NODE_OBJECT, MakeReference<CNodeObject>().Get());
    EXPECT_EQ((*toComponent)({}, 0, nullptr), RESULT_NOT_HANDLED);
    object->UnregisterFunctionObject(FOID_NODE_OBJECT);
    object->RegisterFunctionObject(FOID_NODE_OBJECT, MakeReference<CComponent>().Get());
    EXPECT_EQ((*toComponent)({}, 0, nullptr), 6u);
    EXPECT_EQ((*toObject)({}, 0, nullptr), 5u);

    object->Delete(false);
    // The new object may get the address of the deleted one. The handlers must not take it for
    // their target, which they could if they held a bare pointer.
    new CObject(context.GetContext());
    EXPECT_EQ((*toObject)({}, 0, nullptr), RESULT_NOT_HANDLED);
    EXPECT_EQ((*toComponent)({}, 0, nullptr), RESULT_NOT_HANDLED);
}

TEST(Payload, IsReadOnlyAsItsOwnType)
{
    const auto pair = CTemplateMessageData2<STRING, float>("walk", 0.5f).Clone();
    EXPECT_EQ((PayloadOf<STRING, float>(pair.get())->second), 0.5f);
    // A pair can also be read as its first type alone, but not as its second, as the float below
    // shows.
    EXPECT_EQ(*PayloadOf<STRING>(pair.get()), "walk");
    EXPECT_EQ((PayloadOf<STRING, int>(pair.get())), nullptr);
    EXPECT_EQ(PayloadOf<float>(pair.get()), nullptr);
    EXPECT_EQ(PointerPayloadOf<CBase>(nullptr), nullptr);
}

TEST(Payload, InputKeepsItsPointsTextAndTouchesWhenCloned)
{
    CBinarySet text;
    text << "abc";
    // The low 16 bits hold x and the high 16 bits y, both signed: 0x0005 is 5 and 0xFFFF is -1.
    // Packing goes the other way, where -2 becomes 0xFFFE in the low half. The text is copied, so
    // the reset below does not empty it.
    const CWindowMessageData input(nullptr, 0, 0xFFFF0005, &text);
    text.Reset();
    EXPECT_EQ(input.GetMousePoint(), CPoint2(5, -1));
    EXPECT_EQ(CWindowMessageData::PackPoint({-2, 3}), 0x0003FFFEu);

    const auto clone = CTouchesMessageData(input, {{1, 10, 20}, {2, 5, 40}}).Clone();
    auto& touches = dynamic_cast<CTouchesMessageData&>(*clone);
    // Smallest x and y, then largest x and y: 5 and 20, 10 and 40. The leading 1 and 2 of the
    // touches play no part in it.
    EXPECT_EQ(touches.GetBoundingBox(), CRect4(5, 20, 10, 40));
    EXPECT_EQ(touches.extra->Read<STRING>(), "abc");
    EXPECT_EQ(CTouchesMessageData(input, {}).GetBoundingBox(), CRect4(-1, -1, -1, -1));
    EXPECT_EQ(dynamic_cast<CDropFileMessageData&>(*CDropFileMessageData(input, {"a"}).Clone()).paths.size(), 1u);
}

TEST(Payload, AnAddressCountsOnlyWhileItsPacketPayloadLives)
{
    CBinarySetForPacket packet(false, true, false);
    packet << int32_t{1};
    const uint8_t* bytes = packet.GetBytes().data();

    auto first = std::make_unique<CBinaryPacketMessageData>(&packet);
    auto clone = first->Clone();
    const void* firstAddress = first.get();
    first.reset();
    EXPECT_EQ(CBinaryPacketMessageData::FindLive(firstAddress), nullptr);
    EXPECT_EQ(CBinaryPacketMessageData::FindLive(clone.get()), clone.get());

    // The packet holds four bytes, so three from the second byte end exactly at its end and four
    // run past it. With SIZE_MAX the sum of address and length would wrap around, so a plain
    // comparison of end addresses could let it through.
    EXPECT_TRUE(CBinaryPacketMessageData::IsInLivePacket(bytes + 1, 3));
    EXPECT_FALSE(CBinaryPacketMessageData::IsInLivePacket(bytes + 1, 4));
    EXPECT_FALSE(CBinaryPacketMessageData::IsInLivePacket(bytes + 1, SIZE_MAX));
    EXPECT_FALSE(CBinaryPacketMessageData::IsInLivePacket(&packet, 1));
    clone.reset();
    EXPECT_FALSE(CBinaryPacketMessageData::IsInLivePacket(bytes, 1));
}

} // namespace
} // namespace zarn
