/*
 * Lets page scripts change the page, show a web address, rewrite a script file and call the host.
 * The functions that need the engine walk from the call's global data to the CCoreApplication and
 * on to its CApplicationCore, and give up through call.Fail when there is no core.
 * InitializeScriptManager hands the table of functions to the script manager once the base class
 * has done its part, and has the table protected last, when these entries are in it.
 */
#include "Main/ApplicationCore/AppScriptManagerInitializer.h"

#include "Base/BaseFramework/Messages/GlobalFunctionHandler.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "Main/ApplicationCore/CoreApplication.h"

#include <algorithm>
#include <vector>

namespace zarn {
namespace {

constexpr uint32_t kNavigationDelay = 1;

CCoreApplication* FindApplication(const CGlueCall& call)
{
    // The cast answers null when there is no notifier, or when it is some other class than
    // CCoreApplication, so callers must test the result.
    return dynamic_cast<CCoreApplication*>(GetBrowserNotifier(call.GetGlobalData()));
}

CApplicationCore* FindCore(const CGlueCall& call)
{
    const CCoreApplication* application = FindApplication(call);
    CApplicationCore* core = application ? application->GetCore() : nullptr;
    if (!core)
        call.Fail("can not get core.");
    return core;
}

Result _GoToURL(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data, CGlobalData* /*context*/)
{
    const auto* navigation = PayloadOf<STRING, CApplicationCore*>(data);
    if (!Verify(navigation))
        return RESULT_INVALID_CALL;
    navigation->second->GoToApp(navigation->first);
    return RESULT_OK;
}

/// A navigation closes the Lua state that asks for it, so it waits for a timer.
int GlueGoToURL(CGlueCall& call)
{
    CApplicationCore* core = FindCore(call);
    if (!core)
        return 0;
    const CTemplateMessageData2 navigation(call.GetStringArgument(1), core);
    if (CTimeManager* timers = call.GetGlobalData()->GetTimeManager())
        timers->SetTimer(kNavigationDelay, 0,
                         MakeReference<CGlobalFunctionHandler>(call.GetGlobalData(), _GoToURL, 0, &navigation));
    else
        core->GoToApp(navigation.first);
    return 0;
}

int GlueShowWeb(CGlueCall& call)
{
    CApplicationCore* core = FindCore(call);
    if (!core)
        return 0;
    // A query or a fragment may hold an address of its own.
    const STRING text = call.GetStringArgument(1);
    const std::string_view address = text;
    // Without a query or fragment, find_first_of answers npos, the largest size_t, and min turns
    // that into the whole length. For "a/b?u=c//d" pathEnd is 3: only "a/b" is arranged, and
    // "?u=c//d" is appended untouched.
    const size_t pathEnd = std::min(address.find_first_of("?#"), address.size());
    const STRING arranged = STRING(address.substr(0, pathEnd)).ArrangePath() + address.substr(pathEnd);
    if (!arranged.empty())
        core->NotifyToBrowser("_SHOW_WEB_", arranged.c_str());
    return 0;
}

/// Leaves the file as it was unless all of the new content has been written.
bool ReplaceFile(const STRING& path, std::span<const uint8_t> content)
{
    // The content goes to a file beside the target, which takes the target's name only after a
    // complete write and a close. On a failed write or rename that second file is deleted.
    CFile replacement(path + ".upgraded");
    if (!replacement.Open("wt"))
        return false;
    const bool written = replacement.WriteBytes(content);
    replacement.Close();
    if (written && CFile::RenameDirectory(replacement.GetFilePath(), path))
        return true;
    replacement.DeleteFile();
    return false;
}

/// Old scripts call the functions of ZARN as methods.
int GlueUpgradeLuaFile(CGlueCall& call)
{
    constexpr std::string_view kMethodCall = "ZARN:";

    CFile file(call.GetStringArgument(1));
    const auto content = file.Open("rt") ? file.GetContent() : std::nullopt;
    if (!content)
        return 0;
    std::vector<uint8_t> bytes(content->begin(), content->end());
    file.Close();

    // The dot takes the place of the colon, so the length stays the same and the bytes can be
    // changed in place: "ZARN:ShowWeb" becomes "ZARN.ShowWeb". Each search starts behind the last
    // match, and an empty result, as for an empty file, ends the loop.
    for (auto rest = std::span(bytes); const auto found = std::ranges::search(rest, kMethodCall);) {
        found.back() = '.';
        rest = {found.end(), rest.end()};
    }
    Verify(ReplaceFile(file.GetFilePath(), bytes));
    return 0;
}

int GlueNotifyToBrowser(CGlueCall& call)
{
    // Tested apart from FindCore, so that a missing application and a missing core give different
    // messages.
    if (!FindApplication(call))
        return call.Fail("can not get pCoreApp.");
    CApplicationCore* core = FindCore(call);
    return core ? call.Return(core->NotifyToBrowser(call.GetStringArgument(1), call.GetStringArgument(2).c_str())) : 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"GoToURL", GlueGoToURL},
    {"ShowWeb", GlueShowWeb},
    {"UpgradeLuaFile", GlueUpgradeLuaFile},
    {"NotifyToBrowser", GlueNotifyToBrowser},
};

} // namespace

void CAppScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    CLogicScriptManagerInitializer::InitializeScriptManager(manager);
    if (!manager)
        return;
    manager->AddGlueFunctions(kFunctions);
    // Must follow AddGlueFunctions, so that the four functions above are in the table when the
    // scripts protect it.
    Verify(IsSucceeded(manager->CallFunction("ZARN.ProtectGlueFunctions")));
}

} // namespace zarn
