#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class CResourceFileLoader;
class CResourceManager;
class CResourceObject;

/// Sees to it that a resource's file is present and current, by download or by waiting for it, and then tells its
/// handler MSG_CHECK_LOCAL_DONE or MSG_DOWNLOAD_FAILED, with itself as the payload.
/// Owned by the file loader, main thread only. Deleting it ends all its waits.
class CResourceFileChecker : public CCommon {
public:
    static constexpr uint32_t kDoNotWait = 0;
    static constexpr uint32_t kWaitForever = UINT32_MAX;

    /// One that only waits before a device load.
    CResourceFileChecker(CGlobalData* context, CGeneralID<2> resourceID);
    CResourceFileChecker(CGlobalData* context, CGeneralID<2> resourceID, const STRING& fullPath,
                         const STRING& localPath, HandlerRef handler, CResourceFileLoader* loader);
    CResourceFileChecker(const CResourceFileChecker&) = delete;
    CResourceFileChecker& operator=(const CResourceFileChecker&) = delete;
    ~CResourceFileChecker() override;

    /// Succeeds when it has reported the file as present; fails also when it is waiting.
    Result Check(bool checkVersion);
    /// Calls `handler`, now or later, when the resource may go onto the device.
    virtual Result CheckBeforeLoadingOnDevice(HandlerRef handler);
    /// Whether it waits for that file, directly or through others.
    virtual bool IsCheckingOtherResources(const STRING& /*path*/) { return false; }

    CGeneralID<2> GetResourceID() const { return m_resourceID; }
    /// How long a download may go on failing. With kDoNotWait a missing local file is not waited for either.
    void SetWaiting(uint32_t milliseconds) { m_waiting = milliseconds; }

    /// The loader no longer listens to it.
    void SetInvalid() { m_valid = false; }
    bool IsValid() const { return m_valid; }

protected:
    /// Once the file itself is there. A subclass that fails it calls ReportPresent when it is ready.
    virtual Result CheckBody() { return RESULT_OK; }

    Result NotifyHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result ReportPresent();

    /// Calls `handler` when `resource` has been downloaded, unless this checker is gone by then.
    void WaitUntilDownloaded(CResourceObject& resource, HandlerRef handler);
    /// Records a downloaded file's size and time, so that it counts as current.
    void InsertFileTime(const STRING& fullPath, const STRING& localPath);

    CResourceManager* GetResourceManager() const;
    CResourceFileLoader* GetLoader() const { return m_loader; }
    const STRING& GetFullPath() const { return m_fullPath; }
    const STRING& GetLocalPath() const { return m_localPath; }

private:
    Result Report(int message);
    Result CheckLocalPaths();
    void WaitForLocalFile();
    Result CheckLocalFile();
    Result DownloadCompleted(const CGeneralID<1000>& sender, int message, CMessageData* data);
    HandlerRef WhileAlive(HandlerRef handler) const;

    CResourceFileLoader* m_loader = nullptr;
    CGeneralID<2> m_resourceID;
    STRING m_fullPath;
    STRING m_localPath;
    HandlerRef m_handler;
    HandlerRef m_downloadHandler;
    uint32_t m_waiting = kWaitForever;
    CSingleTimer m_retryTimer{GetGlobalData()};
    bool m_valid = true;

    const HandlerKey m_key = NewHandlerKey();
    std::vector<CGeneralID<2>> m_awaited;
    /// Watched by the handlers that other resources hold.
    const std::shared_ptr<const void> m_life = std::make_shared<char>();
};

} // namespace zarn
