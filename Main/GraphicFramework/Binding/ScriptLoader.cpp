#include "Main/GraphicFramework/Binding/ScriptLoader.h"

#include "Base/BaseFramework/Messages/FOFunctionHandler.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CScriptLoader";
constexpr const char* kVersion = "1";

CScriptManager* FindPageScripts(const CBase* owner)
{
    return owner && owner->GetGlobalData() ? owner->GetGlobalData()->GetScriptManager() : nullptr;
}

} // namespace

CScriptLoader::CScriptLoader(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CScriptLoader::CloneBody() const
{
    return MakeReference<CScriptLoader>(this);
}

void CScriptLoader::CreateOn(CBase& owner, const STRING& scriptPath)
{
    const auto loader = MakeReference<CScriptLoader>(FOID_SCRIPT_LOADER, nullptr);
    loader->m_scriptPath = scriptPath;
    owner.RegisterFunctionObject(FOID_SCRIPT_LOADER, loader.Get());
}

Result CScriptLoader::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    if (CParamSet* section = storage->ReadSection(kSection))
        *section >> m_scriptPath;
    return RESULT_OK;
}

Result CScriptLoader::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet* section = storage->GetData(kSection, true);
    if (!section)
        return RESULT_NOT_HANDLED;
    section->LoadSaveFormatVersion(false, kVersion);
    *section << m_scriptPath;
    return RESULT_OK;
}

// The life of the instance

Result CScriptLoader::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    owner->RegisterMessageProc(MSG_RELOAD_SCRIPT, this, &CScriptLoader::ReloadScriptHandler, GetComponentKey());
    owner->RegisterMessageProc(MSG_GATHER_RESOURCE_FILES, this, &CScriptLoader::GatherResourceFilesHandler,
                               GetComponentKey());
    RequestScript(*owner);
    return CFunctionObject::AttachTo(owner);
}

void CScriptLoader::RequestScript(CBase& owner)
{
    CResourceManager* resources = FindResourceManager(owner.GetGlobalData());
    if (m_scriptPath.empty() || !resources || !FindPageScripts(&owner))
        return;

    CLuaScriptObject* script = resources->GetLuaScript(m_scriptPath, REQUEST_DOWNLOAD_ONLY, false, false);
    if (!script)
        return LogDebug("CScriptLoader::AttachTo - there is no script object.");

    m_scriptID = script->GetID();
    if (script->IsDownloaded())
        InitScriptHandler();
    else
        script->RegisterNotifyHandler(NOTIFY_DOWNLOADED, GetComponentKey(),
                                      MakeFOHandler(&owner, GetRoleID(), &CScriptLoader::InitScriptHandler));
}

Result CScriptLoader::InitScriptHandler()
{
    CScriptManager* scripts = FindPageScripts(GetOwner());
    if (!scripts) {
        LogDebug("CScriptLoader::InitScriptHandler - not condition");
        return RESULT_FAIL;
    }
    SetScriptPath();
    if (m_localPath.empty()) {
        LogDebug("CScriptLoader::InitScriptHandler - scriptLocalPath is null.");
        return RESULT_FAIL;
    }

    const CDeletionPin pin;
    const CGeneralID<1000> owner = GetOwner()->GetID();
    PushScriptPath(*scripts);
    Verify(IsSucceeded(CLuaScriptObject::LoadClass(scripts, m_localPath, m_fullPath, true, false, false)));
    Verify(IsSucceeded(scripts->CallFunction("ZARN.NewInstance", CLuaScriptObject::GetClassName(m_localPath), owner)));
    Verify(IsSucceeded(scripts->CallFunction("ZARN.CallConstructor", owner)));
    PopScriptPath(*scripts);
    return RESULT_OK;
}

Result CScriptLoader::DetachFrom(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;

    if (CScriptManager* scripts = FindPageScripts(owner); scripts && !m_localPath.empty()) {
        PushScriptPath(*scripts);
        Verify(IsSucceeded(scripts->CallFunction("ZARN.CallDestructor", owner->GetID())));
        PopScriptPath(*scripts);
    }
    if (CResourceManager* resources = FindResourceManager(owner->GetGlobalData())) {
        // A handler left waiting would start whichever loader the owner has by then.
        if (CResourceObject* script = resources->FindInstance(m_scriptID))
            script->UnregisterNotifyHandler(GetComponentKey());
        resources->CloseResourceID(m_scriptID, m_releaseOnClose);
    }
    return CFunctionObject::DetachFrom(owner);
}

// Paths

void CScriptLoader::SetScriptPath()
{
    if (!m_localPath.empty())
        return;
    if (!GetOwner() || !GetOwner()->GetGlobalData())
        return LogDebug("CScriptLoader::SetScriptLocalPath - not condition");
    const CResourceManager* resources = FindResourceManager(GetOwner()->GetGlobalData());
    if (!resources)
        return LogDebug("CScriptLoader::SetScriptLocalPath - resource manager does not exist.");
    const CResourceObject* script = resources->FindInstance(m_scriptID);
    if (!script)
        return LogDebug("CScriptLoader::SetScriptLocalPath - script resource id is null.");

    m_localPath = script->GetLocalPath();
    m_fullPath = script->GetFullPath();
    m_localFileName = m_localPath.GetFileName();
    m_folder = m_fullPath.GetPath();
    m_fileName = m_fullPath.GetFileName();
}

void CScriptLoader::PushScriptPath(CScriptManager& scripts) const
{
    CLuaScriptObject::_PushScriptPath(scripts, m_folder, m_fileName);
}

void CScriptLoader::PopScriptPath(CScriptManager& scripts) const
{
    CLuaScriptObject::_PopScriptPath(&scripts, m_fullPath);
}

// Calls into the instance

template <class Data>
Result CScriptLoader::CallInstance(const STRING& name, const CGeneralID<1000>& sender, const Data& data)
{
    CScriptManager* scripts = FindPageScripts(GetOwner());
    if (!Verify(!m_localPath.empty() && scripts && scripts->IsLoadedScript(m_localFileName)))
        return RESULT_FAIL;

    const CDeletionPin pin;
    Result answer = 0;
    PushScriptPath(*scripts);
    {
        const CScriptFunctionGuard call(scripts);
        scripts->FunctionCallBefore("ZARN.CallHandler");
        scripts->FunctionCallArgument(name);
        scripts->FunctionCallArgument(GetOwner()->GetID());
        scripts->FunctionCallArgument(sender);
        scripts->FunctionCallArgument(data);
        if (Verify(IsSucceeded(scripts->FunctionCall(1))))
            answer = static_cast<Result>(scripts->FunctionCallIntegerResult(1));
    }
    PopScriptPath(*scripts);
    return answer;
}

Result CScriptLoader::CallScriptHandler(const STRING& name, const CGeneralID<1000>& sender, const STRING& text)
{
    return CallInstance(name, sender, text);
}

Result CScriptLoader::CallScriptHandler(const STRING& name, const CGeneralID<1000>& sender, void* data)
{
    return CallInstance(name, sender, data);
}

// The script as a file

Result CScriptLoader::ReloadScriptHandler()
{
    if (m_localPath.empty() || !GetOwner())
        return RESULT_OK;
    if (CScriptManager* scripts = FindPageScripts(GetOwner()); Verify(scripts))
        scripts->RunScriptFile(m_localPath, true, m_folder);
    return RESULT_OK;
}

Result CScriptLoader::GatherResourceFilesHandler(CMessageData* data)
{
    auto* files = PayloadOf<CResourceObject::FileMap>(data);
    if (!Verify(files))
        return RESULT_INVALID_CALL;
    if (m_localPath.empty())
        return RESULT_FAIL;
    (*files)[m_fullPath] = m_localPath;
    return RESULT_OK;
}

void CScriptLoader::GetRelativeObjects(bool recursive, CSelectionBase& selection, VisitedScripts& visited,
                                       bool markRelease)
{
    const CScriptManager* scripts = FindPageScripts(GetOwner());
    if (m_localPath.empty() || !scripts) {
        return LogDebug("CScriptLoader::GetRelativeObjects - !scriptLocalPath.IsNull() && GetOwner() && "
                        "GetOwner()->GetGlobalData()->GetScriptManager().");
    }
    m_releaseOnClose |= markRelease;
    if (!visited.emplace(m_localPath, true).second)
        return;

    CSelectionBase created;
    scripts->GetRelativeObjects(m_localPath, created);
    selection += created;
    if (!recursive)
        return;
    for (const auto& [id, point] : created) {
        CBase* object = FindObject(scripts->GetGlobalData(), id);
        if (auto* loader = object ? object->GetFO<CScriptLoader>(FOID_SCRIPT_LOADER) : nullptr)
            loader->GetRelativeObjects(true, selection, visited, markRelease);
    }
}

} // namespace zarn
