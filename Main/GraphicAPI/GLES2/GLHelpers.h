#pragma once

#include <GLES2/gl2.h>

#include <string_view>

namespace zarn {

/// Drops the errors that earlier calls left pending, so that the next glGetError speaks of what follows.
inline void ClearGLErrors()
{
    // GL keeps one flag for each kind of error, but a lost context may report for ever.
    constexpr int kErrorKinds = 8;
    for (int i = 0; i < kErrorKinds && glGetError() != GL_NO_ERROR; ++i) {
    }
}

inline GLint GetGLInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline std::string_view GetGLString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

/// The object at a binding point such as GL_FRAMEBUFFER_BINDING.
inline GLuint GetGLBinding(GLenum name)
{
    return static_cast<GLuint>(GetGLInteger(name));
}

/// Logs the status of the bound framebuffer after `caller`, unless it is complete.
void CheckFramebuffer(const char* caller);

} // namespace zarn
