/*
 * Takes back the handlers that one object registered on another, for messages known by number or
 * by name. Both functions go the same way: they unpack the record from the message data, turn its
 * two IDs into objects through FindObjects, and unregister by the message and the key object's
 * handler key. The numbered form may have two places to clear, the source and its graphic, while
 * the named form clears the source's string map alone.
 */
#include "Main/GraphicFramework/Glue/UnregisterMessage.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"

namespace zarn {

namespace {

/// The two objects of a record, or nulls when either is gone.
template <class Record>
std::pair<CBase*, const CBase*> FindObjects(const Record& record, CGlobalData* context)
{
    // The record's own context goes first; the one that came with the message serves only when the
    // record has none.
    CGlobalData* objects = record.context ? record.context : context;
    CBase* source = FindObject(objects, record.source);
    const CBase* key = FindObject(objects, record.key);
    // One missing object empties the whole pair, so callers need to test `source` only before they
    // use `key`.
    if (!source || !key)
        return {};
    return {source, key};
}

} // namespace

Result _UnregisterMessage(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data, CGlobalData* context)
{
    const auto* record = PayloadOf<SUnregiserMessage>(data);
    if (!Verify(record))
        return RESULT_BAD_DATA;
    const auto [source, key] = FindObjects(*record, context);
    if (!source) {
        LogDebug("_UnregisterMessage - pBase or pKeyBase are not created.");
        return RESULT_OK;
    }

    // From both: the source may have had no graphic when the handler was registered.
    source->UnregisterMessageProc(record->message, key->GetHandlerKey());
    if (CGraphicObject::CheckGraphicObjectMessageID(record->message)) {
        if (CGraphicObject* graphic = GraphicOf(source))
            graphic->UnregisterMessageProc(record->message, key->GetHandlerKey());
    }
    return RESULT_OK;
}

Result _UnregisterStringMessage(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data,
                                CGlobalData* context)
{
    const auto* record = PayloadOf<SUnregiserStringMessage>(data);
    if (!Verify(record))
        return RESULT_BAD_DATA;
    const auto [source, key] = FindObjects(*record, context);
    if (!Verify(source)) {
        LogDebug("_UnregisterStringMessage - pBase or pKeyBase are not created.");
        return RESULT_OK;
    }
    // A source without a string map has no named handlers to lose, so a null map is a normal case.
    if (CBaseMessageMap<STRING>* handlers = source->GetStringMessageMap(false))
        handlers->UnregisterMessageProc(record->message, key->GetHandlerKey());
    return RESULT_OK;
}

} // namespace zarn
