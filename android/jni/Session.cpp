#include "android/jni/Session.h"

#include "Base/BaseLibrary/Core/SystemLog.h"
#include "android/jni/ModuleStart.h"

#include <map>
#include <mutex>

namespace {

struct SHandleTable {
    std::mutex mutex;
    std::map<jlong, std::shared_ptr<CSession>> sessions;
    jlong lastHandle = CSession::kNoHandle;
};

/// Never destroyed: a session that is still open when the process exits has neither its thread nor its GL context.
SHandleTable& GetHandleTable()
{
    static auto* table = new SHandleTable;
    return *table;
}

void LogStep(const char* step)
{
    __android_log_print(ANDROID_LOG_INFO, kBridgeLogTag, "uninit - %s.", step);
}

} // namespace

jlong CSession::Open(JNIEnv* env, jobject host, int width, int height, const char* page, const char* argument)
{
    const auto session = std::make_shared<CSession>(env, host);
    session->m_module = InitModule({.hostInterface = static_cast<zarn::CAndroidInterface*>(&session->m_host),
                                    .containerLinker = &session->m_linker,
                                    .width = static_cast<int16_t>(width),
                                    .height = static_cast<int16_t>(height),
                                    .page = page,
                                    .argument = argument});
    if (!session->m_module)
        return kNoHandle;

    SHandleTable& table = GetHandleTable();
    const std::lock_guard lock(table.mutex);
    table.sessions.emplace(++table.lastHandle, session);
    return table.lastHandle;
}

std::shared_ptr<CSession> CSession::Find(jlong handle)
{
    SHandleTable& table = GetHandleTable();
    const std::lock_guard lock(table.mutex);
    const auto entry = table.sessions.find(handle);
    return entry != table.sessions.end() ? entry->second : nullptr;
}

void CSession::Close(jlong handle)
{
    // This share outlasts the lock, under which no engine may end.
    const std::shared_ptr<CSession> session = Find(handle);
    SHandleTable& table = GetHandleTable();
    const std::lock_guard lock(table.mutex);
    table.sessions.erase(handle);
}

CSession::~CSession()
{
    if (!m_module)
        return;

    // The host hears nothing of what the engine does as it ends.
    LogStep("start");
    m_module->SetContainerLinker(nullptr);
    LogStep("linker deleted");
    m_host.Uninitialize();
    m_module->Uninitialize();
    LogStep("Uninitialized");
    m_module.reset();
    LogStep("deleted");
}
