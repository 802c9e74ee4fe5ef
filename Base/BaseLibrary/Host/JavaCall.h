#pragma once

#include <jni.h>

#include <optional>

namespace zarn {

class STRING;

/// The Android log's tag for everything about the host's callbacks.
inline constexpr const char* kHostLogTag = "AndroidInterface";

/// Describes and clears a pending exception, and says whether there was one.
bool ClearJavaException(JNIEnv* env);

/// The length of an array of that many pixels; none when a side is negative or their bytes would overflow.
std::optional<jsize> CountPixels(int width, int height);

/// One call of a Java method. The Java values made for it are released when it goes out of scope.
/// A null method, a value that cannot be made and a method that throws all give no result and no pending exception.
class CJavaCall {
public:
    CJavaCall(JNIEnv* env, jmethodID method);
    CJavaCall(const CJavaCall&) = delete;
    CJavaCall& operator=(const CJavaCall&) = delete;
    ~CJavaCall();

    /// Null when the call has failed.
    jintArray NewIntArray(jsize length, const jint* values = nullptr);

    template <class... Arguments>
    bool Void(jobject object, const Arguments&... arguments)
    {
        return Invoke([&](const jvalue* values) { m_env->CallVoidMethodA(object, m_method, values); }, arguments...);
    }

    template <class... Arguments>
    bool StaticVoid(jclass type, const Arguments&... arguments)
    {
        return Invoke([&](const jvalue* values) { m_env->CallStaticVoidMethodA(type, m_method, values); },
                      arguments...);
    }

    template <class... Arguments>
    std::optional<jint> Int(jobject object, const Arguments&... arguments)
    {
        return Ask(&JNIEnv::CallIntMethodA, object, arguments...);
    }

    template <class... Arguments>
    std::optional<jint> StaticInt(jclass type, const Arguments&... arguments)
    {
        return Ask(&JNIEnv::CallStaticIntMethodA, type, arguments...);
    }

    /// Null also when the call has failed.
    template <class... Arguments>
    jstring String(jobject object, const Arguments&... arguments)
    {
        return static_cast<jstring>(Ask(&JNIEnv::CallObjectMethodA, object, arguments...).value_or(nullptr));
    }

private:
    template <class Result, class Target, class... Arguments>
    std::optional<Result> Ask(Result (JNIEnv::*call)(Target, jmethodID, const jvalue*), Target target,
                              const Arguments&... arguments)
    {
        Result result{};
        if (Invoke([&](const jvalue* values) { result = (m_env->*call)(target, m_method, values); }, arguments...))
            return result;
        return std::nullopt;
    }

    template <class Function, class... Arguments>
    bool Invoke(Function function, const Arguments&... arguments)
    {
        const jvalue values[] = {ToJava(arguments)...};
        if (!m_failed)
            function(values);
        return Check();
    }

    static jvalue ToJava(bool value) { return {.z = value}; }
    static jvalue ToJava(int value) { return {.i = value}; }
    static jvalue ToJava(unsigned value) { return {.i = jint(value)}; }
    static jvalue ToJava(float value) { return {.f = value}; }
    static jvalue ToJava(jintArray value) { return {.l = value}; }
    jvalue ToJava(const STRING& value);

    /// True while nothing has failed.
    bool Check();

    JNIEnv* m_env;
    jmethodID m_method;
    bool m_failed;
    bool m_hasFrame = false;
};

} // namespace zarn
