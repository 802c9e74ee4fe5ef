#pragma once

#include "desktop/Surface/InputTranslator.h"

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn::desktop {

/// A window, or a picture in memory, with an ES 2.0 context that is current on the thread that opened it.
/// One at a time, and all calls on that thread.
class CSurface {
public:
    /// Without a display it is off-screen in any case. Null, with the reason in SDL_GetError, when it fails.
    static std::unique_ptr<CSurface> Open(const char* title, int width, int height, bool offscreen);
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    ~CSurface();

    bool IsOffscreen() const;
    void TakeText(bool take);

    /// What has happened since the last call: input, HOST_SIZE with the width and the height as its two parameters,
    /// and HOST_DESTROY when the user closes the window.
    std::vector<SHostMessage> PollMessages();

    /// What has been drawn since Present: R, G, B, A bytes, bottom row first.
    static std::vector<uint8_t> ReadPixels(int width, int height);
    void Present() { SDL_GL_SwapWindow(m_window); }

private:
    CSurface() = default;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    CInputTranslator m_input;
};

} // namespace zarn::desktop
