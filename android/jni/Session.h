#pragma once

#include "Base/BaseLibrary/Host/JniAndroidInterface.h"
#include "android/jni/ContainerLinker.h"
#include "android/jni/Module.h"

#include <jni.h>

#include <memory>

/// The tag of the bridge's lines in the system log, which bypass the engine's logger.
inline constexpr const char* kBridgeLogTag = "zarnqe";

/// All that stands behind one of the host's handles, from `init` to `uninit`.
///
/// A handle is a number that is never used twice. The table of handles and each call that is under way share the
/// session, so one that is closed from inside a callback ends when the outermost call returns.
/// Any thread may use the table; a session belongs to the thread that opened it.
class CSession {
public:
    static constexpr jlong kNoHandle = 0;

    /// Starts an engine for that Java host. `page` and `argument` may be null. kNoHandle when it cannot start.
    static jlong Open(JNIEnv* env, jobject host, int width, int height, const char* page, const char* argument);
    /// Null for a handle that is unknown or closed.
    static std::shared_ptr<CSession> Find(jlong handle);
    static void Close(jlong handle);

    CSession(JNIEnv* env, jobject host) : m_host(env, host) {}
    ~CSession();

    CModule& GetModule() { return *m_module; }

private:
    zarn::CJniAndroidInterface m_host;
    CContainerLinker m_linker{&m_host};
    std::unique_ptr<CModule> m_module;
};
