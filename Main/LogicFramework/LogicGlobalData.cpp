/*
 * Turns a graphic context into a logic one by swapping in its own factory and script initialiser.
 * Slots go on to the base class, except the channel manager's, which reads as null and ignores
 * what is set.
 */
#include "Main/LogicFramework/LogicGlobalData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/LogicFramework/LogicFunctionObjectFactory.h"
#include "Main/LogicFramework/LogicScriptManagerInitializer.h"

namespace zarn {

// The base constructor has already set the graphic versions and made the window manager; these two
// replace the former.
CLogicGlobalData::CLogicGlobalData(CDataStorage* configuration) : CGraphicGlobalData(configuration)
{
    SetFactory(std::make_unique<CLogicFunctionObjectFactory>(this));
    SetScriptManagerInitializer(std::make_unique<CLogicScriptManagerInitializer>());
}

std::unique_ptr<CGlobalData> CLogicGlobalData::CreateChildGlobalData(CDataStorage* configuration)
{
    return StartChild(std::make_unique<CLogicGlobalData>(configuration));
}

void* CLogicGlobalData::GetData(int slot)
{
    return slot == GLOBAL_CHANNEL_MANAGER ? nullptr : CGraphicGlobalData::GetData(slot);
}

void CLogicGlobalData::SetData(int slot, void* value)
{
    if (slot == GLOBAL_CHANNEL_MANAGER)
        return LogDebug("CLogicGlobalData::SetData(GLOBAL_CHANNEL_MANAGER) - not supported");
    CGraphicGlobalData::SetData(slot, value);
}

} // namespace zarn
