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
    // The main thread never waits on the network: a worker with requests sends them on its own.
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
    request.succeeded = GetHttpData(GetHost(), request);
}

} // namespace zarn
