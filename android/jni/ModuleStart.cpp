/*
 * Builds the navigation text, starts a module with it, and swaps a running module for another on
 * request. InitModule hands out only a module whose application exists. CheckChangeModule ends the
 * old module first and then starts the next one through the same function.
 */
#include "android/jni/ModuleStart.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <unistd.h>

namespace {

std::string ComposeArgument(const SModuleStart& start)
{
    std::string text;
    if (start.moduleFolder)
        MakeArgument(text, start.moduleFolder, start.moduleArgument);
    else if (!start.pageIsArgument)
        MakeArgument(text, start.page, start.argument);
    else if (start.page)
        text = start.page;
    return text;
}

} // namespace

bool MakeArgument(std::string& text, const char* page, const char* argument)
{
    if (!page)
        return false;
    // A page that already begins with a quote is taken as it is. Otherwise main.lua with the
    // argument x=1 becomes "main.lua" x=1.
    text = *page == '"' ? std::string(page) : '"' + std::string(page) + '"';
    if (argument && *argument)
        text.append(" ").append(argument);
    return true;
}

std::unique_ptr<CModule> InitModule(const SModuleStart& start) noexcept
try {
    auto module = std::make_unique<CModule>("", start.moduleFolder != nullptr);
    if (!module->CheckModule())
        return nullptr;
    // Linked before the start, so that what the application notifies while it initializes can
    // reach the container.
    module->SetContainerLinker(start.containerLinker);
    if (!module->Initialize(start.hostInterface, ComposeArgument(start).c_str(), start.width, start.height))
        return nullptr;
    module->SetValidate(ValidateResult::Valid);
    return module;
} catch (...) {
    return nullptr;
}

bool CheckChangeModule(std::unique_ptr<CModule>& module, const SModuleStart& start)
{
    if (!module || !module->IsChangeRequested())
        return module != nullptr;

    // Copies, because both getters return references into the module that is about to be
    // destroyed.
    const std::string folder = module->GetChangeTarget();
    const std::vector<SKeepData> notifications = module->GetKeepData();
    module.reset();
    if (!folder.empty())
        zarn::Verify(chdir(folder.c_str()) == 0);

    SModuleStart fromPage = start;
    fromPage.moduleFolder = nullptr;
    module = InitModule(fromPage);
    if (module)
        module->HandKeepDataOn(notifications);
    return module != nullptr;
}
