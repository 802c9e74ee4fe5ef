#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"

#include <memory>

namespace zarn {

class CResourceManager;

/// A context with resources. It adds two owned slots: GLOBAL_RESOURCE_MANAGER, a CResourceManager that is initialised
/// when it is set, and GLOBAL_LUA_CHECKER, the CScriptManager in which scripts are parsed for the files they name.
class CResourceGlobalData : public CGlobalData {
public:
    /// The sections "loadingThread" and "limitMemory" of the configuration each hold an int for the manager.
    explicit CResourceGlobalData(CDataStorage* configuration = nullptr);
    CResourceGlobalData(CModuleLink* /*unused*/, CDataStorage* configuration) : CResourceGlobalData(configuration) {}
    ~CResourceGlobalData() override;

    void Uninitialize() override;
    std::unique_ptr<CGlobalData> CreateChildGlobalData(CDataStorage* configuration) override;
    /// Also the version lists, and the scripts that the parent has checked.
    void CopyGlobalData(CGlobalData* parent) override;

    void* GetData(int slot) override;
    void SetData(int slot, void* value) override;

    CResourceManager* GetResourceManager() const { return m_resourceManager.get(); }
    CScriptManager* GetLuaChecker() const { return m_luaChecker.get(); }
    void SetResourceManager(std::unique_ptr<CResourceManager> manager);
    void SetLuaChecker(std::unique_ptr<CScriptManager> checker);

protected:
    void NotifySetData(int slot) override;

private:
    std::unique_ptr<CResourceManager> m_resourceManager;
    std::unique_ptr<CScriptManager> m_luaChecker;
};

} // namespace zarn
