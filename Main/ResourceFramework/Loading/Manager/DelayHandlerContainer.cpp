/*
 * Gives out handlers that can be silenced together, and keys that stay the same for the same
 * request. GetHandler packs the caller's handler as the payload of a call to one shared relay
 * object, which unpacks and runs it when the call comes. DeleteHandler gives up the relay, and
 * with it the handlers bound to it.
 */
#include "Main/ResourceFramework/Loading/Manager/DelayHandlerContainer.h"

#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFramework/Messages/HasMessageHandlerData.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"

namespace zarn {
namespace {

/// The object through which a container's handlers are called. They find it by its id, which ends with the container.
class CDelayHandler final : public CBase {
public:
    explicit CDelayHandler(CGlobalData* context) : CBase(context) {}

    Result DelayHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
    {
        const auto* carrier = dynamic_cast<CHasMessageHandlerData*>(data);
        if (!Verify(carrier)) {
            LogDebug("CDelayHandler:DelayHandler - data type is mismatched.");
            return RESULT_FAIL;
        }
        // A reference of its own keeps the handler alive through the call, even if the payload is
        // destroyed meanwhile.
        const HandlerRef handler = carrier->handler;
        return Verify(handler) ? (*handler)(sender, message, nullptr) : RESULT_FAIL;
    }
};

} // namespace

CDelayHandlerContainer::CDelayHandlerContainer(CGlobalData* context) : m_context(context)
{
    Verify(context);
}

CDelayHandlerContainer::~CDelayHandlerContainer()
{
    DeleteHandler();
}

HandlerRef CDelayHandlerContainer::GetHandler(HandlerRef handler)
{
    if (!Verify(m_context))
        return nullptr;
    // The relay is made at the first request, and anew after DeleteHandler.
    const CBase* relay = FindObject(m_context, m_relay);
    if (!relay) {
        relay = new CDelayHandler(m_context);
        m_relay = relay->GetID();
    }
    return WithPayload(MakeBaseHandler(relay, &CDelayHandler::DelayHandler),
                       CHasMessageHandlerData(std::move(handler)));
}

void CDelayHandlerContainer::DeleteHandler()
{
    // Clearing m_relay at once makes a later GetHandler build a new relay instead of using the one
    // about to be deleted.
    if (CBase* relay = FindObject(m_context, std::exchange(m_relay, {})))
        m_context->GetMainManager()->DeleteThisLater(relay, true);
}

HandlerKey CDelayHandlerContainer::GetKey(const CIsotope3<int>& request)
{
    const auto [entry, isNew] = m_keys.try_emplace(request);
    if (isNew)
        entry->second = NewHandlerKey();
    return entry->second;
}

int CDelayHandlerContainer::GetStringIndex(const STRING& name)
{
    // The first name gets -1, the second -2. A known name keeps its number, and since names are
    // not removed, no number is given out twice.
    const int next = -1 - static_cast<int>(m_stringIndices.size());
    return m_stringIndices.try_emplace(name, next).first->second;
}

} // namespace zarn
