#pragma once

#include <jni.h>

namespace zarn {

/// The calling thread's JNI environment, for a scope on that thread. A thread that the virtual machine does not know
/// is attached for that long, as a daemon: a worker that hangs in a transfer must not keep the process alive.
class CJavaThread {
public:
    explicit CJavaThread(JavaVM* vm);
    CJavaThread(const CJavaThread&) = delete;
    CJavaThread& operator=(const CJavaThread&) = delete;
    ~CJavaThread();

    /// Null when there is no virtual machine or it refuses the thread.
    JNIEnv* GetEnv() const { return m_env; }

private:
    JavaVM* m_vm;
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

} // namespace zarn
