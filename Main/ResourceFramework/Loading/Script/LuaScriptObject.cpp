/*
 * Hands out script resources, has them checked, and runs them. NewCheckerBody gives the work of
 * finding a script's files to a CLuaScriptFileChecker; when the script then counts as downloaded,
 * SetDownloadedBody may go on to LoadClass. LoadClass runs the file and calls its class definition
 * while the script's folder is on the path stack, which lives on the script side and is reached
 * through calls to ZARN_DYNAMIC_DATA.
 */
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptFileChecker.h"

namespace zarn {

CLuaScriptObject* CResourceManager::GetLuaScript(const STRING& path, ResourceFlag request, bool checkOnlyThis,
                                                 bool runOnDownload)
{
    const STRING fullPath = ResolvePath(path);
    // The resolved full path serves as both name and path, the same pair that the file checker
    // uses when it requests a script.
    return GetNamedResource<CLuaScriptObject>(CLuaScriptObject::MakeResourceName(fullPath), fullPath, request,
                                              checkOnlyThis, runOnDownload);
}

CLuaScriptObject* CResourceManager::GetLuaScript(CGeneralID<2> id)
{
    return GetResource<CLuaScriptObject>(id);
}

CLuaScriptObject::CLuaScriptObject(CGlobalData* context, const STRING& path, bool checkOnlyThis, bool runOnDownload)
    : CResourceObject(context, path), m_checkOnlyThis(checkOnlyThis), m_runOnDownload(runOnDownload)
{
    SetFlag(FLAG_PINNED | FLAG_KEEP_IDLE);
}

std::unique_ptr<CResourceObject> CLuaScriptObject::CloneBody(CloneType) const
{
    return std::make_unique<CLuaScriptObject>(this);
}

std::unique_ptr<CResourceFileChecker> CLuaScriptObject::NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler)
{
    return std::make_unique<CLuaScriptFileChecker>(GetGlobalData(), GetID(), GetFullPath(), GetLocalPath(),
                                                   std::move(handler), loader, m_checkOnlyThis);
}

void CLuaScriptObject::SetDownloadedBody(bool downloaded)
{
    if (!downloaded || !m_runOnDownload)
        return;
    // Not forced, so a script that has run already is left alone, and a missing class definition
    // is no failed check. The folder is pushed, as nothing here has set it before.
    if (CScriptManager* scripts = GetGlobalData()->GetScriptManager(); Verify(scripts))
        LoadClass(scripts, GetLocalPath(), GetFullPath(), false, false, true);
}

Result CLuaScriptObject::LoadClass(CScriptManager* scripts, const STRING& file, const STRING& basePath, bool verify,
                                   bool force, bool pushPath)
{
    if (!Verify(scripts))
        return RESULT_INVALID_CALL;
    if (!force && scripts->IsLoadedScript(file))
        return RESULT_OK;

    // Covers the run and the class definition alike, and pops the folder on each return below. A
    // null manager turns the guard off.
    const CStaticScriptPathGuard pathGuard(pushPath ? scripts : nullptr, basePath);
    if (!scripts->RunScriptFile(file, force, basePath.GetPath())) {
        LogDebug("CScriptLoader::LoadClass - RunScriptFile is failed.");
        return RESULT_FAIL;
    }
    // The file has run by now; without the lua extension no class definition is called.
    if (file.GetExtension(true) != "lua")
        return RESULT_FAIL;

    const CScriptFunctionGuard callGuard(scripts);
    if (!scripts->FunctionCallBefore(GetClassName(file) + "_ClassDefinition", false, verify))
        return RESULT_NOT_HANDLED;
    return scripts->FunctionCall(0);
}

void CLuaScriptObject::_PushScriptPath(CScriptManager* scripts, const STRING& path)
{
    if (Verify(scripts && !path.empty()))
        _PushScriptPath(*scripts, path.GetPath(), path.GetFileName());
}

void CLuaScriptObject::_PushScriptPath(CScriptManager& scripts, const STRING& folder, const STRING& fileName)
{
    Verify(IsSucceeded(scripts.CallFunction("ZARN_DYNAMIC_DATA.PushPath", folder, fileName)));
}

// The path does not choose what is popped, so pushes and pops must nest. It is tested only so that
// an empty path, which was never pushed, pops nothing either.
void CLuaScriptObject::_PopScriptPath(CScriptManager* scripts, const STRING& path)
{
    if (Verify(scripts && !path.empty()))
        Verify(IsSucceeded(scripts->CallFunction("ZARN_DYNAMIC_DATA.PopPath")));
}

} // namespace zarn
