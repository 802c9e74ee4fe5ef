#include "Main/NetworkFramework/HTTPThread.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Core/SystemLog.h"

#include <unistd.h>

#include <exception>

namespace zarn {
namespace {

constexpr const char* kLogTag = "HTTPThread";

/// Only what would end or alter a form's value is escaped: this is what servers expect of us.
STRING EscapeBody(STRING body)
{
    body.Replace("%", "%25").Replace("+", "%2B").Replace("&", "%26").Replace("=", "%3D");
    return body;
}

bool GetHttpData(CAndroidInterfaceMT* host, SRequestResult& request)
{
    CLogger* log = CLogger::Instance();
    if (!Verify(host)) {
        log->WriteLog("GetHttpData - no android interface for MT.");
        return false;
    }

    STRING shownAddress;
    try {
        const STRING address = request.GetAddress();
        shownAddress = MaskAddress(address);
        if (host->SendHttpData(address, EscapeBody(request.body), request.option, request.filePath, request.response,
                               request.dataName)) {
            log->WriteLog("GetHttpData - (%s) is completed.", shownAddress.c_str());
            return true;
        }
        log->WriteLog("GetHttpData - download error [%s].", shownAddress.c_str());
    } catch (const std::exception&) {
        constexpr int kStepBeforeSuccess = 0; // Nothing after it can throw.
        log->WriteLog("GetHttpData - exception (%s) is happened at %d", shownAddress.c_str(), kStepBeforeSuccess);
    }
    return false;
}

} // namespace

bool CHTTPThread::RequestDirectly(const CGlobalData& context, SRequestResult& request)
{
    CAndroidInterfaceMT host(context.GetHostInterface(), false);
    return request.succeeded = GetHttpData(&host, request);
}

uint32_t CHTTPThread::GetCloseTimeout()
{
    // While the host is there the main thread never waits on the network: a worker that holds requests is left to end
    // the one under way. The engine's end waits for it, since the host must not hear of the engine afterwards.
    if (IsHostClosed())
        return CHostCallingThread::GetCloseTimeout();
    CBaseThreadLockGuard guard(this);
    return CountItems() > 0 ? 0 : kCloseTimeout;
}

void CHTTPThread::InitOnThread()
{
    __android_log_print(ANDROID_LOG_INFO, kLogTag, "CHTTPThread::InitOnThread - create thread data first. %d",
                        gettid());
    CHostCallingThread::InitOnThread();
}

void CHTTPThread::CloseThreadBody()
{
    if (GetHost())
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "CHTTPThread::CloseThreadBody -destroy thread %d", gettid());
    CHostCallingThread::CloseThreadBody();
}

void CHTTPThread::DoThreadOneObject(SRequestResult& request)
{
    // The last pass starts nothing: nobody is left to hear of it.
    if (!IsEndRequested())
        request.succeeded = GetHttpData(GetHost(), request);
}

} // namespace zarn
