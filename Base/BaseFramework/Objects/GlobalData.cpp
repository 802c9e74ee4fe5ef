/*
 * Builds, runs and tears down an engine context, and keeps a process-wide list of the live ones.
 * The constructor makes the managers, enters the list and then fills the service slots. Setters go
 * through SetData, which adopts or copies the value and then calls NotifySetData, where the script
 * manager and its initializer are brought together. The destructor takes things down in a fixed
 * order, since objects and scripts still reach for the context while they end.
 */
#include "Base/BaseFramework/Objects/GlobalData.h"

#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/Network.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/BaseScriptManagerInitializer.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Files/File.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace zarn {

namespace {

constexpr const char* kArgumentGlobal = "_ZARN_ARGUMENT_";

// The mutex guards the list alone; the generation is atomic, so that it can be polled without the
// lock.
struct SLiveContexts {
    std::mutex mutex;
    std::vector<CGlobalData*> contexts;
    std::atomic<unsigned> generation = 0;
};

/// Never destroyed: a host may end its engine while the process exits.
SLiveContexts& GetLiveContexts()
{
    static auto* live = new SLiveContexts;
    return *live;
}

void SetLive(CGlobalData* context, bool isLive)
{
    SLiveContexts& live = GetLiveContexts();
    const std::lock_guard lock(live.mutex);
    if (isLive)
        live.contexts.push_back(context);
    else
        std::erase(live.contexts, context);
    // Renewed after the list has changed and still under the lock, so whoever sees the new number
    // and then calls FindLive finds the new list. The release pairs with the acquire in
    // GetLiveGeneration.
    live.generation.fetch_add(1, std::memory_order_release);
}

std::unique_ptr<CMainManager> MakeMainManager(CGlobalData* context, CDataStorage* configuration)
{
    int32_t lowest = 0;
    int32_t bound = INT32_MAX;
    // Without the section the range stays 0 to INT32_MAX. The lowest value is read first, then the
    // bound.
    if (CParamSet* range = configuration ? configuration->GetData("contexIDRange", true) : nullptr)
        *range >> lowest >> bound;
    return std::make_unique<CMainManager>(context, lowest, bound);
}

} // namespace

CGlobalData::CGlobalData(CDataStorage* configuration)
{
    CLogger::Instance()->SetMode(LOG_CONSOLE | LOG_TIME);
    m_mainManager = MakeMainManager(this, configuration);
    m_timeManager = std::make_unique<CTimeManager>();
    // Listed only now, so that a context found by FindLive already has both managers.
    SetLive(this, true);

    const STRING directory = CFile::GetCurrentDirectory();
    CLogger::Instance()->WriteLog("curPath = %s", directory.c_str());
    // Inside the constructor the virtual SetData is this class's own, so an override in a derived
    // context does not see these first settings.
    SetCurrentPath(directory);
    // Not JoinPath: with no directory set, that would run a script from the process's own working directory.
    SetScriptManager(std::make_unique<CLuaScriptManager>(this, directory + "/" + kStartupScriptName));
    // Set second on purpose or not, this is the call that registers the script functions: when the
    // script manager was set, there was no initializer yet and NotifySetData did nothing.
    SetScriptManagerInitializer(std::make_unique<CBaseScriptManagerInitializer>());
}

CGlobalData::~CGlobalData()
{
    // Under a pin, components deleted below would wait, and their destructors would run after the
    // context is gone.
    Verify(!CDeletionPin::IsHeld());
    m_timeManager.reset();
    DestroyReachable(m_mainManager);
    // Finalizers still run when the Lua state closes, and must not find a context without objects.
    SetLive(this, false);
    m_factory.reset();
    m_network.reset();
    m_initializer.reset();
    m_scriptManager.reset();
}

// The address is only compared, never dereferenced. The lock ends with the call and does not keep
// the context alive.
CGlobalData* CGlobalData::FindLive(const void* address)
{
    SLiveContexts& live = GetLiveContexts();
    const std::lock_guard lock(live.mutex);
    const auto context = std::find(live.contexts.begin(), live.contexts.end(), address);
    return context != live.contexts.end() ? *context : nullptr;
}

unsigned CGlobalData::GetLiveGeneration()
{
    return GetLiveContexts().generation.load(std::memory_order_acquire);
}

void CGlobalData::Run()
{
    if (!m_timeManager)
        return;
    m_timeManager->Run();
    // The time manager has run just before, so these times are those of the current frame.
    m_mainManager->Run(m_timeManager->GetCurrentTime(), m_timeManager->GetDT(true), m_timeManager->GetDT(false));
    if (m_network)
        m_network->Run(m_timeManager->GetDT(true));
}

void CGlobalData::Uninitialize()
{
    m_mainManager->Uninitialize();
}

std::unique_ptr<CGlobalData> CGlobalData::CreateChildGlobalData(CDataStorage* configuration)
{
    return StartChild(std::make_unique<CGlobalData>(configuration));
}

// The frame comes before the copy, so an argument from the parent replaces one that the child set
// while running.
std::unique_ptr<CGlobalData> CGlobalData::StartChild(std::unique_ptr<CGlobalData> child)
{
    child->Run();
    child->CopyGlobalData(this);
    return child;
}

void CGlobalData::CopyGlobalData(CGlobalData* parent)
{
    if (!parent || !parent->m_scriptManager || !m_scriptManager)
        return;
    const STRING argument = parent->m_scriptManager->GetStringValue(kArgumentGlobal);
    // An empty argument leaves the child's own value alone.
    if (!argument.empty())
        m_scriptManager->SetValue(kArgumentGlobal, argument);
}

void* CGlobalData::GetData(int slot)
{
    switch (slot) {
    case GLOBAL_FUNCTIONOBJECT_FACTORY:
        return m_factory.get();
    case GLOBAL_NETWORK:
        return m_network.get();
    case GLOBAL_SCRIPTMANAGER_INITIALIZER:
        return m_initializer.get();
    case GLOBAL_SCRIPTMANAGER:
        return m_scriptManager.get();
    case GLOBAL_CURRENT_PATH:
        // The address of the member itself, so its holder sees later changes of the path.
        return &m_currentPath;
    case GLOBAL_OUT_INTERFACE:
        return m_hostInterface;
    default:
        return nullptr;
    }
}

void CGlobalData::SetData(int slot, void* value)
{
    switch (slot) {
    case GLOBAL_FUNCTIONOBJECT_FACTORY:
        LogDebug("CGlobalData::SetData(GLOBAL_FUNCTIONOBJECT_FACTORY)");
        ReplaceService(m_factory, value);
        break;
    case GLOBAL_NETWORK:
        LogDebug("CGlobalData::SetData(GLOBAL_NETWORK)");
        ReplaceService(m_network, value);
        break;
    case GLOBAL_SCRIPTMANAGER_INITIALIZER:
        LogDebug("CGlobalData::SetData(GLOBAL_SCRIPTMANAGER_INITIALIZER)");
        ReplaceService(m_initializer, value);
        break;
    case GLOBAL_SCRIPTMANAGER:
        LogDebug("CGlobalData::SetData(GLOBAL_SCRIPTMANAGER)");
        ReplaceService(m_scriptManager, value);
        break;
    case GLOBAL_CURRENT_PATH:
        if (!Verify(value))
            return;
        m_currentPath = *static_cast<const STRING*>(value);
        // "/data/app" becomes "/data/app/", so a relative path can be appended directly.
        m_currentPath.AppendStringAtLastIfNot("/");
        ++m_currentPathSettings;
        ++m_currentPathChanges;
        break;
    case GLOBAL_OUT_INTERFACE:
        LogDebug("CGlobalData::SetData(GLOBAL_OUT_INTERFACE)");
        m_hostInterface = static_cast<CAndroidInterface*>(value);
        break;
    default:
        // Leaves without NotifySetData, as nothing was set.
        return;
    }
    // Also reached when an owned slot is given the service it already holds, so setting the same
    // script manager again initializes it again.
    NotifySetData(slot);
}

void CGlobalData::ExchangeCurrentPath(STRING& path)
{
    // A STRING's move leaves its encoding flag behind.
    const bool pathIsUTF8 = path.IsUTF8();
    const bool currentIsUTF8 = m_currentPath.IsUTF8();
    std::swap(m_currentPath, path);
    m_currentPath.SetUTF8(pathIsUTF8);
    path.SetUTF8(currentIsUTF8);
    ++m_currentPathChanges;
}

void CGlobalData::SetFactory(std::unique_ptr<CFunctionObjectFactory> factory)
{
    // Between release and adoption nothing owns the factory, so an override of SetData has to pass
    // this slot on to its base.
    SetData(GLOBAL_FUNCTIONOBJECT_FACTORY, factory.release());
}

void CGlobalData::SetScriptManagerInitializer(std::unique_ptr<CScriptManagerInitializer> initializer)
{
    SetData(GLOBAL_SCRIPTMANAGER_INITIALIZER, initializer.release());
}

void CGlobalData::SetScriptManager(std::unique_ptr<CScriptManager> manager)
{
    SetData(GLOBAL_SCRIPTMANAGER, manager.release());
}

void CGlobalData::NotifySetData(int slot)
{
    const bool isScriptSlot = slot == GLOBAL_SCRIPTMANAGER_INITIALIZER || slot == GLOBAL_SCRIPTMANAGER;
    // Needs both services, so they can be set in either order; the second to arrive starts the
    // registration.
    if (isScriptSlot && m_initializer && m_scriptManager)
        m_initializer->InitializeScriptManager(m_scriptManager.get());
}

} // namespace zarn
