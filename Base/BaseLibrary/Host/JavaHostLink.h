#pragma once

#include "Base/BaseLibrary/Host/HostLink.h"

#include <jni.h>

namespace zarn {

/// The Java host object and its class, as global references. The last owner releases them, on whatever thread.
class CJavaHostLink final : public CHostLink {
public:
    CJavaHostLink(JNIEnv* env, jobject host);
    CJavaHostLink(const CJavaHostLink&) = delete;
    CJavaHostLink& operator=(const CJavaHostLink&) = delete;
    ~CJavaHostLink() override;

    std::unique_ptr<CHostHttp> OpenHttp(bool multiThread) override;

    JavaVM* GetJavaVM() const { return m_vm; }
    jobject GetObject() const { return m_object; }

    /// Null when there is no host object.
    jclass GetClass() const { return m_class; }

    /// A method of the host's class. A missing one is null, and logged in the name of the class `asker`.
    jmethodID FindMethod(JNIEnv* env, const char* asker, const char* name, const char* signature,
                         bool isStatic = false) const;

private:
    JavaVM* m_vm = nullptr;
    jobject m_object = nullptr;
    jclass m_class = nullptr;
};

} // namespace zarn
