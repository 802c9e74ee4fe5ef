/*
 * Draws straight from arrays in the caller's memory, without vertex buffers. Each array setter
 * passes its source to the device's bindings and notes the location in a mask; Draw then enables
 * exactly those locations, and the destructor disables them. GL reads the memory during the draw
 * call, so the arrays must stay alive until Draw returns.
 */
#pragma once

#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/ShaderSource/ShaderAttribute.h"

#include <GLES2/gl2.h>

#include <array>

namespace zarn {

/// Red, green, blue and alpha.
using ColorBytes = std::array<uint8_t, 4>;

/// Feeds the current program from client memory for a scope, and leaves no array enabled on that memory.
/// An attribute that the program lacks is skipped.
class CClientArrays {
public:
    CClientArrays(COpenGLES2API& device, const CShaderData& program) : m_device(device), m_program(program) {}
    CClientArrays(const CClientArrays&) = delete;
    CClientArrays& operator=(const CClientArrays&) = delete;

    ~CClientArrays()
    {
        m_device.StartDeclaration();
        m_device.EnableVertexArrays(0);
    }

    void SetVectors(ShaderAttribute attribute, const CVector3* first, size_t stride = sizeof(CVector3))
    {
        Point(attribute, 3, GL_FLOAT, stride, first);
    }

    void SetTexCoords(const float* first, size_t stride = 2 * sizeof(float))
    {
        Point(kAttributeTexCoord, 2, GL_FLOAT, stride, first);
    }

    void SetColors(const ColorBytes* first, size_t stride)
    {
        Point(kAttributeColor, 4, GL_UNSIGNED_BYTE, stride, first);
    }

    /// One colour for every vertex.
    void SetColor(const CVector4& color) const
    {
        // This value applies only while the location's array is disabled; after SetColors, Draw
        // enables the array and the array wins.
        if (const int location = m_program.GetAttributeIndex(kAttributeColor); location >= 0)
            glVertexAttrib4fv(static_cast<GLuint>(location), color.Data());
    }

    void Draw(GLenum mode, size_t first, size_t count) const
    {
        m_device.EnableVertexArrays(m_locations);
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }

private:
    // With buffer 0, GL takes the pointer as an address in client memory instead of an offset into
    // a buffer.
    static constexpr GLuint kNoBuffer = 0;

    void Point(ShaderAttribute attribute, GLint components, GLenum type, size_t stride, const void* first)
    {
        const int location = m_program.GetAttributeIndex(attribute);
        if (location < 0)
            return;
        // Colours alone are normalized, so a byte of 255 reaches the program as 1.0; floats pass
        // unchanged.
        m_device.GetBindings().SetArraySource(
            static_cast<GLuint>(location),
            {kNoBuffer, first, components, type, static_cast<GLsizei>(stride), attribute == kAttributeColor});
        // The mask is by location, not by attribute: location 3 sets the bit of value 8.
        m_locations |= 1u << location;
    }

    COpenGLES2API& m_device;
    const CShaderData& m_program;
    uint32_t m_locations = 0;
};

} // namespace zarn
