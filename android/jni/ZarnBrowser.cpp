// The native methods of the Java host. See docs/embedding.md.

#include "Base/BaseLibrary/Core/SystemLog.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Host/JavaCall.h"
#include "Base/BaseLibrary/Host/JavaString.h"
#include "Base/BaseLibrary/Streams/NavigationText.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"
#include "android/jni/ModuleStart.h"
#include "android/jni/Session.h"

#include <jni.h>

#include <iterator>
#include <string>

using namespace zarn;

namespace {

constexpr jint kVersion = 1115;
// Written with slashes, as FindClass wants it. It must match the package and name of the Java
// class, or the library does not load.
constexpr const char* kHostClass = "com/zarn/zarnqe/ZarnBrowser";

// The caller keeps the returned share for as long as it uses the module. That is what lets a
// callback close the handle without destroying the engine under the running call. The name of the
// call serves only the log.
std::shared_ptr<CSession> FindSession(jlong handle, const char* call)
{
    std::shared_ptr<CSession> session = CSession::Find(handle);
    if (!session)
        __android_log_print(ANDROID_LOG_ERROR, kBridgeLogTag, "%s - pModule is null.", call);
    return session;
}

// The host interface stands in for the window that the entry point expects. A message for an
// unknown handle is logged and dropped.
void SendWindowMessage(jlong handle, const char* call, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    if (const auto session = FindSession(handle, call)) {
        CModule& module = session->GetModule();
        module.WindowMessage(module.GetHostInterface(), message, wparam, lparam);
    }
}

void initPath(JNIEnv* env, jstring path, jstring externalPath)
{
    CFile::SetCurrentDirectory(ReadJavaString(env, path));
    CFile::SetCurrentExternalDirectory(ReadJavaString(env, externalPath));
    __android_log_print(ANDROID_LOG_INFO, kBridgeLogTag, "init path = %s / %s", CFile::GetCurrentDirectory().c_str(),
                        CFile::GetCurrentExternalDirectory().c_str());
}

jlong JNICALL ZarnBrowser_init(JNIEnv* env, jobject host, jstring path, jstring externalPath, jint width, jint height,
                               jstring startPage, jstring startArgument)
try {
    __android_log_print(ANDROID_LOG_INFO, kBridgeLogTag, "ZarnBrowser_init - %d", kVersion);
    // Whatever the pages of an earlier engine have chosen.
    STRING::UTF8Encoding = false;
    // The directories are set on the class CFile and not on a session, so they must be in place
    // before Open starts the engine, and a later init replaces them.
    initPath(env, path, externalPath);

    const std::string page = ReadJavaString(env, startPage);
    const std::string argument = ReadJavaString(env, startArgument);
    // A page in quotes may bring an argument along, which the log shows only by its length.
    if (std::string navigation; MakeArgument(navigation, startPage ? page.c_str() : nullptr, nullptr))
        __android_log_print(ANDROID_LOG_INFO, kBridgeLogTag, "start page = %s", MaskNavigation(navigation).c_str());
    else
        __android_log_print(ANDROID_LOG_ERROR, kBridgeLogTag, "no start page.");
    if (startArgument)
        __android_log_print(ANDROID_LOG_INFO, kBridgeLogTag, "argument = %zu bytes", argument.size());
    // A null page stays null, so that the engine can tell it from an empty one. A null argument
    // needs no such care, because MakeArgument treats null and empty alike. Both strings are only
    // borrowed, and outlive the call.
    return CSession::Open(env, host, width, height, startPage ? page.c_str() : nullptr, argument.c_str());
} catch (...) {
    // A C++ exception must not cross into the Java VM, so a failed start is reported by the handle
    // alone.
    return CSession::kNoHandle;
}

void JNICALL ZarnBrowser_setSize(JNIEnv*, jobject, jlong handle, jint width, jint height)
{
    // The height goes into the upper 16 bits and the width into the lower: 1080 by 1920 gives
    // 0x07800438. The cast to uint16_t keeps a width beyond 16 bits from spilling into the height.
    SendWindowMessage(handle, "setSize", HOST_SIZE, 0,
                      static_cast<uint32_t>(height) << 16 | static_cast<uint16_t>(width));
}

void JNICALL ZarnBrowser_run(JNIEnv*, jobject, jlong handle)
{
    if (const auto session = FindSession(handle, "run"))
        session->GetModule().Run();
}

void JNICALL ZarnBrowser_touchMessage(JNIEnv*, jobject, jlong handle, jint message, jlong wparam, jlong lparam)
{
    // Only this message carries an address in wparam, which needs its full width. Elsewhere the
    // sign extension of a Java long is cut off, so that -1 arrives as 0xFFFFFFFF and not as 64 set
    // bits.
    const bool isAddress = message == HOST_IME_COMPOSITION;
    SendWindowMessage(handle, "touchMessage", static_cast<unsigned>(message),
                      isAddress ? static_cast<uintptr_t>(wparam) : static_cast<uint32_t>(wparam),
                      static_cast<uint32_t>(lparam));
}

jint JNICALL ZarnBrowser_notify(JNIEnv* env, jobject, jlong handle, jstring name, jstring value)
try {
    const auto session = FindSession(handle, "notify");
    // -1 tells the host that there is no such session, while 0 can also be the application's own
    // answer.
    if (!session)
        return -1;
    return session->GetModule().Notify(ReadJavaString(env, name).c_str(), ReadJavaString(env, value).c_str());
} catch (...) {
    return 0;
}

void JNICALL ZarnBrowser_uninit(JNIEnv*, jobject, jlong handle)
{
    // A handle that is unknown or already closed changes nothing, and unlike run or notify this
    // leaves no line in the log.
    CSession::Close(handle);
}

jint JNICALL ZarnBrowser_getVersion(JNIEnv*, jobject)
{
    return kVersion;
}

/// The desktop's jni.h wants texts that are not const.
template <class Function>
JNINativeMethod Native(const char* name, const char* signature, Function* function)
{
    // The casts hide the function's type, so the compiler cannot compare it with the signature.
    // The two must be kept in step by hand: (JII)V means a long and two ints, returning void, with
    // the environment and the object left out.
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

} // namespace

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        __android_log_print(ANDROID_LOG_ERROR, kBridgeLogTag, "JNI_OnLoad - no env.");
        return JNI_ERR;
    }
    // While the library loads, FindClass searches with the class loader of the class that loads
    // it, which is how it can find an application's class.
    const jclass hostClass = env->FindClass(kHostClass);
    if (!hostClass) {
        ClearJavaException(env);
        __android_log_print(ANDROID_LOG_ERROR, kBridgeLogTag, "JNI_OnLoad - no ZarnBrowser class.");
        return JNI_ERR;
    }

    const JNINativeMethod methods[] = {
        Native("init", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;)J",
               ZarnBrowser_init),
        Native("setSize", "(JII)V", ZarnBrowser_setSize),
        Native("run", "(J)V", ZarnBrowser_run),
        Native("touchMessage", "(JIJJ)V", ZarnBrowser_touchMessage),
        Native("notify", "(JLjava/lang/String;Ljava/lang/String;)I", ZarnBrowser_notify),
        Native("uninit", "(J)V", ZarnBrowser_uninit),
        Native("getVersion", "()I", ZarnBrowser_getVersion),
    };
    if (const jint error = env->RegisterNatives(hostClass, methods, std::size(methods))) {
        ClearJavaException(env);
        __android_log_print(ANDROID_LOG_ERROR, kBridgeLogTag, "JNI_OnLoad - error on RegisterNatives %d.", error);
    }
    env->DeleteLocalRef(hostClass);
    return JNI_VERSION_1_4;
}
