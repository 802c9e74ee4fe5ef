#pragma once

#include "android/jni/Module.h"

#include <cstdint>
#include <memory>
#include <string>

/// What a module is started with. All of it is borrowed, and each text may be null.
struct SModuleStart {
    void* hostInterface = nullptr;
    CModuleLinker* containerLinker = nullptr;
    int16_t width = 0;
    int16_t height = 0;

    const char* page = nullptr;
    const char* argument = nullptr;
    bool pageIsArgument = false; ///< The page is a whole navigation text already.

    /// With a folder, that and its argument take the place of the page, and the module records its notifications.
    const char* moduleFolder = nullptr;
    const char* moduleArgument = nullptr;
};

/// Makes `text` a navigation text: the page in double quotes, and any argument. False, and no change, without a page.
bool MakeArgument(std::string& text, const char* page, const char* argument);

/// A module with a running application, or null.
std::unique_ptr<CModule> InitModule(const SModuleStart& start) noexcept;

/// When the module's application has asked for it, replaces the module by one that starts from the page, in the folder
/// that was named, and is given the old one's notifications. False when no working module is left.
bool CheckChangeModule(std::unique_ptr<CModule>& module, const SModuleStart& start);
