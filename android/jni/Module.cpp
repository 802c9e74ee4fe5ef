/*
 * Drives one application through a table of entry points, from its creation to its end. Later
 * calls go down through Call, which turns a missing application or an exception into a zero
 * answer. Notifications come back up through CThisLinker, which either notes a request to change
 * the module or passes them to the container's linker. The change itself is left to
 * CheckChangeModule.
 */
#include "android/jni/Module.h"

#include <string_view>

namespace {

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

/// The application's link: it keeps the requests to change the module, and passes all else up.
class CThisLinker final : public CModuleLinker {
public:
    explicit CThisLinker(CModule& module) : m_module(module) {}

    int Notify(const char* name, const char* value) override
    {
        if (!name)
            return 0;
        if (const std::string_view text = name; text == "__CHANGE_MODULE__" || text == "ChangeModule") {
            // The request is only noted, since the application that makes it may still be running
            // further up the stack and must not be destroyed under its own call.
            m_module.ChangeModule(value);
            return 0;
        }
        // Looked up at each notification, so a linker that is set to null cuts the host off at
        // once.
        CModuleLinker* container = m_module.GetContainerLinker();
        return container ? container->Notify(name, value) : 0;
    }

private:
    CModule& m_module;
};

} // namespace

CModule::CModule(const char* /*name*/, bool keepNotifications)
    : m_entryPoints{ApplicationCreate,           ApplicationInitialize,    ApplicationRun,
                    ApplicationUninitialize,     ApplicationWindowMessage, ApplicationNotify,
                    ApplicationPrepareWindowArea},
      m_thisLinker(std::make_unique<CThisLinker>(*this)),
      m_keepNotifications(keepNotifications)
{}

bool CModule::CheckModule()
{
    const SEntryPoints& entry = m_entryPoints;
    if (entry.create && entry.initialize && entry.run && entry.uninitialize && entry.windowMessage && entry.notify)
        return true;
    m_validate = ValidateResult::Failed;
    return false;
}

// The two packs are separate so that the arguments convert to the types that the entry point
// declares. Answer() is zero or false, or nothing for void.
template <class Answer, class... Parameters, class... Arguments>
Answer CModule::Call(Answer (*entryPoint)(void*, Parameters...), Arguments... arguments) noexcept
try {
    return m_application && entryPoint ? entryPoint(m_application, arguments...) : Answer();
} catch (...) {
    return Answer();
}

bool CModule::Initialize(void* hostInterface, const char* argument, int16_t width, int16_t height)
try {
    if (m_application || !m_entryPoints.create)
        return m_application != nullptr;
    m_application = m_entryPoints.create(m_thisLinker.get());
    if (width != 0 && height != 0)
        Call(m_entryPoints.prepareWindowArea, width, height);
    Call(m_entryPoints.initialize, hostInterface, argument);
    m_hostInterface = hostInterface;
    return m_application != nullptr;
} catch (...) {
    return false;
}

void CModule::Uninitialize()
{
    Call(m_entryPoints.uninitialize);
    // With the pointer cleared a second call does nothing, so the destructor may follow an
    // explicit Uninitialize.
    m_application = nullptr;
}

void CModule::Run()
{
    Call(m_entryPoints.run);
}

int64_t CModule::WindowMessage(void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    return Call(m_entryPoints.windowMessage, window, message, wparam, lparam);
}

int CModule::Notify(const char* name, const char* value)
try {
    // Recorded before the application sees it, so it is kept even when that call throws.
    if (m_keepNotifications)
        m_keepData.push_back({OrEmpty(name), OrEmpty(value)});
    return Call(m_entryPoints.notify, name, value);
} catch (...) {
    return 0;
}

unsigned CModule::ReceivePacket(int id, int contextID, unsigned size, unsigned char* data)
{
    return Call(ApplicationReceivePacket, id, contextID, size, data);
}

void CModule::ChangeModule(const char* folder)
{
    m_changeRequested = true;
    m_changeTarget = OrEmpty(folder);
}

void CModule::HandKeepDataOn(const std::vector<SKeepData>& notifications)
{
    for (const auto& [name, value] : notifications)
        Notify(name.c_str(), value.c_str());
}
