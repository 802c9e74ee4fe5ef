#pragma once

#include "Base/BaseLibrary/Host/AndroidInterface.h"

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace zarn {

/// The calling thread's environment in the process's one JVM, which starts at the first call and checks every JNI call.
JNIEnv* JavaEnvironment();

/// A real Java host with the engine's interface to it, for the thread that creates it.
/// Its destruction fails the test when an exception is pending or the JVM has complained of a JNI call.
class CJavaHost {
public:
    /// Only the default class records and replaces calls.
    explicit CJavaHost(const char* className = "com/zarn/zarnqe/test/RecordingBrowser");
    ~CJavaHost();

    /// Made at the first call.
    CAndroidInterface& Interface();
    void FreeInterface() { m_interface.reset(); }

    jobject Object() const { return m_object; }

    /// The callbacks since the last time, from all threads, such as "getStringSize(abc, int[2])".
    std::vector<std::string> TakeCalls();

    /// The callback is still recorded, but does nothing and gives this answer (a number in decimal; null is null).
    void Replace(const char* method, const char* answer = nullptr);
    void ThrowFrom(const char* method);
    void Restore(const char* method);

private:
    void Instruct(const char* order, const char* signature, const char* method, const char* answer = nullptr);

    JNIEnv* m_env;
    jclass m_class;
    jobject m_object;
    std::unique_ptr<CAndroidInterface> m_interface;
};

} // namespace zarn
