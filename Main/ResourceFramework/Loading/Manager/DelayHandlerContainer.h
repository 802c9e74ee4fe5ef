#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/Isotope.h"

#include <map>

namespace zarn {

/// For an object that leaves calls with resources, to be made once they have loaded: its handlers fall silent when it
/// goes, and its keys let a repeated call replace the waiting one. A member or a base of that object, main thread only.
///
///     model->RegisterNotifyHandler(NOTIFY_LOADED, GetKey({0, group, 0}), GetHandler(MakeHandler(...)));
class CDelayHandlerContainer {
public:
    explicit CDelayHandlerContainer(CGlobalData* context);
    CDelayHandlerContainer(const CDelayHandlerContainer&) = delete;
    CDelayHandlerContainer& operator=(const CDelayHandlerContainer&) = delete;
    virtual ~CDelayHandlerContainer();

    /// Calls `handler`, without data, or answers RESULT_NOT_HANDLED once the container is gone.
    HandlerRef GetHandler(HandlerRef handler);
    /// Silences the handlers given out so far.
    void DeleteHandler();

    /// The same key for the same request, until DeleteKey. No other container gives it out.
    HandlerKey GetKey(const CIsotope3<int>& request);
    void DeleteKey(const CIsotope3<int>& request) { m_keys.erase(request); }
    /// A number for a name, to use in a request. It is negative, and so never that of a slot.
    int GetStringIndex(const STRING& name);

private:
    CGlobalData* m_context;
    CGeneralID<1000> m_relay;
    std::map<CIsotope3<int>, HandlerKey> m_keys;
    std::map<STRING, int> m_stringIndices;
};

} // namespace zarn
