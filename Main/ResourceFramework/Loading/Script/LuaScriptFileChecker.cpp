/*
 * Finds out which files a script names, requests them and holds the script back until they are
 * present. CheckBody has the script parsed, then goes through `m_pending`: what is present is
 * finished at once, and for the rest a download notice leads to OtherScriptsCompleted, which
 * reports once the map is empty. An entry of that map goes together with the holder counted for
 * its file, which either FinishPendingFile or the destructor gives back. So that scripts naming
 * each other do not wait forever, IsCheckingOtherResources follows the maps from checker to
 * checker.
 */
#include "Main/ResourceFramework/Loading/Script/LuaScriptFileChecker.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileLoader.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

#include <list>
#include <set>
#include <vector>

namespace zarn {
namespace {

/// A resource that has its data, or needs no file, will never be announced as downloaded.
bool IsPresent(const CResourceObject& resource)
{
    return resource.HasFlag(FLAG_DOWNLOADED | FLAG_FILE_LOADING | FLAG_FILE_LOADED | FLAG_ON_DEVICE | REQUEST_NO_CHECK);
}

bool IsPlainFile(const CResourceObject* resource)
{
    // Null is allowed because CloseFile passes on whatever the lookup by id gave.
    return resource && resource->IsResourceType(RESOURCE_FILE);
}

/// Counts a holder of the file's resource. One that exists stays of its kind, and keeps what was asked of it.
CResourceObject* RequestFile(CResourceManager& manager, const STRING& fullPath)
{
    if (CResourceObject* known = manager.FindByName(fullPath)) {
        // This path does not go through GetNamedResource, so the holder that CloseFile later gives
        // back is counted by hand.
        known->IncreaseAccessCount();
        known->SetAccessTime();
        if (!IsPresent(*known)) {
            known->ResetFlag(REQUEST_FAIL_AT_ONCE);
            manager.CheckResourceLoad(known);
        }
        return known;
    }
    // The two false values are `checkOnlyThis` and `runOnDownload`: the named script has its own
    // files checked in turn, but its class is not loaded on arrival.
    if (fullPath.GetExtension(true) == "lua")
        return manager.GetNamedResource<CLuaScriptObject>(fullPath, fullPath, REQUEST_DOWNLOAD_ONLY, false, false);
    return manager.GetNamedResource<CResourceAnyFile>(fullPath, fullPath, REQUEST_DOWNLOAD_ONLY);
}

/// A plain file gives up its name at once: the script will ask for it as an image or a model.
void CloseFile(CResourceManager& manager, CGeneralID<2> id)
{
    manager.CloseResourceID(id, IsPlainFile(manager.FindInstance(id)));
}

} // namespace

CLuaScriptFileChecker::CLuaScriptFileChecker(CGlobalData* context, CGeneralID<2> resourceID, const STRING& fullPath,
                                             const STRING& localPath, HandlerRef handler, CResourceFileLoader* loader,
                                             bool checkOnlyThis)
    : CResourceFileChecker(context, resourceID, fullPath, localPath, std::move(handler), loader),
      m_checkOnlyThis(checkOnlyThis)
{
    if (checkOnlyThis)
        LogDebug("CLuaScriptFileChecker::CLuaScriptFileChecker - check only this script.");
}

// Gives back the holders of files still waited for when the checker goes before they have all
// arrived.
CLuaScriptFileChecker::~CLuaScriptFileChecker()
{
    if (CResourceManager* manager = GetResourceManager()) {
        for (const auto& [fullPath, id] : m_pending)
            CloseFile(*manager, id);
    }
}

// RESULT_FAIL is also the answer while files are still awaited. With three files named and two of
// them present, two are finished here, one stays in the map, and its notice completes the check
// later.
Result CLuaScriptFileChecker::CheckBody()
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CLuaScriptFileChecker::CheckBody - resource manager is not set.");
        return RESULT_FAIL;
    }
    if (!m_checkOnlyThis)
        ParseResources(*manager);

    // The loop runs over a copy because FinishPendingFile erases from `m_pending`, which would
    // invalidate the iterator in use.
    for (const auto& [fullPath, id] : std::map(m_pending)) {
        CResourceObject* resource = manager->FindInstance(id);
        if (!Verify(resource))
            LogDebug("CLuaScriptFileChecker::CheckBody - there is no resource [%s].", MaskAddress(fullPath).c_str());
        else if (IsPresent(*resource))
            FinishPendingFile(*manager, *resource, fullPath);
        else
            WaitUntilDownloaded(*resource, MakeHandler([this, key = fullPath] { return OtherScriptsCompleted(key); }));
    }
    return m_pending.empty() ? RESULT_OK : RESULT_FAIL;
}

void CLuaScriptFileChecker::ParseResources(CResourceManager& manager)
{
    // Once only: a file that has been released since must not be requested, and perhaps fetched, again.
    if (m_parsed || !Verify(!GetLocalPath().empty() && GetLoader()))
        return;
    auto* parser = dynamic_cast<CLuaScriptManager*>(GetGlobalData()->GetService<CScriptManager>(GLOBAL_LUA_CHECKER));
    if (!Verify(parser)) {
        LogDebug("CLuaScriptFileChecker::ParseResources - pScriptor is not set.");
        return;
    }

    std::list<STRING> names;
    parser->ExtractLuaFiles(GetLocalPath(), names);
    for (const STRING& name : names) {
        // A script that waited for itself would hold itself back, so its own name is passed over.
        if (name.GetFileName() == GetFullPath().GetFileName()) {
            LogDebug("CLuaScriptFileChecker::ParseResources - same lua script.");
            continue;
        }
        STRING fullPath;
        // Names are resolved relative to this script. Only the full path is used here; the
        // returned local path is dropped.
        manager.GetSubLocalPath(GetFullPath(), name, fullPath, true);
        AddPendingFile(manager, fullPath);
    }
    // Set only at the end, so that a call that returned early for want of a path, a loader or a
    // parser does not use up the one parse.
    m_parsed = true;
}

void CLuaScriptFileChecker::AddPendingFile(CResourceManager& manager, const STRING& fullPath)
{
    const CResourceObject* known = manager.FindByName(fullPath);
    // A file named twice keeps its single holder. A file whose own check already waits for this
    // script is left out: if A requests B and B names A, B goes on without A, otherwise each would
    // wait for the other.
    if (m_pending.contains(fullPath) || (known && manager.IsChecking(known->GetID(), GetFullPath())))
        return;

    // Entered first: a checker that the request starts must see that this script waits for it.
    CGeneralID<2>& id = m_pending[fullPath];
    // The reference stays valid while the request adds or removes other entries, as std::map does
    // not move its elements.
    if (const CResourceObject* resource = RequestFile(manager, fullPath); Verify(resource))
        id = resource->GetID();
}

Result CLuaScriptFileChecker::OtherScriptsCompleted(const STRING& fullPath)
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CLuaScriptFileChecker::OtherScriptsCompleted - resource manager is not set.");
        return RESULT_FAIL;
    }
    const auto entry = m_pending.find(fullPath);
    // A notice for a file that has been finished already finds no entry and changes nothing.
    if (entry == m_pending.end())
        return RESULT_NOT_HANDLED;
    CResourceObject* resource = manager->FindInstance(entry->second);
    if (!Verify(resource)) {
        LogDebug("CLuaScriptFileChecker::OtherScriptsCompleted - there is no resource.");
        return RESULT_FAIL;
    }

    FinishPendingFile(*manager, *resource, fullPath);
    // Only the notice that empties the map reports. With two files awaited, the first notice stops
    // here and the second goes on.
    if (!m_pending.empty())
        return RESULT_OK;

    // The checkers of other scripts that name the file come next, and until they have closed it, it keeps its name.
    if (IsPlainFile(resource) && resource->GetAccessCount() > 0)
        m_reportTimer.StartOnce(0, MakeHandler([this] { return ReportPresent(); }));
    else
        ReportPresent();
    return RESULT_OK;
}

void CLuaScriptFileChecker::FinishPendingFile(CResourceManager& manager, CResourceObject& resource,
                                              const STRING& fullPath)
{
    // The next request for the file is a new resource's, and would otherwise fetch it again.
    if (IsPlainFile(&resource))
        InsertFileTime(resource.GetFullPath(), resource.GetLocalPath());
    // Closed only after the paths above have been read from the resource, which may not outlast
    // its last holder.
    CloseFile(manager, resource.GetID());
    // The entry goes with its holder; if it stayed, the destructor would close the file a second
    // time.
    m_pending.erase(fullPath);
}

// Tells whether this script waits for `path`, directly or through other scripts. If this one waits
// for b.lua and the checker of b.lua waits for c.lua, the first round misses c.lua and adds that
// checker, and the second finds it.
bool CLuaScriptFileChecker::IsCheckingOtherResources(const STRING& path)
{
    const CResourceManager* manager = GetResourceManager();
    if (!manager || !GetLoader())
        return false;

    // Each checker is entered once, so the walk ends even where scripts name each other in a
    // circle.
    std::set<const CLuaScriptFileChecker*> seen{this};
    for (std::vector<const CLuaScriptFileChecker*> open{this}; !open.empty();) {
        // The reference is to the checker's own map, not to the vector's element, and so outlives
        // the pop.
        const auto& pending = open.back()->m_pending;
        open.pop_back();
        if (pending.contains(path))
            return true;
        for (const auto& [fullPath, id] : pending) {
            // Looked up by name because the id of an entry is still null while the request for it
            // runs.
            const CResourceObject* resource = manager->FindByName(fullPath);
            const CResourceFileChecker* checker = resource ? GetLoader()->FindChecker(resource->GetID()) : nullptr;
            // Null for a file without a checker or with one of another kind; the walk goes no
            // further there.
            const auto* script = dynamic_cast<const CLuaScriptFileChecker*>(checker);
            if (script && seen.insert(script).second)
                open.push_back(script);
        }
    }
    return false;
}

} // namespace zarn
