/*
 * Checks that a listener's handlers can be taken back from a source by sending it a request, while
 * the other listener keeps hearing. The fixture registers a closure per listener for a numbered
 * and a named message, and Deliver sends both and returns who heard them. One test posts the
 * requests and lets frames deliver them; the other calls the two handler functions directly to
 * check their result codes.
 */
#include "Main/GraphicFramework/Glue/UnregisterMessage.h"
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/GlobalFunctionHandler.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

constexpr int kHeard = 0x90001;
constexpr int kUnregister = 0x90002;

/// A source on which two listeners hear a numbered and a named message.
struct UnregisterMessage : testing::Test, CTestContext<CGraphicGlobalData> {
    UnregisterMessage()
    {
        for (const auto& [key, name] : {std::pair(&listener, "listener"), std::pair(&other, "other")}) {
            // This key is what the requests later match on: they carry the listener's ID, not the
            // handler, so a registration without the key could not be traced back to its listener.
            const HandlerKey handlerKey = key->GetHandlerKey();
            const auto heard = [this, name] {
                heardBy += name;
                heardBy += ' ';
                return RESULT_OK;
            };
            source.RegisterMessageProc(kHeard, MakeHandler(heard), handlerKey);
            source.GetStringMessageMap(true)->RegisterMessageProc("heard", MakeHandler(heard), handlerKey);
        }
    }

    /// Who hears the numbered message, then who hears the named one.
    std::string Deliver()
    {
        // Starting empty makes each result stand alone, so a test can compare deliveries before
        // and after a request.
        heardBy.clear();
        source.SendToSelf(kHeard);
        heardBy += "| ";
        CTemplateMessageData2<STRING, STRING> named("heard", "");
        source.SendToSelf(MSG_STRING, &named);
        return heardBy;
    }

    CBase source{GetContext()};
    CBase listener{GetContext()};
    CBase other{GetContext()};
    std::string heardBy;
};

TEST_F(UnregisterMessage, TakesBackOnlyTheHandlersOfItsKeyAlsoWhenPosted)
{
    source.RegisterMessageProc(kUnregister, MakeReference<CGlobalFunctionHandler>(GetContext(), &_UnregisterMessage));
    source.RegisterMessageProc(kUnregister + 1,
                               MakeReference<CGlobalFunctionHandler>(GetContext(), &_UnregisterStringMessage));
    const CTemplateMessageData numbered(SUnregiserMessage{GetContext(), source.GetID(), kHeard, listener.GetID()});
    const CTemplateMessageData named(SUnregiserStringMessage{GetContext(), source.GetID(), "heard", listener.GetID()});
    Objects().PostMessage({}, source.GetID(), kUnregister, &numbered);
    Objects().PostMessage({}, source.GetID(), kUnregister + 1, &named);
    // Posting has only queued the two requests, so both listeners still hear both messages here.
    // They take effect in RunFrames below.
    EXPECT_EQ(Deliver(), "listener other | listener other ");

    RunFrames();
    EXPECT_EQ(Deliver(), "other | other ");
}

TEST_F(UnregisterMessage, RefusesAnotherPayloadAndLeavesEverythingForAMissingObject)
{
    CTemplateMessageData<int> wrong(kHeard);
    // A bare message number is not accepted as a request, and neither is a null payload.
    EXPECT_EQ(_UnregisterMessage({}, 0, &wrong, GetContext()), RESULT_BAD_DATA);
    EXPECT_EQ(_UnregisterStringMessage({}, 0, nullptr, GetContext()), RESULT_BAD_DATA);

    // The temporary object dies at the end of this statement, so its ID names nothing any more.
    // The first request below uses it as the listener, the second as the source; both are answered
    // with success and change nothing.
    const CGeneralID<1000> gone = CBase(GetContext()).GetID();
    CTemplateMessageData numbered(SUnregiserMessage{GetContext(), source.GetID(), kHeard, gone});
    CTemplateMessageData named(SUnregiserStringMessage{GetContext(), gone, "heard", listener.GetID()});
    EXPECT_EQ(_UnregisterMessage({}, 0, &numbered, GetContext()), RESULT_OK);
    EXPECT_EQ(_UnregisterStringMessage({}, 0, &named, GetContext()), RESULT_OK);
    EXPECT_EQ(Deliver(), "listener other | listener other ");
}

} // namespace
} // namespace zarn
