/*
 * Routes requests for remote files and answers questions about cached copies from a map of version
 * lists, one per remote folder. A request that wants version checking and finds no settled list is
 * queued in its folder's list, and the completion handler then has that list decide its queue;
 * other requests go straight to DownloadBody. Lookups reduce a file's URL to its folder, so the
 * map's keys must have the form that GetPath returns. Paths without a domain count as local and
 * need no list.
 */
#include "Main/ResourceFramework/Loading/Download/DownloadProxy.h"

#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/ResourceFramework/Loading/Download/CacheTransfer.h"

#include <utility>

namespace zarn {
namespace {

bool IsUrl(const STRING& path)
{
    return !path.GetDomain().empty();
}

} // namespace

void CDownloadProxy::Download(const STRING& url, const STRING& localPath, HandlerRef handler, bool useVersion,
                              uint32_t timeout)
{
    if (!Verify(IsUrl(url))) {
        LogDebug("CDownloadProxy::Download - realPath is not an url.");
        return;
    }
    const CFileVersionData* list = FindFileVersionData(url);
    // A list that exists but is still unsettled also sends the request to the queue, so it waits
    // with the earlier ones. Without useVersion the list's state does not matter.
    if (useVersion && !(list && list->IsSettled()))
        DownloadFileVersion(url, {localPath, std::move(handler), timeout});
    else
        DownloadBody(url, localPath, std::move(handler), timeout);
}

/// Queues the request behind its folder's list. Lists come only in packages: the server is never asked for one, so the
/// request for it fails at once.
void CDownloadProxy::DownloadFileVersion(const STRING& url, SLoadingFileInfo request)
{
    const STRING folder = url.GetPath();
    const STRING localFolder = request.localPath.GetPath();
    // An existing list is kept by try_emplace, with what is already in it. The insertion must come
    // before the completion call below, which looks the list up by its URL and fails if the folder
    // has no entry.
    m_versionLists.try_emplace(folder, folder).first->second.InsertFile(url, std::move(request));

    CTemplateMessageData2<STRING, STRING> list(JoinPath(folder, CFileVersionData::kFileName),
                                               JoinPath(localFolder, CFileVersionData::kFileName));
    DownloadFileVersionCompleted({}, MSG_DOWNLOAD_FAILED, &list);
}

Result CDownloadProxy::DownloadFileVersionCompleted(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    if (message != MSG_DOWNLOAD_OK && message != MSG_DOWNLOAD_FAILED)
        return RESULT_NOT_HANDLED;
    const auto* paths = PayloadOf<STRING, STRING>(data);
    if (!Verify(paths))
        return RESULT_INVALID_CALL;
    CFileVersionData* list = FindFileVersionData(paths->first);
    if (!Verify(list))
        return RESULT_FAIL;

    if (message == MSG_DOWNLOAD_OK)
        list->LoadFileVersion(paths->second);
    else
        list->SetFailed();
    list->CheckFiles(*this);
    return RESULT_OK;
}

bool CDownloadProxy::IsCached(const STRING& localPath)
{
    // Says nothing about the version: an outdated copy still counts as cached, and only
    // CheckFileVersion tells the difference.
    return CCacheTransfer::IsComplete(localPath);
}

const CFileVersionData* CDownloadProxy::FindFileVersionData(const STRING& url) const
{
    const auto found = m_versionLists.find(url.GetPath());
    return found == m_versionLists.end() ? nullptr : &found->second;
}

CFileVersionData* CDownloadProxy::FindFileVersionData(const STRING& url)
{
    return const_cast<CFileVersionData*>(std::as_const(*this).FindFileVersionData(url));
}

bool CDownloadProxy::CheckFileVersion(const STRING& url, const STRING& localPath) const
{
    if (!IsUrl(url))
        return true;
    const CFileVersionData* list = FindFileVersionData(url);
    // Without a list for the folder no remote copy counts as current.
    return list && list->CheckFileVersion(url, localPath);
}

_FILETIME CDownloadProxy::GetFileTime(const STRING& url) const
{
    const CFileVersionData* list = IsUrl(url) ? FindFileVersionData(url) : nullptr;
    return list ? list->GetFileTime(url) : _FILETIME{};
}

Result CDownloadProxy::InsertFileTime(const STRING& url, const STRING& localPath)
{
    if (!IsUrl(url))
        return RESULT_OK;
    CFileVersionData* list = FindFileVersionData(url);
    if (!Verify(list)) {
        LogDebug("CDownloadProxy::InsertFileTime - can not find file version.");
        return RESULT_FAIL;
    }
    return list->InsertFileTime(url, localPath);
}

void CDownloadProxy::LoadFileVersions(const std::map<STRING, STRING>& folders)
{
    for (const auto& [remoteFolder, localFolder] : folders)
        LoadFileVersion(remoteFolder, JoinPath(localFolder, CFileVersionData::kFileName));
}

void CDownloadProxy::LoadFileVersion(const STRING& remoteFolder, const STRING& listFile)
{
    // The added slash makes GetPath yield remoteFolder itself instead of its parent. A list that
    // has not failed is reread in place and keeps its entry even if the reading fails; a failed
    // one is replaced below.
    if (CFileVersionData* known = FindFileVersionData(remoteFolder + '/'); known && !known->IsFailed()) {
        LogDebug("CDownloadProxy::LoadFileVersions - reload. %s", listFile.c_str());
        Verify(IsSucceeded(known->LoadFileVersion(listFile)));
        return;
    }

    const auto list = m_versionLists.insert_or_assign(remoteFolder, CFileVersionData(remoteFolder)).first;
    if (!Verify(IsSucceeded(list->second.LoadFileVersion(listFile)))) {
        LogDebug("CDownloadProxy::LoadFileVersions - can not load file. %s", listFile.c_str());
        // Without the entry the folder counts as having no list, so the next versioned request
        // starts a new one.
        m_versionLists.erase(list);
    }
}

void CDownloadProxy::CopyFileVersionsFrom(const CDownloadProxy* other)
{
    if (!Verify(other))
        return;
    // A list already held for the same folder is replaced; folders that the other proxy lacks stay
    // as they are.
    for (const auto& [folder, list] : other->m_versionLists)
        m_versionLists.insert_or_assign(folder, CFileVersionData(list));
}

} // namespace zarn
