#include "Base/BaseLibrary/Host/JavaCall.h"

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Host/JavaString.h"

#include <cstdint>

namespace zarn {

bool ClearJavaException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

std::optional<jsize> CountPixels(int width, int height)
{
    constexpr int64_t kMaxPixels = INT32_MAX / sizeof(jint);
    if (width < 0 || height < 0 || int64_t(width) * height > kMaxPixels)
        return std::nullopt;
    return width * height;
}

CJavaCall::CJavaCall(JNIEnv* env, jmethodID method) : m_env(env), m_method(method), m_failed(!method)
{
    constexpr jint kMaxLocalReferences = 8;
    m_hasFrame = method && env->PushLocalFrame(kMaxLocalReferences) == JNI_OK;
    Check();
}

CJavaCall::~CJavaCall()
{
    if (m_hasFrame)
        m_env->PopLocalFrame(nullptr);
}

jintArray CJavaCall::NewIntArray(jsize length, const jint* values)
{
    const jintArray array = m_failed ? nullptr : m_env->NewIntArray(length);
    if (Check() && values)
        m_env->SetIntArrayRegion(array, 0, length, values);
    return Check() ? array : nullptr;
}

jvalue CJavaCall::ToJava(const STRING& value)
{
    const jstring text = m_failed ? nullptr : NewJavaString(m_env, value.View());
    Check();
    return {.l = text};
}

bool CJavaCall::Check()
{
    m_failed = m_failed || ClearJavaException(m_env);
    return !m_failed;
}

} // namespace zarn
