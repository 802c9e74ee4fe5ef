#include "Base/BaseFramework/Messages/Message.h"

#include "Base/BaseFramework/Objects/MainManager.h"

namespace zarn {

Result CMessage::SendMessage(CMainManager* manager, uint32_t now, bool checkTimeOut) const
{
    if (!Verify(manager) || (checkTimeOut && !IsTimeOut(now)))
        return 0;
    return manager->SendMessage(m_sender, m_identity.target, m_identity.message, m_data.get());
}

} // namespace zarn
