#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Threads/LoadingThread.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Base/BaseLibrary/Host/AndroidInterfaceMT.h"
#include "Base/BaseLibrary/Host/HostLink.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zarn {

/// A pool worker that calls the host's HTTP callbacks. It takes its way to the host from the context before it
/// starts, and never needs the context or the context's host interface again.
///
/// Once the way to the host is closed no call of the worker starts, and `End` waits for the one under way only as long
/// as is left of the close time-out counted from the close: all workers together hold up the engine's end no longer.
template <class T>
class CHostCallingThread : public CLoadingThread<T> {
public:
    using CLoadingThread<T>::CLoadingThread;

protected:
    /// The worker's own interface, from `InitOnThread` to `CloseThreadBody`. Null when the context had no host.
    CAndroidInterfaceMT* GetHost() { return m_host ? &*m_host : nullptr; }

    /// Either thread.
    bool IsHostClosed() const { return m_link && m_link->IsClosed(); }

    uint32_t GetCloseTimeout() override
    {
        constexpr uint32_t kTimeout = CBaseThread::kCloseTimeout;
        return m_link ? m_link->TimeLeftAfterClosing(kTimeout) : kTimeout;
    }

    void BeforeStart() override
    {
        const CGlobalData* context = this->GetGlobalData();
        if (const CAndroidInterface* host = context ? context->GetHostInterface() : nullptr)
            m_link = host->GetLink();
    }

    void InitOnThread() override
    {
        if (m_link)
            m_host.emplace(m_link, true);
    }

    void CloseThreadBody() override { m_host.reset(); }

private:
    /// Set before the thread starts, and only read from then on.
    std::shared_ptr<CHostLink> m_link;
    std::optional<CAndroidInterfaceMT> m_host;
};

} // namespace zarn
