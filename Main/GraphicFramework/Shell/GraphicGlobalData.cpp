/*
 * Extends the resource context with a window manager, which it owns, and an application pointer,
 * which it borrows. Both are reached by slot number through untyped pointers, and slots that it
 * does not know go to the base class. Setting a slot stores the value and then calls
 * NotifySetData, which initialises a new window manager or connects the resource devices. The
 * window manager has to outlast the resources' use of its render device, which fixes the order in
 * the destructor and in ReplaceWindowManager.
 */
#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GraphicScriptManagerInitializer.h"
#include "Main/GraphicFramework/Shell/GraphicFunctionObjectFactory.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// Without a configuration or an "EngineData" section the manager gets kind -1 and null data.
std::unique_ptr<CWindowManager> MakeWindowManager(CGlobalData* context, CDataStorage* configuration)
{
    int32_t deviceKind = -1;
    int32_t engineData = 0;
    // From a copy, so that one configuration can serve several contexts.
    if (const CParamSet* section = configuration ? configuration->GetData("EngineData", true) : nullptr)
        *section->Clone() >> deviceKind >> engineData;
    // The int is widened to pointer size before the cast; 0 becomes a null pointer.
    return std::make_unique<CWindowManager>(context, deviceKind, reinterpret_cast<void*>(intptr_t{engineData}));
}

} // namespace

// The window manager comes last because setting it also initialises it, and by then the factory is
// in place. A derived context replaces the factory only after this constructor has run.
CGraphicGlobalData::CGraphicGlobalData(CDataStorage* configuration) : CResourceGlobalData(configuration)
{
    SetFactory(std::make_unique<CGraphicFunctionObjectFactory>(this));
    SetScriptManagerInitializer(std::make_unique<CGraphicScriptManagerInitializer>());
    SetWindowManager(MakeWindowManager(this, configuration));
}

CGraphicGlobalData::~CGraphicGlobalData()
{
    // The resources give their data back to the render device, which goes with the window manager.
    if (CResourceManager* resources = GetResourceManager())
        resources->Uninitialize();
    DestroyReachable(m_windowManager);
}

std::unique_ptr<CGlobalData> CGraphicGlobalData::CreateChildGlobalData(CDataStorage* configuration)
{
    return StartChild(std::make_unique<CGraphicGlobalData>(configuration));
}

// The pointers lose their type here, so a caller must cast back to exactly CWindowManagerBase* or
// CBrowserNotifier*.
void* CGraphicGlobalData::GetData(int slot)
{
    switch (slot) {
    case GLOBAL_WINDOW_MANAGER:
        return m_windowManager.get();
    case GLOBAL_LIGHTMAP_MANAGER:
        return nullptr;
    case GLOBAL_APPLICATION:
        return m_application;
    default:
        return CResourceGlobalData::GetData(slot);
    }
}

void CGraphicGlobalData::SetData(int slot, void* value)
{
    switch (slot) {
    case GLOBAL_WINDOW_MANAGER:
        return ReplaceWindowManager(static_cast<CWindowManagerBase*>(value));
    case GLOBAL_LIGHTMAP_MANAGER:
        return LogDebug("CGraphicGlobalData::SetData(GLOBAL_LIGHTMAP_MANAGER) - not supported for qe.");
    case GLOBAL_APPLICATION:
        return SetApplication(static_cast<CBrowserNotifier*>(value));
    default:
        return CResourceGlobalData::SetData(slot, value);
    }
}

void CGraphicGlobalData::SetWindowManager(std::unique_ptr<CWindowManagerBase> manager)
{
    // Ownership travels through the untyped slot: release() gives it up, and ReplaceWindowManager
    // takes it again.
    SetData(GLOBAL_WINDOW_MANAGER, manager.release());
}

void CGraphicGlobalData::ReplaceWindowManager(CWindowManagerBase* manager)
{
    LogDebug("CGraphicGlobalData::SetData(GLOBAL_WINDOW_MANAGER)");
    // Setting the same manager again must stop here, or it would be destroyed below and then
    // stored as a dangling pointer.
    if (manager && manager == m_windowManager.get())
        return;

    // The resource devices point at the render device of the manager that goes.
    if (CResourceManager* resources = GetResourceManager(); resources && m_windowManager) {
        for (int type = 0; type < CResourceDevice::DEVICE_COUNT; ++type)
            resources->SetResourceDevice(static_cast<CResourceDevice::DEVICETYPE>(type), nullptr);
    }
    DestroyReachable(m_windowManager);
    m_windowManager.reset(manager);
    NotifySetData(GLOBAL_WINDOW_MANAGER);
}

void CGraphicGlobalData::SetApplication(CBrowserNotifier* application)
{
    // A second application is refused, even if it is the same one. A null leaves the slot open for
    // a later call.
    if (!Verify(!m_application))
        return LogDebug("CGraphicGlobalData::SetData - can not set application since already set.");
    LogDebug("CGraphicGlobalData::SetData(GLOBAL_APPLICATION)");
    m_application = application;
    NotifySetData(GLOBAL_APPLICATION);
}

// A resource manager that is set while a window manager exists gets its devices from that one. The
// base class is told last, for every slot.
void CGraphicGlobalData::NotifySetData(int slot)
{
    if (slot == GLOBAL_WINDOW_MANAGER && Verify(m_windowManager))
        m_windowManager->Init();
    if (CWindowManager* windows = slot == GLOBAL_RESOURCE_MANAGER ? FindWindowManager(this) : nullptr)
        windows->RegisterResourceDevice();
    CResourceGlobalData::NotifySetData(slot);
}

} // namespace zarn
