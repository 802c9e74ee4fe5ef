/*
 * Keeps, for one script state, which scripts are loading or loaded and which objects each has
 * created, all under the bare file name, so that the folder does not matter. LoadingScript marks a
 * script, and the base RunScriptFile turns that mark into a loaded one. Objects are entered and
 * removed one at a time, or handed over together to a selection. The records are made on first use
 * by Records(); the const readers take missing records as empty.
 */
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"

#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Script/ObjectIDSet.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <map>
#include <set>

namespace zarn {

/// Scripts by file name.
struct CScriptManager::SRecords {
    std::set<STRING> loadedScripts;
    std::set<STRING> loadingScripts;
    std::map<STRING, CObjectIDSet> relativeObjects;
};

CScriptManager::CScriptManager(CGlobalData* context, const STRING& startupScript)
    : CCommon(context), m_startupScript(startupScript)
{}

CScriptManager::CScriptManager(CGlobalData* context) : CCommon(context) {}

// Defined here because the unique_ptr needs the complete SRecords to delete it, and only this file
// has that.
CScriptManager::~CScriptManager() = default;

CScriptManager::SRecords& CScriptManager::Records()
{
    if (!m_records)
        m_records = std::make_unique<SRecords>();
    return *m_records;
}

/// Only the bookkeeping, for a script that has run.
bool CScriptManager::RunScriptFile(const STRING& path, bool /*force*/, const STRING& /*currentPath*/)
{
    const STRING name = path.GetFileName();
    Records().loadedScripts.insert(name);
    // Does nothing for a script that LoadingScript never marked, so the mark is no precondition.
    Records().loadingScripts.erase(name);
    return true;
}

bool CScriptManager::IsLoadedScript(const STRING& path) const
{
    // Every handler call asks, with a name that needs no splitting.
    return m_records &&
           (m_records->loadedScripts.contains(path) || m_records->loadedScripts.contains(path.GetFileName()));
}

bool CScriptManager::IsLoadingScript(const STRING& path) const
{
    return m_records && m_records->loadingScripts.contains(path.GetFileName());
}

void CScriptManager::LoadingScript(const STRING& path)
{
    Records().loadingScripts.insert(path.GetFileName());
}

void CScriptManager::InsertRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id)
{
    // Whatever had this slot before is dead, and goes.
    Records().relativeObjects[scriptPath.GetFileName()].Insert(id);
}

void CScriptManager::DeleteRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id)
{
    auto& relativeObjects = Records().relativeObjects;
    const auto script = relativeObjects.find(scriptPath.GetFileName());
    if (!Verify(script != relativeObjects.end()))
        return;
    script->second.Erase(id);
    // An empty set goes at once, so an entry left by deletions has at least one object; a further
    // delete for that script then fails the check above.
    if (script->second.IsEmpty())
        relativeObjects.erase(script);
}

void CScriptManager::TakeAllRelativeObjects(CSelectionBase& selection)
{
    if (!m_records)
        return;
    // The keys are file names already, so the look-up by file name finds the same entry again. It
    // only reads the map, which must stay unchanged during this loop; clearing waits until after
    // it.
    for (const auto& [script, objects] : m_records->relativeObjects)
        GetRelativeObjects(script, selection);
    m_records->relativeObjects.clear();
}

void CScriptManager::GetRelativeObjects(const STRING& scriptPath, CSelectionBase& selection) const
{
    if (!m_records)
        return;
    const auto script = m_records->relativeObjects.find(scriptPath.GetFileName());
    if (script == m_records->relativeObjects.end())
        return;
    for (const CGeneralID<1000>& id : script->second.GetSorted())
        selection.SelectID(id, kZeroVector, false);
}

void CScriptManager::AddGlueFunctions(std::span<const SGlueFunction> functions)
{
    // A row named "Foo" is registered as "ZARNGLUE.Foo". AddFunction walks existing tables only,
    // so ZARNGLUE must be there before this runs.
    for (const SGlueFunction& row : functions)
        AddFunction(STRING("ZARNGLUE.") + row.name, row.function, row.context);
}

} // namespace zarn
