#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CMainManager;

/// A posted message on its way, with its own clone of the payload. Owned by the main manager.
class CMessage {
public:
    /// What makes two posts the same, when a post asks to be unique.
    struct SIdentity {
        CGeneralID<1000> target;
        int message = -1;
        uint32_t delay = 0;

        bool operator==(const SIdentity&) const = default;
    };

    CMessage() = default;
    CMessage(const CGeneralID<1000>& sender, const CGeneralID<1000>& target, int message, const CMessageData* data,
             uint32_t postTime, uint32_t delay)
        : m_identity{target, message, delay}, m_sender(sender), m_postTime(postTime), m_data(ClonePayload(data))
    {}

    void SetMessageData(const CMessageData* data) { m_data = ClonePayload(data); }

    const SIdentity& GetIdentity() const { return m_identity; }
    bool CheckExisted(const CGeneralID<1000>& target, int message, uint32_t delay) const
    {
        return m_identity == SIdentity{target, message, delay};
    }

    bool IsTimeOut(uint32_t now) const { return m_identity.delay == 0 || m_identity.delay < now - m_postTime; }

    /// The receiver's answer; 0 when nothing was sent.
    Result SendMessage(CMainManager* manager, uint32_t now, bool checkTimeOut) const;

private:
    SIdentity m_identity;
    CGeneralID<1000> m_sender;
    uint32_t m_postTime = 0;
    std::unique_ptr<CMessageData> m_data;
};

} // namespace zarn
