#pragma once

#include "Main/ResourceFramework/Glue/ResourceGlobalData.h"

#include <memory>

namespace zarn {

class CBrowserNotifier;
class CWindowManagerBase;

/// A context that draws. It adds GLOBAL_WINDOW_MANAGER, an owned CWindowManagerBase that is initialised when it is
/// set, and GLOBAL_APPLICATION, a borrowed CBrowserNotifier that can be set once. It refuses GLOBAL_LIGHTMAP_MANAGER.
class CGraphicGlobalData : public CResourceGlobalData {
public:
    /// The section "EngineData" of the configuration holds two ints for the window manager: the kind of the render
    /// device, and that device's own data.
    explicit CGraphicGlobalData(CDataStorage* configuration = nullptr);
    CGraphicGlobalData(CModuleLink* /*unused*/, CDataStorage* configuration) : CGraphicGlobalData(configuration) {}
    ~CGraphicGlobalData() override;

    std::unique_ptr<CGlobalData> CreateChildGlobalData(CDataStorage* configuration) override;

    void* GetData(int slot) override;
    void SetData(int slot, void* value) override;

    void SetWindowManager(std::unique_ptr<CWindowManagerBase> manager);

protected:
    void NotifySetData(int slot) override;

private:
    void ReplaceWindowManager(CWindowManagerBase* manager);
    void SetApplication(CBrowserNotifier* application);

    std::unique_ptr<CWindowManagerBase> m_windowManager;
    CBrowserNotifier* m_application = nullptr;
};

} // namespace zarn
