/*
 * Sets up a context that owns a resource manager and a second script manager for checking scripts.
 * The constructor reads the manager's settings and fills both slots through the typed setters,
 * which end in SetData. SetData takes over the raw pointer and then calls NotifySetData, where a
 * new resource manager gets its assets and is initialised. Teardown takes the resource manager
 * first, while the rest of the context still stands.
 */
#include "Main/ResourceFramework/Glue/ResourceGlobalData.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/InstallAssets.h"
#include "Main/ResourceFramework/Glue/ResourceScriptManagerInitializer.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// The fallback serves twice: when there is no configuration or section, and as the default handed
// to Read.
int ReadSetting(CDataStorage* configuration, const char* key, int fallback)
{
    // From a copy, so that one configuration can serve several contexts.
    const CParamSet* section = configuration ? configuration->GetData(key, true) : nullptr;
    return section ? section->Clone()->Read(fallback) : fallback;
}

} // namespace

CResourceGlobalData::CResourceGlobalData(CDataStorage* configuration) : CGlobalData(configuration)
{
    // Comes before the script managers are asked for or made below, since this initializer is what
    // adds the resource functions to one.
    SetScriptManagerInitializer(std::make_unique<CResourceScriptManagerInitializer>());

    const int threads = ReadSetting(configuration, "loadingThread", CResourceManager::kDefaultLoadingThreads);
    const int memoryLimit = ReadSetting(configuration, "limitMemory", CResourceManager::kNoMemoryLimit);
    SetResourceManager(std::make_unique<CResourceManager>(this, "", false, threads, memoryLimit));
    SetLuaChecker(std::make_unique<CLuaScriptManager>(this, GetScriptManager()->GetStartupScript()));
}

CResourceGlobalData::~CResourceGlobalData()
{
    // Resources find their manager, and through it their devices, in the slot while they are deleted.
    DestroyReachable(m_resourceManager);
    m_luaChecker.reset();
}

void CResourceGlobalData::Uninitialize()
{
    // The manager goes first, while the base's services are still there for it.
    if (m_resourceManager)
        m_resourceManager->Uninitialize();
    CGlobalData::Uninitialize();
}

std::unique_ptr<CGlobalData> CResourceGlobalData::CreateChildGlobalData(CDataStorage* configuration)
{
    return StartChild(std::make_unique<CResourceGlobalData>(configuration));
}

void CResourceGlobalData::CopyGlobalData(CGlobalData* parent)
{
    // The base part is copied first. The file versions follow only if both contexts have a
    // resource manager.
    CGlobalData::CopyGlobalData(parent);
    const CResourceManager* parentManager = FindResourceManager(parent);
    if (Verify(m_resourceManager && parentManager))
        m_resourceManager->CopyFileVersionsFrom(parentManager);
}

void* CResourceGlobalData::GetData(int slot)
{
    switch (slot) {
    case GLOBAL_RESOURCE_MANAGER:
        return m_resourceManager.get();
    case GLOBAL_LUA_CHECKER:
        return m_luaChecker.get();
    default:
        return CGlobalData::GetData(slot);
    }
}

void CResourceGlobalData::SetData(int slot, void* value)
{
    switch (slot) {
    case GLOBAL_RESOURCE_MANAGER:
        LogDebug("CResourceGlobalData::SetData(GLOBAL_RESOURCE_MANAGER)");
        // Setting the manager already held changes nothing. Without this test it would be
        // destroyed below and its dead address stored again. Null goes on and empties the slot.
        if (value && value == m_resourceManager.get())
            return;
        DestroyReachable(m_resourceManager);
        m_resourceManager.reset(static_cast<CResourceManager*>(value));
        break;
    case GLOBAL_LUA_CHECKER:
        LogDebug("CResourceGlobalData::SetData(GLOBAL_LUA_CHECKER)");
        ReplaceService(m_luaChecker, value);
        break;
    default:
        CGlobalData::SetData(slot, value);
        // Returns instead of breaking, so that the notice below is sent only for the two slots
        // kept here.
        return;
    }
    NotifySetData(slot);
}

void CResourceGlobalData::SetResourceManager(std::unique_ptr<CResourceManager> manager)
{
    // Ownership passes as a void pointer, which SetData casts back. The pointer must therefore be
    // exactly a CResourceManager*, not one to another base or derived type.
    SetData(GLOBAL_RESOURCE_MANAGER, manager.release());
}

void CResourceGlobalData::SetLuaChecker(std::unique_ptr<CScriptManager> checker)
{
    SetData(GLOBAL_LUA_CHECKER, checker.release());
}

void CResourceGlobalData::NotifySetData(int slot)
{
    // An emptied slot fails the Verify, and there is nothing to initialise. For a new manager the
    // assets are installed before Init.
    if (slot == GLOBAL_RESOURCE_MANAGER && Verify(m_resourceManager)) {
        InstallAssets(*m_resourceManager);
        m_resourceManager->Init();
    }
    CGlobalData::NotifySetData(slot);
}

} // namespace zarn
