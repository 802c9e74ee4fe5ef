#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseLibrary/Core/DateTime.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Main/ResourceFramework/Loading/Download/FileVersionData.h"

#include <cstdint>
#include <map>

namespace zarn {

/// Fetches remote files into the local cache, and knows from each remote folder's version list which copies are
/// current. Main thread only.
///
/// A download's handler is called once, with MSG_DOWNLOAD_OK or MSG_DOWNLOAD_FAILED and a
/// `CTemplateMessageData2<STRING, STRING>` of the URL and the local path.
class CDownloadProxy {
public:
    /// Time-outs. Any other value gives up once more than that many milliseconds have passed.
    static constexpr uint32_t kOneAttempt = 0;
    static constexpr uint32_t kNeverGiveUp = UINT32_MAX;

    CDownloadProxy() = default;
    CDownloadProxy(const CDownloadProxy&) = delete;
    CDownloadProxy& operator=(const CDownloadProxy&) = delete;
    virtual ~CDownloadProxy() = default;

    virtual void StartThread() {}

    /// Without threads a download blocks, and its handler is called before `Download` returns.
    void UseThread(bool use) { m_useThread = use; }
    bool IsUsingThread() const { return m_useThread; }

    /// What is no URL is refused, and its handler never called.
    void Download(const STRING& url, const STRING& localPath, HandlerRef handler, bool useVersion, uint32_t timeout);

    /// The handler will not be called. A transfer that nobody waits for any more is not tried again.
    virtual void Cancel(const CMessageHandler* handler) = 0;

    /// Whether a complete copy is there. An unfinished one counts as absent, also after a crash.
    static bool IsCached(const STRING& localPath);

    // Version lists

    /// Whether the copy has the listed size and time. A local path is always current.
    bool CheckFileVersion(const STRING& url, const STRING& localPath) const;
    /// Zero for what is not listed.
    _FILETIME GetFileTime(const STRING& url) const;
    /// Lists the copy as the current one.
    Result InsertFileTime(const STRING& url, const STRING& localPath);

    /// Reads the list of each remote folder from the local folder that it maps to.
    void LoadFileVersions(const std::map<STRING, STRING>& folders);
    void CopyFileVersionsFrom(const CDownloadProxy* other);

    /// What a request for a folder's list answers, with the list's URL and local path: MSG_DOWNLOAD_OK reads the
    /// delivered list, MSG_DOWNLOAD_FAILED leaves the folder without one. Either way the requests that waited for the
    /// list are decided.
    Result DownloadFileVersionCompleted(const CGeneralID<1000>& sender, int message, CMessageData* data);

protected:
    virtual void DownloadBody(const STRING& url, const STRING& localPath, HandlerRef handler, uint32_t timeout) = 0;

private:
    CFileVersionData* FindFileVersionData(const STRING& url);
    const CFileVersionData* FindFileVersionData(const STRING& url) const;
    void LoadFileVersion(const STRING& remoteFolder, const STRING& listFile);
    void DownloadFileVersion(const STRING& url, SLoadingFileInfo request);

    std::map<STRING, CFileVersionData> m_versionLists; ///< By remote folder.
    bool m_useThread = false;
};

} // namespace zarn
