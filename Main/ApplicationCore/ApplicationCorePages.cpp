#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/NavigationText.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "Main/GraphicFramework/Binding/ScriptLoader.h"
#include "Main/LogicFramework/LogicObject.h"
#include "Main/ResourceFramework/Glue/ResourceGlobalData.h"

#include <utility>

namespace zarn {
namespace {

/// Destructors can create objects, which go in the next round. Those that never stop doing so are left behind.
constexpr int kDeletionRounds = 8;

CScriptLoader* FindLoader(CGlobalData* context, const CGeneralID<1000>& id)
{
    CBase* object = FindObject(context, id);
    return object ? object->GetFO<CScriptLoader>(FOID_SCRIPT_LOADER) : nullptr;
}

/// Has their scripts released as they go, so that the next visit to the page checks the files anew.
void MarkScriptsForRelease(CGlobalData* context, const CSelectionBase& objects)
{
    CSelectionBase reached;
    CScriptLoader::VisitedScripts visited;
    for (const auto& [id, point] : objects) {
        if (CScriptLoader* loader = FindLoader(context, id))
            loader->GetRelativeObjects(true, reached, visited, true);
    }
}

} // namespace

CGeneralID<1000> CApplicationCore::CreateScriptObject(const STRING& path, bool record, bool isDefault)
{
    auto* object = new CLogicObject(GetGlobalData());
    object->Init();
    const CGeneralID<1000> id = object->GetID();
    if (record)
        (isDefault ? m_defaultPageObject : m_mainObject) = id;
    if (Verify(!path.empty()))
        CScriptLoader::CreateOn(*object, path);
    return id;
}

void CApplicationCore::ShowDefaultPage(bool show)
{
    const bool isShown = FindObject(GetGlobalData(), m_defaultPageObject) != nullptr;
    if (!isShown && !m_defaultPageObject.IsNull())
        LogDebug("CApplicationCore::ShowDefaultPage - can not find default app object.");

    if (!show)
        return ResetObjects(m_defaultPageObject);
    if (isShown)
        return;
    if (m_defaultPage.empty())
        return LogDebug("CApplicationCore::ShowDefaultPage - defaultScript is null.");
    GoToURL(m_defaultPage, true);
}

void CApplicationCore::LeavePage()
{
    for (CGeneralID<2>* resource : {&m_pageResource, &m_packageResource, &m_mainScriptResource, &m_waitResource})
        CloseResource(*resource);
    ResetObjects(m_mainObject);
    m_mainPageStarted = false;
    ShowDefaultPage(false);
}

void CApplicationCore::ResetObjects(CGeneralID<1000>& mainObject)
{
    if (mainObject.IsNull())
        return;
    // A page that has deleted its own main object still has its other objects, and its states.
    auto* context = static_cast<CResourceGlobalData*>(GetGlobalData());
    if (!FindObject(context, mainObject))
        LogDebug("CApplicationCore::ResetObjects - can not find app object.");
    else if (!FindLoader(context, mainObject))
        LogDebug("CApplicationCore::ResetObjects - can not find CScriptLoader.");
    DeletePageObjects(std::exchange(mainObject, {}));

    const STRING startupScript = context->GetScriptManager()->GetStartupScript();
    context->SetLuaChecker(std::make_unique<CLuaScriptManager>(context, startupScript));
    context->SetScriptManager(std::make_unique<CLuaScriptManager>(context, startupScript));
    if (m_passingArgument)
        PassArgument();
}

void CApplicationCore::DeletePageObjects(const CGeneralID<1000>& mainObject)
{
    CGlobalData* context = GetGlobalData();
    CMainManager* objects = context->GetMainManager();
    CSelectionBase doomed;
    for (const CGeneralID<1000>& id : {mainObject, std::exchange(m_waitObject, {})}) {
        if (!id.IsNull())
            doomed.SelectID(id);
    }

    for (int round = 0; round < kDeletionRounds; ++round) {
        context->GetScriptManager()->TakeAllRelativeObjects(doomed);
        if (round > 0 && doomed.GetTotal() == 0)
            break;
        MarkScriptsForRelease(context, doomed);
        for (const auto& [id, point] : doomed)
            objects->SendMessage({}, id, MSG_DELETE);
        // Now, so that each destructor runs in the state that has its instance.
        objects->GarbageCollection(true);
        doomed.EraseAll();
    }
}

void CApplicationCore::DeleteWaitObject()
{
    if (m_waitObject.IsNull())
        return;
    // What the loading screen has made goes with it, or a spinner of its own would stay over the page.
    CGlobalData* context = GetGlobalData();
    CSelectionBase doomed;
    if (CScriptLoader* loader = FindLoader(context, m_waitObject)) {
        CScriptLoader::VisitedScripts visited;
        loader->GetRelativeObjects(true, doomed, visited, false);
    }
    doomed.SelectID(std::exchange(m_waitObject, {}));
    for (const auto& [id, point] : doomed)
        context->GetMainManager()->SendMessage({}, id, MSG_DELETE);
}

void CApplicationCore::PassArgument() const
{
    if (CScriptManager* scripts = GetGlobalData()->GetScriptManager(); Verify(scripts))
        scripts->SetValue("_ZARN_ARGUMENT_", ArgumentOf(m_argumentWords));
}

} // namespace zarn
