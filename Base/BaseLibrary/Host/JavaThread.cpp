#include "Base/BaseLibrary/Host/JavaThread.h"

#include "Base/BaseLibrary/Host/JavaCall.h"

namespace zarn {

CJavaThread::CJavaThread(JavaVM* vm) : m_vm(vm)
{
    void** env = reinterpret_cast<void**>(&m_env);
    if (!vm || vm->GetEnv(env, JNI_VERSION_1_4) != JNI_EDETACHED)
        return;
#ifdef __ANDROID__
    m_attached = vm->AttachCurrentThreadAsDaemon(&m_env, nullptr) == JNI_OK;
#else
    m_attached = vm->AttachCurrentThreadAsDaemon(env, nullptr) == JNI_OK;
#endif
}

CJavaThread::~CJavaThread()
{
    if (m_attached) {
        ClearJavaException(m_env);
        m_vm->DetachCurrentThread();
    }
}

} // namespace zarn
