#pragma once

#include <cstdint>

// All that the module host and the application know of each other. Everything here runs on the host's GL thread.

/// The way up from an application to whoever hosts it.
class CModuleLinker {
public:
    virtual ~CModuleLinker() = default;

    /// A null text counts as an empty one. Answers what the host answers.
    virtual int Notify(const char* name, const char* value) = 0;
};

// `application` is what ApplicationCreate gave; with null these do nothing, and answer 0.
// `window` is the host interface, a CAndroidInterface*, which must outlive the application, as must the linker.
extern "C" {

void* ApplicationCreate(CModuleLinker* linker);
void ApplicationPrepareWindowArea(void* application, int16_t width, int16_t height);
void ApplicationInitialize(void* application, void* window, const char* argument);
void ApplicationRun(void* application);
int64_t ApplicationWindowMessage(void* application, void* window, unsigned message, uintptr_t wparam, uintptr_t lparam);
int ApplicationNotify(void* application, const char* name, const char* value);
unsigned ApplicationReceivePacket(void* application, int id, int contextID, unsigned size, unsigned char* data);
/// Not from inside another of these calls.
void ApplicationUninitialize(void* application);

} // extern "C"
