/*
 * Opens an SDL window with a GL ES 2.0 context, on a display or on SDL's off-screen driver, and
 * turns its event queue into host messages. Open works in the order SDL needs: hints, video,
 * attributes, window, context. PollMessages handles closing and resizing itself and leaves the
 * rest to m_input, which must also be told of a new size to scale touches by.
 */
#include "desktop/Surface/Surface.h"

#include "Main/GraphicFramework/GUI/Input/HostMessage.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <string_view>
#include <utility>

namespace zarn::desktop {
namespace {

constexpr const char* kOffscreenDriver = "offscreen";

// These must be set once video is initialised and before the window is created. The sizes in bits
// are minimums.
constexpr std::pair<SDL_GLattr, int> kAttributes[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    {SDL_GL_DEPTH_SIZE, 24},
    {SDL_GL_STENCIL_SIZE, 8},
};

bool IsSet(const char* variable)
{
    const char* value = SDL_getenv(variable);
    // A variable that is set but empty counts as not set.
    return value && *value;
}

} // namespace

std::unique_ptr<CSurface> CSurface::Open(const char* title, int width, int height, bool offscreen)
{
    // The override priority also beats a driver named in the environment.
    if (offscreen || !(IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
    // Signals are the JVM's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    // Created before SDL starts, so that the destructor cleans up on each early return, whichever
    // of window and context exist by then.
    std::unique_ptr<CSurface> surface(new CSurface);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    for (const auto& [attribute, value] : kAttributes)
        SDL_GL_SetAttribute(attribute, value);
    surface->m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    surface->m_context = surface->m_window ? SDL_GL_CreateContext(surface->m_window) : nullptr;
    if (!surface->m_context)
        return nullptr;

    // Asks for Present to wait for the display. The result is not checked, so a driver without
    // this still gives a surface.
    SDL_GL_SetSwapInterval(1);
    surface->m_input.SetSize(width, height);
    // SDL may start with text input on, so it is switched off until it is asked for.
    surface->TakeText(false);
    return surface;
}

CSurface::~CSurface()
{
    // The reverse of the order of creation: the context needs its window, and both need the video
    // subsystem.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSurface::IsOffscreen() const
{
    // Asks which driver is in use, as Open may have gone off-screen without being told to.
    return std::string_view(SDL_GetCurrentVideoDriver()) == kOffscreenDriver;
}

void CSurface::TakeText(bool take)
{
    m_input.SetTakingText(take);
    if (take)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::vector<SHostMessage> CSurface::PollMessages()
{
    std::vector<SHostMessage> messages;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            messages.push_back({HOST_DESTROY});
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Done at once, so touches later in the same queue are scaled by the new size.
            m_input.SetSize(event.window.data1, event.window.data2);
            messages.push_back({HOST_SIZE, event.window.data1, event.window.data2});
        } else {
            m_input.Translate(event, messages);
        }
    }
    return messages;
}

std::vector<uint8_t> CSurface::ReadPixels(int width, int height)
{
    // Starting with size_t keeps the product out of int. A picture of 64 by 64 takes 16,384 bytes,
    // and rows of four-byte pixels need no padding under GL's default alignment.
    std::vector<uint8_t> bytes(size_t{4} * width * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

} // namespace zarn::desktop
