// Vertex and index buffers, and drawing from them.

#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/ShaderSource/ShaderAttribute.h"

#include <GLES2/gl2.h>

#include <bit>

namespace zarn {

CGeneralID<1> COpenGLES2API::CreateVertexBuffer(unsigned vertexSize, unsigned byteSize, const void* data,
                                                uint32_t format, bool isStatic)
{
    auto buffer = std::make_unique<CGLES2VertexBufferData>(m_bindings, vertexSize, byteSize, data, format, isStatic);
    // The constructor cannot return a failure, so a missing GL buffer is the sign of one. The
    // object is then destroyed here and the caller gets an empty ID.
    return buffer->HasBuffer() ? m_vertexBuffers.Add(std::move(buffer)) : CGeneralID<1>();
}

CGeneralID<1> COpenGLES2API::CreateIndexBuffer(unsigned, unsigned indexSize, unsigned byteSize, const void* data,
                                               bool isStatic, std::span<const int> groups)
{
    auto buffer = std::make_unique<CGLES2IndexBufferData>(m_bindings, indexSize, byteSize, data, isStatic, groups);
    return buffer->HasBuffer() ? m_indexBuffers.Add(std::move(buffer)) : CGeneralID<1>();
}

Result COpenGLES2API::ModifyVertexBuffer(const CGeneralID<1>& id, unsigned byteSize, const void* data,
                                         unsigned byteOffset)
{
    CGLES2VertexBufferData* buffer = m_vertexBuffers.FindInstance(id);
    return buffer ? buffer->ModifyVertexBuffer(byteSize, data, byteOffset) : RESULT_FAIL;
}

Result COpenGLES2API::ModifyIndexBuffer(const CGeneralID<1>& id, unsigned, unsigned indexSize, unsigned byteSize,
                                        const void* data, std::span<const int> groups)
{
    CGLES2IndexBufferData* buffer = m_indexBuffers.FindInstance(id);
    return buffer ? buffer->ModifyIndexBuffer(indexSize, byteSize, data, groups) : RESULT_FAIL;
}

Result COpenGLES2API::CheckVertexBufferValid(const CGeneralID<1>& id) const
{
    // Valid means that the manager knows the ID; whether the buffer still has its GL object is not
    // looked at.
    return m_vertexBuffers.FindInstance(id) ? RESULT_OK : RESULT_FAIL;
}

Result COpenGLES2API::CheckIndexBufferValid(const CGeneralID<1>& id) const
{
    return m_indexBuffers.FindInstance(id) ? RESULT_OK : RESULT_FAIL;
}

// Touches no GL state: arrays enabled earlier stay so until Draw narrows them to the declaration.
Result COpenGLES2API::StartDeclaration()
{
    m_declaration = {};
    return RESULT_OK;
}

// The program must be current before this call, as its attributes decide which arrays are pointed
// at the buffer. Without `append` the declaration begins anew; with it, the buffer supplies only
// attributes that no earlier one did. Format 0 means the buffer's own format.
Result COpenGLES2API::SetVertexData(unsigned, const CGeneralID<1>& id, bool append, uint32_t format,
                                    unsigned byteOffset, unsigned spacing, uint32_t elements)
{
    const CGLES2VertexBufferData* buffer = m_vertexBuffers.FindInstance(id);
    if (!buffer)
        return RESULT_FAIL;
    if (!append)
        StartDeclaration();
    const CShaderData* program = GetCurrentShader();
    if (!Verify(program))
        return RESULT_FAIL;

    // Draws in a row mostly read one buffer in one way: then the arrays hold what they would be given again.
    const SVertexSetup setup{
        buffer,     id,      program, GetCurrentShaderID(), format != 0 ? format : buffer->GetFormat(),
        byteOffset, spacing, elements};
    // The setup holds IDs beside the pointers, since a new object can get the address of a deleted
    // one. The count of changes shows whether an array was pointed elsewhere since. An appended
    // buffer is left out because its result also depends on the calls before it.
    if (!append && m_lastSetup && *m_lastSetup == setup && m_lastSetupChanges == m_bindings.GetArrayChanges() &&
        m_bindings.IsCanvasOpen()) {
        // Draw and later appends read the declaration, so it must be as PrepareToRender left it.
        m_declaration = m_lastSetupDeclaration;
        SetVertexAttrib(program->GetMaxAttribute());
        return RESULT_OK;
    }

    const Result result = buffer->PrepareToRender(*program, setup.format, byteOffset, spacing, elements, m_declaration);
    if (!IsSucceeded(result))
        return result;
    SetVertexAttrib(program->GetMaxAttribute());
    if (!append && m_bindings.IsCanvasOpen() && CGLBindings::KeepsArrays(m_declaration.locations)) {
        m_lastSetup = setup;
        m_lastSetupChanges = m_bindings.GetArrayChanges();
        m_lastSetupDeclaration = m_declaration;
    } else {
        m_lastSetup.reset();
    }
    return result;
}

// SetVertexData enables each array up to the program's highest attribute, and this narrows them to
// those with a source. With a highest of 3, arrays 0 to 3 are on; if the declaration has locations
// 0b0101, arrays 1 and 3 go off before drawing.
Result COpenGLES2API::Draw(const CGeneralID<1>& indexBuffer, unsigned firstIndex)
{
    const CGLES2IndexBufferData* indices = m_indexBuffers.FindInstance(indexBuffer);
    if (!indices)
        return RESULT_FAIL;
    if (const Result result = indices->SetIndex(); !Verify(IsSucceeded(result)))
        return result;
    // An array that no buffer feeds still points at whatever it was last given, which may be gone.
    EnableVertexArrays(m_declaration.locations);
    return indices->DrawDefault(firstIndex);
}

void COpenGLES2API::SetVertexAttrib(int highest)
{
    // A highest of 2 gives (1 << 3) - 1 = 0b111, and -1, for no attributes, gives 0.
    if (Verify(highest >= -1 && highest < kShaderAttributeCount))
        EnableVertexArrays((1u << (highest + 1)) - 1);
}

void COpenGLES2API::EnableVertexArrays(uint32_t locations)
{
    // Only the bits that differ reach GL, lowest first. Going from 0b0111 to 0b0101 leaves 0b0010,
    // so just array 1 is disabled. The mask must match GL, so arrays have to be switched through
    // this method.
    for (uint32_t changes = locations ^ m_enabledArrays; changes != 0; changes &= changes - 1) {
        const auto location = static_cast<GLuint>(std::countr_zero(changes));
        if (locations & (1u << location))
            glEnableVertexAttribArray(location);
        else
            glDisableVertexAttribArray(location);
    }
    m_enabledArrays = locations;
}

// While a vertex buffer is bound, GL takes an array pointer as an offset into it, so drawing from
// client memory needs binding 0.
void COpenGLES2API::UnbindBuffers()
{
    m_bindings.BindVertexBuffer(0);
    m_bindings.BindIndexBuffer(0);
}

} // namespace zarn
