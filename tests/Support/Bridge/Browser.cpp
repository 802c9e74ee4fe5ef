/*
 * Drives the engine through a Java object, so that a test's calls take the way through the JVM.
 * Each call opens a CCall scope, looks up a Java method by name and signature, and has the JVM
 * invoke it. The other way, Java's native passOn arrives in PassOn, which hands name and value to
 * the listener that the constructor announced by address.
 */
#include "tests/Support/Bridge/Browser.h"

#include "Base/BaseLibrary/Host/JavaCall.h"
#include "Base/BaseLibrary/Host/JavaString.h"

#include <gtest/gtest.h>

#include <utility>

namespace zarn {
namespace {

constexpr const char* kClassName = "com/zarn/zarnqe/test/PageBrowser";

// The parameters after the class must agree with the signature string that the constructor
// registers: a long, two strings, and an int as the answer. The JVM does not compare the two.
jint JNICALL PassOn(JNIEnv* env, jclass, jlong listener, jstring name, jstring value)
{
    return (*reinterpret_cast<CBrowser::Listener*>(listener))(ReadJavaString(env, name), ReadJavaString(env, value));
}

/// The scope of one call into Java, which must not throw.
class CCall {
public:
    CCall()
    {
        // The frame is pushed before FindClass, so that the class reference belongs to it and goes
        // with it.
        env->PushLocalFrame(kReferenceCount);
        type = env->FindClass(kClassName);
    }

    ~CCall()
    {
        // By now the call's result has been read. A pending exception is cleared before the next
        // JNI call, and fails the test without unwinding.
        EXPECT_FALSE(ClearJavaException(env));
        env->PopLocalFrame(nullptr);
    }

    jmethodID Method(const char* name, const char* signature) const { return env->GetMethodID(type, name, signature); }
    jstring Text(const char* text) const { return text ? NewJavaString(env, text) : nullptr; }

    JNIEnv* const env = JavaEnvironment();
    jclass type;

private:
    // Init needs the most room here: the class and four strings.
    static constexpr int kReferenceCount = 8;
};

} // namespace

CBrowser::CBrowser(Listener listener) : CJavaHost(kClassName), m_listener(std::move(listener))
{
    const CCall call;
    JavaVM* vm = nullptr;
    call.env->GetJavaVM(&vm);
    // The engine is linked in, so the JVM has loaded no library and called no JNI_OnLoad. It is
    // called by hand.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);

    const JNINativeMethod passOn{const_cast<char*>("passOn"),
                                 const_cast<char*>("(JLjava/lang/String;Ljava/lang/String;)I"),
                                 reinterpret_cast<void*>(PassOn)};
    call.env->RegisterNatives(call.type, &passOn, 1);
    // Java gets the raw address of m_listener, so this object has to stay in place for as long as
    // Java can call back.
    call.env->CallVoidMethod(Object(), call.Method("setListener", "(J)V"), reinterpret_cast<jlong>(&m_listener));
}

void CBrowser::LoadLibrary(const std::string& path)
{
    const CCall call;
    call.env->CallStaticVoidMethod(call.type,
                                   call.env->GetStaticMethodID(call.type, "loadEngine", "(Ljava/lang/String;)V"),
                                   call.Text(path.c_str()));
}

int64_t CBrowser::Init(const char* path, const char* externalPath, int width, int height, const char* startPage,
                       const char* argument)
{
    const CCall call;
    return call.env->CallLongMethod(
        Object(), call.Method("init", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;)J"),
        call.Text(path), call.Text(externalPath), width, height, call.Text(startPage), call.Text(argument));
}

void CBrowser::SetSize(int64_t handle, int width, int height)
{
    const CCall call;
    call.env->CallVoidMethod(Object(), call.Method("setSize", "(JII)V"), handle, width, height);
}

void CBrowser::Run(int64_t handle)
{
    const CCall call;
    call.env->CallVoidMethod(Object(), call.Method("run", "(J)V"), handle);
}

void CBrowser::TouchMessage(int64_t handle, int message, int64_t wparam, int64_t lparam)
{
    const CCall call;
    call.env->CallVoidMethod(Object(), call.Method("touchMessage", "(JIJJ)V"), handle, message, wparam, lparam);
}

int CBrowser::Notify(int64_t handle, const char* name, const char* value)
{
    const CCall call;
    return call.env->CallIntMethod(Object(), call.Method("notify", "(JLjava/lang/String;Ljava/lang/String;)I"), handle,
                                   call.Text(name), call.Text(value));
}

void CBrowser::Uninit(int64_t handle)
{
    const CCall call;
    call.env->CallVoidMethod(Object(), call.Method("uninit", "(J)V"), handle);
}

int CBrowser::GetVersion()
{
    const CCall call;
    return call.env->CallIntMethod(Object(), call.Method("getVersion", "()I"));
}

} // namespace zarn
