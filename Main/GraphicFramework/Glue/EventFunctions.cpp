// Messages, timers and the way of input: see docs/reference/events.md.

#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Binding/ScriptFunctionHandler.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Glue/UnregisterMessage.h"

namespace zarn {
namespace {

// Messages

/// The positions of the arguments that name a registration.
struct SArgumentOrder {
    // Positions count from 1. An object takes two arguments, so `listener` and `source` are where
    // their pairs begin.
    int listener;
    int source;
    int message;
};

// Listener in 1 and 2, source in 3 and 4, message in 5.
constexpr SArgumentOrder kListenerFirst{.listener = 1, .source = 3, .message = 5};
// Source in 1 and 2, message in 3, listener in 4 and 5. Both orders thus fill the first five
// places and leave 6 and 7 to MakeListenerHandler.
constexpr SArgumentOrder kSourceFirst{.listener = 4, .source = 1, .message = 3};

/// Either order ends with the name of the function, and whether that is given the source as the sender.
HandlerRef MakeListenerHandler(const CGlueCall& call, const CBase& listener, const CBase& source)
{
    // The handler is given ids and not pointers to the two objects. The sender stays a null id
    // unless argument 7 asks for it.
    const CGeneralID<1000> sender = call.GetBooleanArgument(7) ? source.GetID() : CGeneralID<1000>();
    return MakeReference<CScriptFunctionHandler>(call.GetGlobalData(), listener.GetID(), call.GetStringArgument(6), 0,
                                                 nullptr, sender);
}

/// The source's graphic, if the message is one that arrives there.
CBase* FindGraphicReceiver(CBase* source, int message)
{
    return CGraphicObject::CheckGraphicObjectMessageID(message) ? GraphicOf(source) : nullptr;
}

// The order is a template argument, so both script functions share this body and differ only in
// where they read.
template <const SArgumentOrder& order>
int RegisterMessage(CGlueCall& call)
{
    const int message = call.GetIntegerArgument(order.message);
    if (!Verify(message != 0))
        LogDebug("_RegisterMessage - messageID is not set.");
    const CBase* listener = call.FindBase(order.listener);
    CBase* source = call.FindBase(order.source);
    if (!Verify(listener && source)) {
        LogDebug("_RegisterMessage - pBase or pMyBase are not created.");
        return 0;
    }

    // A message that graphic objects handle is registered at the source's graphic. If it is
    // another message, or the source has no graphic, the source itself is the receiver.
    CBase* graphic = FindGraphicReceiver(source, message);
    CBase* receiver = graphic ? graphic : source;
    receiver->RegisterMessageProc(message, MakeListenerHandler(call, *listener, *source), listener->GetHandlerKey());
    return 0;
}

template <const SArgumentOrder& order>
int RegisterStringMessage(CGlueCall& call)
{
    const CBase* listener = call.FindBase(order.listener);
    CBase* source = call.FindBase(order.source);
    if (!listener || !source) {
        LogDebug("_RegisterStringMessage - pBase or pMyBase are not created.");
        return 0;
    }
    // Messages with a name are registered in the source's own map, without the detour to its
    // graphic that numbered ones may take. The handler is again filed under the listener's key.
    source->GetStringMessageMap(true)->RegisterMessageProc(call.GetStringArgument(order.message),
                                                           MakeListenerHandler(call, *listener, *source),
                                                           listener->GetHandlerKey());
    return 0;
}

// Names the four instances, so that the table below can list them as ordinary functions.
constexpr GlueFunction GlueRegisterMessage = RegisterMessage<kListenerFirst>;
constexpr GlueFunction GlueRegisterMessage2 = RegisterMessage<kSourceFirst>;
constexpr GlueFunction GlueRegisterStringMessage = RegisterStringMessage<kListenerFirst>;
constexpr GlueFunction GlueRegisterStringMessage2 = RegisterStringMessage<kSourceFirst>;

/// Both name the source, then the message, then the object whose handlers go.
template <class Record>
Record ReadUnregistration(const CGlueCall& call, decltype(Record::message) message)
{
    // The values fill the record in the order of its fields, so a change of that order must be
    // followed here. The type of `message` comes from the record: a number for one, a string for
    // the other.
    return {call.GetGlobalData(), call.GetIDArgument(kSourceFirst.source), std::move(message),
            call.GetIDArgument(kSourceFirst.listener)};
}

int GlueUnregisterMessage(CGlueCall& call)
{
    const int message = call.GetIntegerArgument(kSourceFirst.message);
    if (!Verify(call.GetTimeManager()))
        return 0;
    if (!Verify(message != 0))
        return call.Fail("messageID is not set.");
    CTemplateMessageData record(ReadUnregistration<SUnregiserMessage>(call, message));
    // Called directly in the form of a message procedure, with the record as its data, an empty id
    // and 0 in place of a message number.
    _UnregisterMessage({}, 0, &record, call.GetGlobalData());
    return 0;
}

int GlueUnregisterStringMessage(CGlueCall& call)
{
    STRING name = call.GetStringArgument(kSourceFirst.message);
    if (!Verify(call.GetTimeManager()))
        return 0;
    // The name must be tested before it is moved into the record, because its content cannot be
    // relied on afterwards.
    if (!Verify(!name.empty()))
        return call.Fail("messageID is not set.");
    CTemplateMessageData record(ReadUnregistration<SUnregiserStringMessage>(call, std::move(name)));
    _UnregisterStringMessage({}, 0, &record, call.GetGlobalData());
    return 0;
}

// Timers

int GlueSetLoopTimer(CGlueCall& call)
{
    const CGeneralID<1000> object = call.GetIDArgument(1);
    // The timer is set only if its object exists at this moment. The same id then names the owner
    // of the timer and the object whose script function is called.
    if (CTimeManager* clock = call.GetTimeManager(); Verify(clock && call.FindBase(object))) {
        // TIMER_REPEAT is added to whatever flags argument 6 holds, so a script cannot make a
        // timer here that lacks it.
        clock->SetTimer(
            object, call.GetStringArgument(3), call.GetUnsignedArgument(4), call.GetUnsignedArgument(6) | TIMER_REPEAT,
            MakeReference<CScriptFunctionHandler>(call.GetGlobalData(), object, call.GetStringArgument(5)), {});
    }
    return 0;
}

int GlueResetLoopTimer(CGlueCall& call)
{
    const CGeneralID<1000> object = call.GetIDArgument(1);
    // The object and the name together identify the timer, so both must be those given to
    // SetLoopTimer.
    if (CTimeManager* clock = call.GetTimeManager(); Verify(clock && call.FindBase(object)))
        clock->ResetTimer(object, call.GetStringArgument(3));
    return 0;
}

// Input

int GlueSetFocus(CGlueCall& call)
{
    CWindowManager* windows = FindWindowManager(call);
    // Focus goes to the graphic, so its id is passed on and not the one from the script, which may
    // name the owner. A missing window manager or graphic is ignored silently.
    const CGraphicObject* graphic = FindGraphic(call, 1, kSilent);
    if (!windows || !graphic)
        return 0;

    // The pin is taken only once there is something to do, and is held while the focus changes.
    const CDeletionPin pin;
    if (call.GetBooleanArgument(3))
        windows->SetFocus(graphic->GetID());
    else
        windows->ResetFocus(graphic->GetID());
    return 0;
}

int GlueDoModal(CGlueCall& call)
{
    // The id is passed on as given: unlike in SetFocus, it is neither looked up nor replaced by
    // that of a graphic.
    if (CWindowManager* windows = FindWindowManager(call))
        windows->SetModalObject(call.GetIDArgument(1));
    return 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"RegisterMessage", GlueRegisterMessage},
    {"RegisterMessage2", GlueRegisterMessage2},
    {"RegisterStringMessage", GlueRegisterStringMessage},
    {"RegisterStringMessage2", GlueRegisterStringMessage2},
    {"UnregisterMessage", GlueUnregisterMessage},
    {"UnregisterStringMessage", GlueUnregisterStringMessage},
    {"SetLoopTimer", GlueSetLoopTimer},
    {"ResetLoopTimer", GlueResetLoopTimer},
    {"SetFocus", GlueSetFocus},
    {"DoModal", GlueDoModal},
};

} // namespace

// Has to be called with a script manager before its scripts can use the names in the table.
void AddEventFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
