/*
 * Carries one resource through its life: finding its file, reading it, putting it on the device,
 * unloading, saving, and telling those who wait. Load gets the file into a stream with
 * PrepareToLoadBody and hands that to LoadBody; on success FinishLoad sets the flags and notifies.
 * For a read on a worker, CloneForWorker makes a clone with the same id, FinishWorkerRead ends its
 * read, and SetVariableDataFrom brings over what belongs to the holders. PrepareRead and AfterRead
 * are kept out of such a clone's Load and run before and after it.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Components/NotifierSet.h"
#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Base/BaseLibrary/Streams/StringSetForFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceLoadingMonitor.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {
namespace {

/// By NotifyGroup.
constexpr const char* kGroupNames[] = {"loaded", "downloaded", "downloadfailed", "fileloaded"};

} // namespace

CResourceObject::CResourceObject(CGlobalData* context, const STRING& fileName) : CCommon(context)
{
    // Assigned, because only that carries the text's UTF-8 mark.
    m_fileName = fileName;
    SetAccessTime();
}

CResourceObject::CResourceObject(const CResourceObject* source)
    : CResourceObject(source->GetGlobalData(), source->m_fileName)
{
    // The load state is left behind because the copy has no data yet, but FLAG_DOWNLOADED is kept
    // when the source has it. The access count and the handlers are not copied.
    m_flags = source->m_flags & (~kLoadStateFlags | FLAG_DOWNLOADED);
    m_resourceVersion = source->m_resourceVersion;
    m_formatVersion = source->m_formatVersion;
    m_useTypeChecker = source->m_useTypeChecker;
}

CResourceObject::~CResourceObject() = default;

std::unique_ptr<CResourceObject> CResourceObject::CloneBody(CloneType) const
{
    return std::make_unique<CResourceObject>(this);
}

std::unique_ptr<CResourceObject> CResourceObject::Clone(CloneType type) const
{
    std::unique_ptr<CResourceObject> clone = CloneBody(type);
    // CLONE_FULL takes every flag, load state included, so CloneBody must copy the loaded data for
    // that type. Other clones keep the constructor's flags and are marked, which silences
    // NOTIFY_FILE_LOADED in FinishLoad.
    if (Verify(clone))
        clone->m_flags = type == CLONE_FULL ? m_flags : clone->m_flags | FLAG_LOADING_CLONE;
    return clone;
}

CResourceManager* CResourceObject::GetResourceManager() const
{
    return FindResourceManager(GetGlobalData());
}

STRING CResourceObject::GetFullPath(const STRING& name) const
{
    const STRING& path = name.empty() ? m_fileName : name;
    const CResourceManager* manager = GetResourceManager();
    if (path.HasAbsolutePath(true) || !manager)
        return path;
    // Joined with nothing between, so the folder must bring its own separator: "data/" and "a.png"
    // give "data/a.png".
    return manager->GetFolder(FOLDER_WORKING) + path;
}

STRING CResourceObject::GetLocalPath(const STRING& name) const
{
    CResourceManager* manager = GetResourceManager();
    return manager ? manager->GetLocalPath(GetFullPath(name), true) : GetFullPath(name);
}

void CResourceObject::GatherResourceFiles(FileMap& files)
{
    files[GetFullPath()] = GetLocalPath();
}

bool CResourceObject::DecreaseAccessCount()
{
    // True tells the caller that the last holder has gone: a count of 2 gives false, then true. A
    // surplus call is logged, leaves the count at 0 and also answers true.
    if (Verify(m_accessCount > 0))
        return --m_accessCount == 0;
    LogDebug("CResourceObject::DecreaseAccessCount - error on accessCount. %s", MaskAddress(GetResourceName()).c_str());
    return true;
}

bool CResourceObject::HasAnyOf(unsigned loadFlags) const
{
    // One match is enough. Unload with both bits therefore still acts when just one part is there,
    // and Load with both bits returns early on either, unless LOAD_FORCE is set.
    return ((loadFlags & LOAD_DEVICE) && IsOnDevice()) || ((loadFlags & LOAD_FILE) && IsFileLoaded());
}

Result CResourceObject::Load(unsigned flags)
{
    if (!(flags & LOAD_FORCE) && HasAnyOf(flags))
        return RESULT_OK;

    const CInUse inUse(*this);
    // A worker's clone skips this, as CloneForWorker has already run it.
    if ((flags & LOAD_FILE) && !m_readsOnWorker)
        PrepareRead();

    CBinarySet set(m_useTypeChecker, false, true);
    // A failure here leaves the flags as they were and notifies nobody.
    if (const Result prepared = PrepareToLoadBody(flags, &set); IsFailed(prepared))
        return prepared;

    const Result result = LoadBody(flags, &set);
    if (IsSucceeded(result))
        FinishLoad(flags);
    ReportMemoryUsed();
    return result;
}

void CResourceObject::PrepareRead()
{
    if (const CScriptManager* scripts = GetGlobalData() ? GetGlobalData()->GetScriptManager() : nullptr)
        m_startupScript = scripts->GetStartupScript();
    BeforeRead();
}

void CResourceObject::FinishLoad(unsigned flags)
{
    if (flags & LOAD_FILE) {
        // The flags change before AfterRead and the handlers run, so that these see a finished
        // read.
        ReplaceFlags(FLAG_FILE_LOADING | FLAG_FILE_LOADED, FLAG_FILE_LOADED);
        if (!m_readsOnWorker)
            AfterRead();
        if (!HasFlag(FLAG_LOADING_CLONE))
            Notify(NOTIFY_FILE_LOADED);
    }
    if (flags & LOAD_DEVICE) {
        ReplaceFlags(FLAG_DEVICE_QUEUED | FLAG_ON_DEVICE, FLAG_ON_DEVICE);
        Notify(NOTIFY_LOADED);
    }
}

Result CResourceObject::PrepareToLoadBody(unsigned flags, CBinarySet* set)
{
    // A load for the device alone opens no file, and LoadBody gets an empty set.
    if (!(flags & LOAD_FILE))
        return RESULT_OK;

    CFile file(GetLocalPath());
    if (!file.Open("rb")) {
        LogDebug("can not open resource file [%s].", file.GetFilePath().c_str());
        return RESULT_FAIL;
    }
    // An empty file is an empty stream, which is for the reader to judge.
    unsigned size = 0;
    _FILETIME time;
    const bool isEmpty = file.GetFileSizeAndWriteTime(size, time) && size == 0;
    return isEmpty || file.ReadStream(set) ? RESULT_OK : RESULT_FAIL;
}

Result CResourceObject::Unload(unsigned flags)
{
    if (!HasAnyOf(flags))
        return RESULT_OK;

    const Result result = UnloadBody(flags);
    // The flags stay when UnloadBody fails. Giving up the file data also drops FLAG_DOWNLOADED, so
    // the file no longer counts as present.
    if (IsSucceeded(result) && (flags & LOAD_FILE))
        ResetFlag(FLAG_FILE_LOADED | FLAG_DOWNLOADED);
    if (IsSucceeded(result) && (flags & LOAD_DEVICE))
        ResetFlag(FLAG_ON_DEVICE);
    ReportMemoryUsed();
    return result;
}

void CResourceObject::ReportMemoryUsed()
{
    if (CResourceManager* manager = GetResourceManager())
        manager->NotifyMemoryUsed(this);
}

Result CResourceObject::Save(bool text, int formatVersion, const STRING& path)
{
    // Set before SaveBody, so that a SaveData called from there writes the new version. It stays
    // set even if saving fails.
    m_formatVersion = formatVersion == -1 ? kCurrentFormatVersion : formatVersion;

    CStringSetForFile textSet;
    CBinarySet binarySet;
    CParamSet& set = text ? static_cast<CParamSet&>(textSet) : binarySet;
    set.SetInsertTypeChecker(m_useTypeChecker);

    const Result result = SaveBody(&set, path);
    // The body has written its own output; opening the file below with "wb" would empty it.
    if (result == RESULT_SAVED_BY_BODY)
        return result;
    if (IsFailed(result))
        return RESULT_FAIL;

    // Text gets a suffix, "a.bin" becoming "a.bin.txt", and so does not overwrite the binary file
    // that Load reads.
    CFile file((path.empty() ? GetLocalPath() : path) + (text ? ".txt" : ""));
    return file.Open(text ? "wt" : "wb") && file.WriteStream(&set) ? result : RESULT_FAIL;
}

Result CResourceObject::SaveData(CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    set->WriteTag("formatversion");
    *set << m_formatVersion;
    set->WriteTag("");
    return RESULT_OK;
}

Result CResourceObject::LoadData(CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    STRING tag;
    // Read only to step past it. The text is not compared, so what must match SaveData is the
    // order.
    set->ReadTag(tag);
    *set >> m_formatVersion;
    return set->IsWrongFormat() ? RESULT_FAIL : RESULT_OK;
}

Result CResourceObject::RegisterNotifyHandler(NotifyGroup group, HandlerKey key, HandlerRef handler)
{
    // Made for the first handler, so Notify and UnregisterNotifyHandler must cope with null.
    if (!m_notifiers)
        m_notifiers = MakeReference<CNotifierSet>(GetGlobalData());
    m_notifiers->RegisterGroup(kGroupNames[group]);
    CNotifier* notifier = m_notifiers->GetNotifier(kGroupNames[group]);
    return notifier->RegisterList(key, std::move(handler), true) ? RESULT_OK : RESULT_FAIL;
}

Result CResourceObject::UnregisterNotifyHandler(HandlerKey key)
{
    // The key may be registered in several groups, so all are tried. An unknown key is no error.
    for (const char* name : kGroupNames) {
        if (CNotifier* notifier = m_notifiers ? m_notifiers->GetNotifier(name) : nullptr)
            notifier->UnregisterList(key);
    }
    return RESULT_OK;
}

void CResourceObject::Notify(NotifyGroup group)
{
    CNotifier* notifier = m_notifiers ? m_notifiers->GetNotifier(kGroupNames[group]) : nullptr;
    // A notification raised by one of its own group's handlers is dropped, not queued.
    if (!notifier || notifier->IsNotifying() || !notifier->HasHandlers())
        return;
    const CInUse inUse(*this);
    notifier->NotifyOnce({}, 0, nullptr);
}

void CResourceObject::SetDownloaded(bool downloaded)
{
    const CInUse inUse(*this);
    // The three flags exclude each other: clearing all and setting one leaves a single outcome, in
    // place before the body and the handlers look.
    ReplaceFlags(FLAG_CHECKING | FLAG_DOWNLOADED | FLAG_DOWNLOAD_FAILED,
                 downloaded ? FLAG_DOWNLOADED : FLAG_DOWNLOAD_FAILED);
    SetDownloadedBody(downloaded);
    Notify(downloaded ? NOTIFY_DOWNLOADED : NOTIFY_DOWNLOAD_FAILED);
}

// Applies REQUEST_FAIL_AT_ONCE to whatever checker NewCheckerBody makes. Callers must expect null
// when it makes none.
std::unique_ptr<CResourceFileChecker> CResourceObject::NewChecker(CResourceFileLoader* loader, HandlerRef handler)
{
    std::unique_ptr<CResourceFileChecker> checker = NewCheckerBody(loader, std::move(handler));
    if (!checker)
        LogDebug("CResourceObject::NewChecker - can not create new checker.");
    else if (HasFlag(REQUEST_FAIL_AT_ONCE))
        checker->SetWaiting(CResourceFileChecker::kDoNotWait);
    return checker;
}

std::unique_ptr<CResourceFileChecker> CResourceObject::NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler)
{
    return std::make_unique<CResourceFileChecker>(GetGlobalData(), GetID(), GetFullPath(), GetLocalPath(),
                                                  std::move(handler), loader);
}

std::unique_ptr<CResourceFileChecker> CResourceObject::NewCheckerBeforeLoadingOnDevice()
{
    return nullptr;
}

std::unique_ptr<CResourceObject> CResourceObject::CloneForWorker()
{
    std::unique_ptr<CResourceObject> clone = Clone(CLONE_FOR_LOADING);
    if (!clone)
        return nullptr;
    clone->SetID(GetID());
    // From here Load leaves out PrepareRead and AfterRead, so PrepareRead is called here, before
    // the clone is handed over.
    clone->m_readsOnWorker = true;
    clone->PrepareRead();
    clone->NewMonitor(nullptr);
    NewMonitor(clone.get());
    return clone;
}

void CResourceObject::FinishWorkerRead()
{
    const CInUse inUse(*this);
    // Cleared so that a later Load on this object runs both steps itself again.
    m_readsOnWorker = false;
    AfterRead();
}

// Run on the loaded clone, with the original as `other`. The clone keeps its own load state and
// data, and takes name, handlers, holders and requests from the original. FLAG_LOADING_CLONE is
// among the replaced flags, so it goes when the original lacks it.
Result CResourceObject::SetVariableDataFrom(CResourceObject* other)
{
    m_fileName = other->m_fileName;
    if (other->m_notifiers)
        m_notifiers = MakeReference<CNotifierSet>(other->m_notifiers.Get());
    // The newer version wins: 3 here and 5 there give 5.
    m_resourceVersion = std::max(m_resourceVersion, other->m_resourceVersion);
    // Holders and requests went on while the clone was away.
    ReplaceFlags(kHolderFlags | kRequestFlags | FLAG_LOADING_CLONE | FLAG_UNLOAD_CANDIDATE, other->m_flags);
    m_accessCount = other->m_accessCount;
    SetAccessTime();
    return RESULT_OK;
}

void CResourceObject::NewMonitor(const CResourceObject* target)
{
    m_monitor = std::make_unique<CResourceLoadingMonitor>(target);
}

void CResourceObject::DeleteMonitor()
{
    m_monitor.reset();
}

} // namespace zarn
