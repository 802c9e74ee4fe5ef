#pragma once

#include "Base/BaseFramework/Threads/LoadingThread.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <memory>

namespace zarn {

/// A worker that reads files into loading clones.
class CResourceFileLoadThread final : public CLoadingThread<std::unique_ptr<CResourceObject>> {
public:
    using CLoadingThread::CLoadingThread;

private:
    /// A read uses the manager's paths, so the manager waits for it however long it takes.
    uint32_t GetCloseTimeout() override { return kForever; }

    void DoThreadOneObject(Item& clone) override
    {
        if (Verify(clone) && !IsEndRequested())
            Verify(IsSucceeded(clone->Load(LOAD_FILE)));
    }

    /// A clone whose read failed goes back too: the loader tries again later, with a fresh one.
    bool CheckEndObject(Item& /*clone*/) override { return true; }
};

} // namespace zarn
