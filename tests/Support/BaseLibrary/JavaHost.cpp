/*
 * Starts one JVM for the whole process and drives a Java object in it for a test. JavaEnvironment
 * attaches the calling thread to that JVM, and CJavaHost builds its object there, sends it orders
 * and fetches the calls it recorded. What the JVM prints gathers in one mutex-guarded text shared
 * by all hosts, which the destructor of a host empties and searches for warnings. An exception on
 * the Java side becomes a C++ exception.
 */
#include "tests/Support/BaseLibrary/JavaHost.h"

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Host/JavaString.h"
#include "Base/BaseLibrary/Host/JniAndroidInterface.h"
#include "tests/Support/BaseLibrary/TestPaths.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace zarn {
namespace {

std::mutex g_outputMutex;
std::string g_output;

/// Receives everything that the JVM itself prints, in pieces of any size.
jint JNICALL PrintForJava(FILE* stream, const char* format, va_list arguments)
{
    char text[4096];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    std::lock_guard lock(g_outputMutex);
    g_output += text;
    // What is neither a warning nor the frames of one may be the JVM's last words.
    const std::string_view line = std::string_view(g_output).substr(g_output.rfind('\n', g_output.size() - 2) + 1);
    // The search begins two characters from the end to pass over a closing line break: after
    // "WARNING: a\n\tat b\n" the line is "\tat b\n". With no earlier break, npos + 1 is 0 and the
    // line is the whole text.
    if (!line.starts_with("WARNING") && !line.starts_with('\t'))
        std::fputs(text, stream);
    return length;
}

/// The warnings since the last time, less those whose top frame shows that the JDK's own font code earned them.
std::string TakeWarnings()
{
    std::lock_guard lock(g_outputMutex);
    const auto lines = SplitText(g_output, '\n');
    std::string warnings;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the line right after a warning decides: "WARNING: x" followed by "\tat sun.font.F"
        // is dropped, while one with another frame, or with nothing after it, is kept.
        if (lines[i].starts_with("WARNING") && !(i + 1 < lines.size() && lines[i + 1].starts_with("\tat sun.")))
            warnings.append(lines[i]).append("\n");
    }
    // The frames go too, so each warning is reported to one caller only.
    g_output.clear();
    return warnings;
}

JavaVM* StartJava()
{
    // Java takes the encoding of file names from the locale.
    setenv("LC_ALL", "C.UTF-8", 1);

    // Java unloads this library after each use, and the leak checker can then no longer tell whose blocks it left.
    dlopen("libfontconfig.so.1", RTLD_LAZY);

    const std::string classPath = "-Djava.class.path=" + JavaClassPath();
    // The "vfprintf" option hands the JVM a function pointer as its extra information, and through
    // it the JVM's own messages reach g_output.
    std::vector<JavaVMOption> options{{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(PrintForJava)}};
    // -Xcheck:jni brings forth the warnings that TakeWarnings looks for; without it a wrong JNI
    // call could pass in silence.
    for (const char* option :
         {classPath.c_str(), "-Xcheck:jni", "-Xrs", "-Xmx256m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
          "-XX:-UsePerfData", "-XX:+AllowUserSignalHandlers", "-Djava.awt.headless=true"})
        options.push_back({const_cast<char*>(option), nullptr});

    // JNI_FALSE makes the JVM refuse to start on an option it does not know, rather than skip it.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, jint(options.size()), options.data(), JNI_FALSE};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK)
        throw std::runtime_error("cannot start the JVM");
    return vm;
}

void ThrowIfJavaThrew(JNIEnv* env)
{
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        throw std::runtime_error("the Java side of the test has failed");
    }
}

} // namespace

JNIEnv* JavaEnvironment()
{
    // The static makes concurrent first calls wait for a single start. Should the start throw, the
    // next call tries again.
    static JavaVM* const vm = StartJava();
    void* env = nullptr;
    // For a thread that is already attached this only fetches its environment.
    vm->AttachCurrentThreadAsDaemon(&env, nullptr);
    return static_cast<JNIEnv*>(env);
}

CJavaHost::CJavaHost(const char* className) : m_env(JavaEnvironment())
{
    // This stays a local reference, valid only on the creating thread, so the methods that use
    // m_class must run there.
    m_class = m_env->FindClass(className);
    ThrowIfJavaThrew(m_env);
    const jobject object = m_env->NewObject(m_class, m_env->GetMethodID(m_class, "<init>", "()V"));
    ThrowIfJavaThrew(m_env);
    // A local reference would not be valid inside a callback.
    m_object = m_env->NewGlobalRef(object);
    m_env->DeleteLocalRef(object);
}

CJavaHost::~CJavaHost()
{
    EXPECT_FALSE(m_env->ExceptionCheck()) << "a Java exception was left pending";
    // Few JNI calls are allowed while an exception is pending, so it is cleared before the
    // references are deleted. The interface goes before the object it was made with, and the
    // warnings are read last to include those of this teardown.
    m_env->ExceptionClear();
    FreeInterface();
    m_env->DeleteGlobalRef(m_object);
    m_env->DeleteLocalRef(m_class);
    EXPECT_EQ(TakeWarnings(), "");
}

CAndroidInterface& CJavaHost::Interface()
{
    // After FreeInterface the next call makes a new one; references from before are then dangling.
    if (!m_interface)
        m_interface = std::make_unique<CJniAndroidInterface>(m_env, m_object);
    return *m_interface;
}

std::vector<std::string> CJavaHost::TakeCalls()
{
    const auto array = static_cast<jobjectArray>(
        m_env->CallObjectMethod(m_object, m_env->GetMethodID(m_class, "takeCalls", "()[Ljava/lang/String;")));
    ThrowIfJavaThrew(m_env);

    std::vector<std::string> calls(m_env->GetArrayLength(array));
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto call = static_cast<jstring>(m_env->GetObjectArrayElement(array, jsize(i)));
        calls[i] = ReadJavaString(m_env, call);
        // Freed one by one, so that a long list does not pile up local references.
        m_env->DeleteLocalRef(call);
    }
    m_env->DeleteLocalRef(array);
    return calls;
}

void CJavaHost::Replace(const char* method, const char* answer)
{
    Instruct("replace", "(Ljava/lang/String;Ljava/lang/String;)V", method, answer);
}

void CJavaHost::ThrowFrom(const char* method)
{
    Instruct("throwFrom", "(Ljava/lang/String;)V", method);
}

void CJavaHost::Restore(const char* method)
{
    Instruct("restore", "(Ljava/lang/String;)V", method);
}

void CJavaHost::Instruct(const char* order, const char* signature, const char* method, const char* answer)
{
    // The frame has room for the two strings made below, and popping it frees both. An order whose
    // signature takes one string does not read the extra null answer.
    m_env->PushLocalFrame(2);
    m_env->CallVoidMethod(m_object, m_env->GetMethodID(m_class, order, signature), NewJavaString(m_env, method),
                          answer ? NewJavaString(m_env, answer) : nullptr);
    ThrowIfJavaThrew(m_env);
    m_env->PopLocalFrame(nullptr);
}

} // namespace zarn
