/*
 * Makes an OpenGL ES 2.0 context on an off-screen surface. The display and pixel format are opened
 * at first use and shared, while each object owns its context and surface. Create makes the
 * context and leaves the surface to Resize, which also makes both current. A step of this that
 * fails throws.
 */
#include "tests/Support/GraphicAPI/GLContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zarn {
namespace {

struct SDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
};

void Require(bool done, const std::string& what)
{
    // eglGetError tells of the latest EGL call on this thread, so no other may come between the
    // call and this check.
    if (!done)
        throw std::runtime_error("EGL could not " + what + ": error " + std::to_string(eglGetError()));
}

// The version override replaces a value already in the environment, while the thread count yields
// to one. Both are set ahead of the first EGL call, so the driver finds them when it loads.
SDisplay OpenDisplay()
{
    // Asked for 2.0, Mesa gives 3.2, which forgives much that a phone does not.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    // The surfaces are tiny, and the thread sanitizer cannot follow the rasteriser's threads.
    setenv("LP_NUM_THREADS", "0", 0);

    SDisplay egl{eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)};
    Require(eglInitialize(egl.display, nullptr, nullptr), "open a display");

    // clang-format off
    constexpr EGLint kWanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE,
    };
    // clang-format on
    EGLint found = 0;
    // The call succeeds even when nothing matches, hence the look at the count.
    Require(eglChooseConfig(egl.display, kWanted, &egl.config, 1, &found) && found == 1, "find a pixel format");
    return egl;
}

/// Stays open: closing it unloads the driver, whose leaks the sanitizer then could no longer tell from ours.
const SDisplay& GetDisplay()
{
    // Opened once. If that throws, the next call tries again.
    static const SDisplay egl = OpenDisplay();
    return egl;
}

} // namespace

CGLContext::CGLContext(int width, int height) : m_width(width), m_height(height)
{
    Create();
}

void CGLContext::Replace()
{
    Destroy();
    Create();
}

void CGLContext::Resize(int width, int height)
{
    const SDisplay& egl = GetDisplay();
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(egl.display, egl.config, size);
    // The old surface stays in m_surface until the new one is current, so a failure here leaves
    // the object with the surface and size it had.
    Require(surface && eglMakeCurrent(egl.display, surface, surface, m_context), "make a surface");
    if (m_surface)
        eglDestroySurface(egl.display, m_surface);
    m_surface = surface;
    m_width = width;
    m_height = height;
}

void CGLContext::Create()
{
    constexpr EGLint kVersion[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(GetDisplay().display, GetDisplay().config, EGL_NO_CONTEXT, kVersion);
    Require(m_context, "make a context");
    Resize(m_width, m_height);
}

void CGLContext::Destroy()
{
    EGLDisplay display = GetDisplay().display;
    // EGL puts off destroying what is still current, so the context is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display, m_surface);
    eglDestroyContext(display, m_context);
    m_surface = m_context = nullptr;
}

} // namespace zarn
