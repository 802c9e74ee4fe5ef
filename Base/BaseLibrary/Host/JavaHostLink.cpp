#include "Base/BaseLibrary/Host/JavaHostLink.h"

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Host/JavaCall.h"
#include "Base/BaseLibrary/Host/JavaString.h"
#include "Base/BaseLibrary/Host/JavaThread.h"

namespace zarn {
namespace {

class CJavaHostHttp final : public CHostHttp {
public:
    explicit CJavaHostHttp(const CJavaHostLink& link) : m_thread(link.GetJavaVM()), m_host(link.GetObject())
    {
        JNIEnv* env = m_thread.GetEnv();
        if (!Verify(env && m_host && link.GetClass())) {
            __android_log_print(ANDROID_LOG_ERROR, kHostLogTag,
                                "CAndroidInterfaceMT::CAndroidInterfaceMT - failed to get (env, objectClass).");
            return;
        }
        constexpr const char* kAsker = "CAndroidInterfaceMT";
        m_getHttpFile = link.FindMethod(env, kAsker, "getHttpFile", "(Ljava/lang/String;Ljava/lang/String;)I");
        m_sendHttpData = link.FindMethod(env, kAsker, "sendHttpData",
                                         "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;"
                                         "Ljava/lang/String;)Ljava/lang/String;");
    }

    bool GetHttpFile(const STRING& url, const STRING& localPath) override
    {
        return CJavaCall(m_thread.GetEnv(), m_getHttpFile).Int(m_host, url, localPath) == 0;
    }

    bool SendHttpData(const STRING& url, const STRING& data, uint32_t option, const STRING& filePath, STRING& response,
                      const STRING& dataName) override
    {
        CJavaCall call(m_thread.GetEnv(), m_sendHttpData);
        const jstring answer = call.String(m_host, url, data, option, filePath, filePath.GetFileName(), dataName);
        if (answer)
            response = ReadJavaString(m_thread.GetEnv(), answer);
        return answer != nullptr;
    }

private:
    CJavaThread m_thread;
    jobject m_host;
    jmethodID m_getHttpFile = nullptr;
    jmethodID m_sendHttpData = nullptr;
};

} // namespace

CJavaHostLink::CJavaHostLink(JNIEnv* env, jobject host)
{
    if (env->GetJavaVM(&m_vm) != JNI_OK || !host)
        return;
    m_object = env->NewGlobalRef(host);
    const jclass localClass = env->GetObjectClass(host);
    m_class = static_cast<jclass>(env->NewGlobalRef(localClass));
    env->DeleteLocalRef(localClass);
}

CJavaHostLink::~CJavaHostLink()
{
    const CJavaThread thread(m_vm);
    if (JNIEnv* env = thread.GetEnv()) {
        env->DeleteGlobalRef(m_class);
        env->DeleteGlobalRef(m_object);
    }
}

std::unique_ptr<CHostHttp> CJavaHostLink::OpenHttp(bool multiThread)
{
    if (multiThread && !Verify(m_vm)) {
        __android_log_print(ANDROID_LOG_ERROR, kHostLogTag,
                            "CAndroidInterfaceMT::CAndroidInterfaceMT - failed to get vm.");
    }
    return std::make_unique<CJavaHostHttp>(*this);
}

jmethodID CJavaHostLink::FindMethod(JNIEnv* env, const char* asker, const char* name, const char* signature,
                                    bool isStatic) const
{
    const jmethodID method =
        isStatic ? env->GetStaticMethodID(m_class, name, signature) : env->GetMethodID(m_class, name, signature);
    if (!ClearJavaException(env) && method)
        return method;
    __android_log_print(ANDROID_LOG_ERROR, kHostLogTag, "%s::%s: no %s.", asker, asker, name);
    return nullptr;
}

} // namespace zarn
