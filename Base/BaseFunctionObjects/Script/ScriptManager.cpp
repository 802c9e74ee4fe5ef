#include "Base/BaseFunctionObjects/Script/ScriptManager.h"

#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {

CScriptManager::CScriptManager(CGlobalData* context, const STRING& startupScript)
    : CCommon(context), m_startupScript(startupScript)
{}

/// Only the bookkeeping, for a script that has run.
bool CScriptManager::RunScriptFile(const STRING& path, bool /*force*/, const STRING& /*currentPath*/)
{
    const STRING name = path.GetFileName();
    m_loadedScripts.insert(name);
    m_loadingScripts.erase(name);
    return true;
}

bool CScriptManager::IsLoadedScript(const STRING& path) const
{
    // Every handler call asks, with a name that needs no splitting.
    return m_loadedScripts.contains(path) || m_loadedScripts.contains(path.GetFileName());
}

bool CScriptManager::IsLoadingScript(const STRING& path) const
{
    return m_loadingScripts.contains(path.GetFileName());
}

void CScriptManager::LoadingScript(const STRING& path)
{
    m_loadingScripts.insert(path.GetFileName());
}

void CScriptManager::InsertRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id)
{
    std::set<CGeneralID<1000>>& objects = m_relativeObjects[scriptPath.GetFileName()];
    // Whatever had this slot before is dead, so the list never outgrows the id table.
    objects.erase(objects.lower_bound({id.ID, INT32_MIN}), objects.upper_bound({id.ID, INT32_MAX}));
    objects.insert(id);
}

void CScriptManager::DeleteRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id)
{
    const auto script = m_relativeObjects.find(scriptPath.GetFileName());
    if (!Verify(script != m_relativeObjects.end()))
        return;
    script->second.erase(id);
    if (script->second.empty())
        m_relativeObjects.erase(script);
}

void CScriptManager::TakeAllRelativeObjects(CSelectionBase& selection)
{
    for (const auto& [script, objects] : m_relativeObjects)
        GetRelativeObjects(script, selection);
    m_relativeObjects.clear();
}

void CScriptManager::GetRelativeObjects(const STRING& scriptPath, CSelectionBase& selection) const
{
    const auto script = m_relativeObjects.find(scriptPath.GetFileName());
    if (script == m_relativeObjects.end())
        return;
    for (const CGeneralID<1000>& id : script->second)
        selection.SelectID(id, kZeroVector, false);
}

void CScriptManager::AddGlueFunctions(std::span<const SGlueFunction> functions)
{
    for (const SGlueFunction& row : functions)
        AddFunction(STRING("ZARNGLUE.") + row.name, row.function, row.context);
}

} // namespace zarn
