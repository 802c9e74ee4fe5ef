#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

namespace zarn {

class CGlobalData;

/// What UnregisterMessage takes back: the handlers that `key` put on `source` for `message`.
/// "Unregiser" is the name's own spelling, not a slip.
struct SUnregiserMessage {
    CGlobalData* context = nullptr;
    CGeneralID<1000> source;
    int message = 0;
    CGeneralID<1000> key; ///< The object whose script is called.
};

/// The same for a named message.
struct SUnregiserStringMessage {
    CGlobalData* context = nullptr;
    CGeneralID<1000> source;
    STRING message;
    CGeneralID<1000> key;
};

// Global message handlers, so that an unregistration can also be posted in a CTemplateMessageData of its record.
// Called at once, they take effect at once, also while the source is delivering. A payload of another type answers
// RESULT_BAD_DATA; otherwise the answer is RESULT_OK, also when an object is missing.

Result _UnregisterMessage(const CGeneralID<1000>& sender, int message, CMessageData* data, CGlobalData* context);
Result _UnregisterStringMessage(const CGeneralID<1000>& sender, int message, CMessageData* data, CGlobalData* context);

} // namespace zarn
