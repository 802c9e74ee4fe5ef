/*
 * Adds a resource manager and a checking script state to the global data and hands them out by
 * slot. Other slots go to the base class.
 */
#include "tests/Support/Loading/LoadingContext.h"

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

namespace zarn {

CLoadingGlobalData::CLoadingGlobalData(CDataStorage* configuration) : CGlobalData(configuration) {}

CLoadingGlobalData::~CLoadingGlobalData()
{
    StopResources();
}

void CLoadingGlobalData::StartResources(int threads, int memoryLimit)
{
    // The old manager goes first, while the checker it was started with still exists.
    StopResources();
    m_checker = std::make_unique<CLuaScriptManager>(this, GetScriptManager()->GetStartupScript());
    m_resources = std::make_unique<CResourceManager>(this, "", false, threads, memoryLimit);
    // Called only once m_resources is set, so GetData already finds the manager during Init.
    m_resources->Init();
}

void CLoadingGlobalData::StopResources()
{
    DestroyReachable(m_resources);
}

void* CLoadingGlobalData::GetData(int slot)
{
    switch (slot) {
    case GLOBAL_RESOURCE_MANAGER:
        return m_resources.get();
    case GLOBAL_LUA_CHECKER:
        return m_checker.get();
    default:
        return CGlobalData::GetData(slot);
    }
}

} // namespace zarn
