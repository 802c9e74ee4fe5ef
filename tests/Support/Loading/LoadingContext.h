#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"
#include "tests/Support/BaseFramework/ScriptContext.h"
#include "tests/Support/BaseLibrary/Eventually.h"

#include <memory>

namespace zarn {

/// Global data with a resource manager and a checking state, for the layers below the engine's own.
/// There is no manager before StartResources.
class CLoadingGlobalData : public CGlobalData {
public:
    explicit CLoadingGlobalData(CDataStorage* configuration);
    ~CLoadingGlobalData() override;

    /// A new manager, with the folders that CFile names now, in the place of any earlier one.
    void StartResources(int threads, int memoryLimit = CResourceManager::kNoMemoryLimit);
    void StopResources();

    void* GetData(int slot) override;

private:
    std::unique_ptr<CScriptManager> m_checker;
    std::unique_ptr<CResourceManager> m_resources;
};

template <class Context = CLoadingGlobalData>
class CLoadingContext : public CScriptContext<Context> {
public:
    using CScriptContext<Context>::CScriptContext;

    CResourceManager& Resources() const { return *FindResourceManager(this->GetContext()); }

    /// Runs frames, at a pace that lets workers get on, until the condition holds. False when it never does.
    template <class Condition>
    [[nodiscard]] bool RunUntil(Condition condition, uint32_t frameTime = 10)
    {
        return Eventually([&] {
            this->RunFrames(1, frameTime);
            return condition();
        });
    }

    /// Runs frames, asking for the resource in each as a drawing does, until it is on the device.
    [[nodiscard]] bool RunUntilOnDevice(CGeneralID<2> id)
    {
        CResourceManager& resources = Resources();
        return resources.FindInstance(id) && RunUntil([&] {
                   const COnRenderingGuard rendering(&resources);
                   return resources.GetResource<CResourceObject>(id)->IsOnDevice();
               });
    }
};

} // namespace zarn
