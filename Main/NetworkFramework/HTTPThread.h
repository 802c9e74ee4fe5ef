#pragma once

#include "Base/BaseFramework/Threads/HostCallingThread.h"
#include "Main/NetworkFramework/RequestResult.h"

namespace zarn {

/// A connector's worker: it performs requests through the host, one after the other.
class CHTTPThread final : public CHostCallingThread<SRequestResult> {
public:
    using CHostCallingThread::CHostCallingThread;

    /// Performs a request on the GL thread, which it blocks, and stores the outcome in it.
    static bool RequestDirectly(const CGlobalData& context, SRequestResult& request);

private:
    uint32_t GetCloseTimeout() override;
    void InitOnThread() override;
    void CloseThreadBody() override;
    void DoThreadOneObject(SRequestResult& request) override;
    bool CheckEndObject(SRequestResult& request) override { return request.IsFinished(); }
};

} // namespace zarn
