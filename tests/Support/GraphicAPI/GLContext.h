#pragma once

namespace zarn {

/// A real OpenGL ES 2.0 context on a surface with alpha, depth and stencil, which needs no display.
/// It is current on the creating thread for as long as it lives. Throws when the machine cannot provide one.
class CGLContext {
public:
    CGLContext(int width, int height);
    CGLContext(const CGLContext&) = delete;
    CGLContext& operator=(const CGLContext&) = delete;
    ~CGLContext() { Destroy(); }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    /// Destroys the context, with every object in it, and makes a new one: what a device loss does.
    void Replace();
    /// Gives the same context a new surface.
    void Resize(int width, int height);

private:
    void Create();
    void Destroy();

    int m_width;
    int m_height;
    void* m_context = nullptr;
    void* m_surface = nullptr;
};

} // namespace zarn
