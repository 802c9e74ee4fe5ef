// The window, the pointer, fonts and the platform: see docs/reference/system.md.

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Text/TextManager.h"
#include "Main/GraphicFramework/GUI/Input/InputManager.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

namespace zarn {
namespace {

// Null when either the manager or its main window is missing. Callers cannot tell which, so a
// message about it has to name both.
const CWindow* FindMainWindow(const CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    return windows ? windows->GetMainWindow() : nullptr;
}

int GlueGetMainWindow(CGlueCall& call)
{
    const CWindow* window = FindMainWindow(call);
    return Verify(window) ? call.Return(window->GetID()) : 0;
}

// Gives the size of the main window's view rectangle, width first, which is not necessarily that
// of the whole display.
int GlueGetScreenSize(CGlueCall& call)
{
    const CWindow* window = FindMainWindow(call);
    if (!window)
        return call.Fail("not found CWindowManager or MainWindow.");
    const CBoundingInterface* bounds = window->GetBoundingInterface();
    if (!bounds)
        return call.Fail("not found bounding interface");
    return call.Return(bounds->GetViewRect().GetWidth(), bounds->GetViewRect().GetHeight());
}

int GlueGetCurrPoint(CGlueCall& call)
{
    const CWindow* window = FindMainWindow(call);
    if (!Verify(window))
        return 0;
    // The manager needs no check of its own here: a main window was found, and FindMainWindow gets
    // one only through a manager.
    const CPoint2 point = FindWindowManager(call)->GetCurrentPoint(window->GetNativeWindow());
    return call.Return(point.x, point.y);
}

// Without a window manager this still gives one result, 0, where its neighbours give none.
int GlueGetFPS(CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    return call.Return(windows ? windows->GetFPS() : 0);
}

// Measures a text without drawing it. With no device or no text manager there is no result at all,
// rather than a size of zero.
int GlueGetTextSize(CGlueCall& call)
{
    constexpr const char* kDefaultFace = "sans";
    constexpr int kDefaultSize = 10;

    CGraphicAPI* device = GetGraphicAPI(call.GetGlobalData());
    CTextManager* texts = device ? device->GetTextManager() : nullptr;
    if (!texts)
        return 0;
    // An empty face and a size below 1 fall back to the defaults, each on its own: a size of 0 or
    // -3 is measured as 10, while 1 is kept.
    const STRING face = call.GetStringArgument(2);
    const int size = call.GetIntegerArgument(3);
    // The last two script arguments change places on the way: 6 is handed over before 5. Keep this
    // in mind when changing either signature.
    const tagSIZE extent = texts->GetTextSizeDetail(call.GetStringArgument(1), face.empty() ? kDefaultFace : face,
                                                    size < 1 ? kDefaultSize : size, call.GetUnsignedArgument(4),
                                                    call.GetIntegerArgument(6), call.GetUnsignedArgument(5));
    return call.Return(extent.cx, extent.cy);
}

// Does nothing when the window manager or its input manager is missing, and gives no result in
// either case.
int GlueChangeIMEMode(CGlueCall& call)
{
    const CWindowManager* windows = FindWindowManager(call);
    if (CInputManager* input = windows ? windows->GetInputManager() : nullptr)
        input->ChangeIMEMode(call.GetBooleanArgument(1));
    return 0;
}

/// The host has no keyboard to poll.
int GlueIsKeyDown(CGlueCall& call)
{
    return call.Return(false);
}

// The factory is only tested for being there. The answer is a constant and does not come from it.
int GlueGetSystemInfo(CGlueCall& call)
{
    return Verify(call.GetGlobalData()->GetFactory()) ? call.Return("android") : 0;
}

/// There is no box to show: the text goes to the console, and counts as confirmed.
int GlueMessageBox(CGlueCall& call)
{
    // Only argument 2 is printed; the others are not read.
    call.GetStringArgument(2).PrintToConsole();
    return call.Return(true);
}

// The left side is the name that a script calls. A function missing here is out of reach for
// scripts, even if it is defined above.
constexpr SGlueFunction kFunctions[] = {
    {"GetMainWindow", GlueGetMainWindow}, {"GetScreenSize", GlueGetScreenSize},
    {"GetCurrPoint", GlueGetCurrPoint},   {"GetFPS", GlueGetFPS},
    {"GetTextSize", GlueGetTextSize},     {"ChangeIMEMode", GlueChangeIMEMode},
    {"IsKeyDown", GlueIsKeyDown},         {"GetSystemInfo", GlueGetSystemInfo},
    {"MessageBox", GlueMessageBox},
};

} // namespace

void AddSystemFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
