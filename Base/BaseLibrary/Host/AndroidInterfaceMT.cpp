#include "Base/BaseLibrary/Host/AndroidInterfaceMT.h"

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Base/BaseLibrary/Host/JavaCall.h"

#include <utility>

namespace zarn {

CAndroidInterfaceMT::CAndroidInterfaceMT(const CAndroidInterface* host, bool multiThread)
    : CAndroidInterfaceMT(host ? host->GetLink() : nullptr, multiThread)
{}

CAndroidInterfaceMT::CAndroidInterfaceMT(std::shared_ptr<CHostLink> link, bool multiThread) : m_link(std::move(link))
{
    if (!Verify(m_link)) {
        __android_log_print(ANDROID_LOG_ERROR, kHostLogTag,
                            "CAndroidInterfaceMT::CAndroidInterfaceMT: interface is null.");
        return;
    }
    __android_log_print(ANDROID_LOG_INFO, kHostLogTag, "%s",
                        multiThread ? "CAndroidInterfaceMT::CAndroidInterfaceMT: isForMultithread."
                                    : "CAndroidInterfaceMT::CAndroidInterfaceMT: in single thread.");
    m_http = m_link->OpenHttp(multiThread);
}

bool CAndroidInterfaceMT::GetHttpFile(const STRING& url, const STRING& localPath)
{
    return CanCall(url) && m_http->GetHttpFile(url, localPath) && !m_link->IsClosed();
}

bool CAndroidInterfaceMT::SendHttpData(const STRING& url, const STRING& data, uint32_t option, const STRING& filePath,
                                       STRING& response, const STRING& dataName)
{
    STRING answer;
    if (!CanCall(url) || !m_http->SendHttpData(url, data, option, filePath, answer, dataName) || m_link->IsClosed())
        return false;
    response = std::move(answer);
    return true;
}

bool CAndroidInterfaceMT::CanCall(const STRING& url) const
{
    return m_http && !url.empty() && !m_link->IsClosed();
}

} // namespace zarn
