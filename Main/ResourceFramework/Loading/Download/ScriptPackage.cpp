#include "Main/ResourceFramework/Loading/Download/ScriptPackage.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Files/FileFinder.h"
#include "Main/ResourceFramework/Loading/Download/CacheTransfer.h"
#include "Main/ResourceFramework/Loading/Download/FileVersionData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

constexpr uint32_t kSliceTime = 1000;
constexpr size_t kManyFolders = 20;

/// Takes entries out of the map and hands them to `work`, until none is left or the slice is over.
template <class Map, class Work>
void WorkForOneSlice(Map& entries, Work work)
{
    CStopwatch stopwatch;
    stopwatch.Start();
    while (!entries.empty()) {
        const auto entry = entries.extract(entries.begin());
        work(entry.key(), entry.mapped());
        if (stopwatch.IsEnd(kSliceTime))
            break;
    }
}

} // namespace

CScriptPackage* CResourceManager::GetPackage(const STRING& path, int version, ResourceFlag request)
{
    return GetResource<CScriptPackage>(path, request, version);
}

CScriptPackage* CResourceManager::GetPackage(CGeneralID<2> id)
{
    return GetResource<CScriptPackage>(id);
}

CScriptPackage::CScriptPackage(CGlobalData* context, const STRING& path, int version)
    : CResourceObject(context, path), m_packageVersion(version)
{}

CScriptPackage::CScriptPackage(const CScriptPackage* source)
    : CResourceObject(source), m_packageVersion(source->m_packageVersion)
{}

CScriptPackage::~CScriptPackage()
{
    DeleteExtractedFiles();
}

std::unique_ptr<CResourceObject> CScriptPackage::CloneBody(CloneType) const
{
    return std::make_unique<CScriptPackage>(this);
}

bool CScriptPackage::IsRemote() const
{
    return !GetFullPath().GetDomain().empty();
}

/// The archive is unpacked from its file, so nothing is read into the stream.
Result CScriptPackage::PrepareToLoadBody(unsigned flags, CBinarySet* /*set*/)
{
    if (!(flags & LOAD_FILE) || CFile(GetLocalPath()).Open("rb"))
        return RESULT_OK;
    LogDebug("can not open resource file [%s].", GetLocalPath().c_str());
    return RESULT_FAIL;
}

Result CScriptPackage::LoadBody(unsigned flags, CParamSet* /*set*/)
{
    if (flags & LOAD_FILE)
        Unpack();
    return flags & LOAD_DEVICE ? Install() : RESULT_OK;
}

/// What can be extracted is used, however little: the page that waits for the package fetches the rest file by file.
void CScriptPackage::Unpack()
{
    DeleteExtractedFiles();
    m_knownFolders.clear();
    m_versionLists.clear();
    LogDebug("CScriptPackage::LoadBody - start.");

    const STRING archive = GetLocalPath();
    if (!Verify(CCabinetManager::DecompressPackage(archive, GetFullPath(), m_extractedFiles))) {
        LogDebug("CScriptPackage::LoadBody - DecompressPackage is failed.");
        // Pages take any cached copy of a package, so a bad one would stay for good.
        if (IsRemote() && !CCabinetManager::IsCabinet(archive))
            CFile(archive).DeleteFile();
    }
    LogDebug("CScriptPackage::LoadBody - ing.");

    std::set<STRING> folders;
    for (const auto& [destination, file] : m_extractedFiles)
        folders.insert(destination.GetPath());
    LogDebug("CScriptPackage::LoadBody - folder count = %d.", static_cast<int>(folders.size()));
    if (folders.size() > kManyFolders && IsRemote())
        FindCachedFolders();
    LogDebug("CScriptPackage::LoadBody - end.");
}

/// Spares the main thread the creation of the domain's folders that hold scripts already. When the domain cannot be
/// read, none is known, and each folder is made as its first file is installed.
void CScriptPackage::FindCachedFolders()
{
    const STRING domainFolder = GetLocalPath().GetPath().GetPath();
    CFileFinder finder;
    if (!finder.Find(domainFolder, CFileFinder::kFiles | CFileFinder::kRecursive)) {
        LogDebug("CScriptPackage::LoadBody - can not read folder [%s].", domainFolder.c_str());
        return;
    }
    for (const CFileInfo& file : finder.GetEntries()) {
        if (file.name.GetExtension(true) == "lua")
            m_knownFolders.insert(file.name.GetPath());
    }
}

void CScriptPackage::DeleteExtractedFiles()
{
    for (const auto& [destination, file] : m_extractedFiles)
        CFile(file.name).DeleteFile();
    m_extractedFiles.clear();
}

Result CScriptPackage::Install()
{
    LogDebug("CScriptPackage::LoadBody - start1.");
    if (CResourceManager* manager = GetResourceManager(); Verify(manager)) {
        WorkForOneSlice(m_extractedFiles, [&](const STRING& destination, const CFileInfo& file) {
            InstallFile(*manager, destination, file.name);
        });
        WorkForOneSlice(m_versionLists, [&](const STRING& remoteFolder, const STRING& localFolder) {
            manager->LoadFileVersions({{remoteFolder, localFolder}});
        });
    }
    LogDebug("CScriptPackage::LoadBody - start2.");
    return m_extractedFiles.empty() && m_versionLists.empty() ? RESULT_OK : RESULT_RESUME_LATER;
}

void CScriptPackage::InstallFile(CResourceManager& manager, const STRING& destination, const STRING& temporary)
{
    const STRING path = manager.GetLocalPathForWriting(destination);
    if (m_knownFolders.insert(path.GetPath()).second)
        CFile(path).CreateFullDirectory();

    if (!(IsRemote() ? CCacheTransfer::Install(temporary, path) : CFile::RenameDirectory(temporary, path))) {
        LogDebug("CScriptPackage::LoadBody - can not move a file to [%s].", path.c_str());
        CFile(temporary).DeleteFile();
    } else if (path.Contains(CFileVersionData::kFileName)) {
        m_versionLists[destination.GetPath()] = path.GetPath();
    }
}

} // namespace zarn
