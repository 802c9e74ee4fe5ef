/*
 * Exposes CApplicationCore as plain C functions that pass it around as an untyped pointer.
 * ApplicationCreate makes the core and ApplicationUninitialize deletes it; the calls in between go
 * through Enter, which checks the pointer and holds a rendering context guard around the member
 * function.
 */
#include "Main/ApplicationCore/ApplicationEntry.h"

#include "Base/BaseLibrary/Core/Clock.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "Main/GraphicFramework/Shell/Application.h"

#include <type_traits>

using namespace zarn;

namespace {

constexpr uint32_t kPlayerShutdownTime = 3000;

// For null, Answer() gives zero for the integer results and is also valid when the method returns
// void, so one template serves both.
template <class Method, class... Arguments>
auto Enter(void* application, Method method, const Arguments&... arguments)
{
    using Answer = std::invoke_result_t<Method, CApplicationCore*, Arguments...>;
    auto* core = static_cast<CApplicationCore*>(application);
    if (!core)
        return Answer();
    // Must be a named variable: a temporary would be destroyed before the method on the next line
    // runs.
    const CRenderingContextGuard guard(*core);
    return (core->*method)(arguments...);
}

} // namespace

void* ApplicationCreate(CModuleLinker* linker)
{
    return new CApplicationCore(linker);
}

void ApplicationPrepareWindowArea(void* application, int16_t width, int16_t height)
{
    Enter(application, &CApplicationCore::PrepareWindowArea, width, height);
}

void ApplicationInitialize(void* application, void* window, const char* argument)
{
    Enter(application, &CApplicationCore::Initialize, window, STRING(argument));
}

void ApplicationRun(void* application)
{
    Enter(application, &CApplicationCore::Run);
}

int64_t ApplicationWindowMessage(void* application, void* window, unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    return Enter(application, &CApplicationCore::WindowProc, window, message, wparam, lparam);
}

int ApplicationNotify(void* application, const char* name, const char* value)
{
    return Enter(application, &CApplicationCore::Notify, STRING(name), STRING(value));
}

unsigned ApplicationReceivePacket(void* application, int id, int contextID, unsigned size, unsigned char* data)
{
    return Enter(application, &CApplicationCore::ReceivePacket, id, contextID, size, data);
}

void ApplicationUninitialize(void* application)
{
    // Deleting null would be harmless; the early return also skips the sleep below.
    if (!application)
        return;
    delete static_cast<CApplicationCore*>(application);
    if (CApplication::useFlashPlayer)
        CClock::Current().Sleep(kPlayerShutdownTime);
}
