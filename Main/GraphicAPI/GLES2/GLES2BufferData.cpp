/*
 * Stores vertices and indices in GL buffers and issues indexed draws from them. Both kinds share
 * Allocate, which leaves no buffer behind when it fails. For a draw, PrepareToRender turns a
 * vertex format into array sources for the program and marks them in a declaration that several
 * buffers can fill in turn; SetIndex binds the indices, and DrawDefault draws them. Binding goes
 * through CGLBindings, which must be told when a buffer is deleted.
 */
#include "Main/GraphicAPI/GLES2/GLES2BufferData.h"

#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/GLES2/GLBindings.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "Main/GraphicAPI/ShaderSource/ShaderAttribute.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zarn {
namespace {

/// The element that feeds each ShaderAttribute, and the type of its components.
constexpr struct {
    // The rows below are picked by ShaderAttribute value, so their order has to follow that enum.
    uint32_t elements;
    GLenum type;
} kBindings[kShaderAttributeCount] = {
    {VERTEX_POSITION, GL_FLOAT},     {VERTEX_COLOR, GL_UNSIGNED_BYTE},     {VERTEX_NORMAL, GL_FLOAT},
    {VERTEX_TEXCOORD, GL_FLOAT},     {VERTEX_TANGENT, GL_FLOAT},           {VERTEX_BONE_INDEX, GL_UNSIGNED_BYTE},
    {VERTEX_WEIGHT, GL_FLOAT},       {VERTEX_TEXCOORD_LIGHTMAP, GL_FLOAT}, {VERTEX_MORPH1, GL_FLOAT},
    {VERTEX_MORPH2, GL_FLOAT},       {VERTEX_CUSTOM1_MASK, GL_FLOAT},      {VERTEX_CUSTOM2_MASK, GL_FLOAT},
    {VERTEX_CUSTOM3_MASK, GL_FLOAT},
};

// Two bytes, matching the GL_UNSIGNED_SHORT that DrawIndices passes.
constexpr unsigned kIndexSize = sizeof(GLushort);
constexpr unsigned kMaxBufferSize = std::numeric_limits<int32_t>::max();

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* AsBufferOffset(uintptr_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Needs the index buffer bound already. The start counts indices, so 6 becomes byte offset 12.
void DrawIndices(GLenum mode, unsigned first, unsigned count)
{
    if (count != 0)
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, AsBufferOffset(first * kIndexSize));
}

} // namespace

void CGLES2BufferData::ReleaseBuffer()
{
    if (m_name != 0) {
        glDeleteBuffers(1, &m_name);
        // A new buffer given the same name would otherwise seem to be bound already, and its bind
        // would be skipped.
        m_bindings.Forget();
    }
    m_name = m_size = 0;
}

void CGLES2BufferData::Bind() const
{
    if (m_target == GL_ARRAY_BUFFER)
        m_bindings.BindVertexBuffer(m_name);
    else
        m_bindings.BindIndexBuffer(m_name);
}

Result CGLES2BufferData::Allocate(unsigned size, const void* data)
{
    // An existing name is kept and only its storage is replaced.
    if (m_name == 0)
        glGenBuffers(1, &m_name);
    // Errors left by earlier calls would otherwise be taken for a failure of this allocation.
    ClearGLErrors();
    Bind();
    glBufferData(m_target, static_cast<int32_t>(size), data, m_static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    if (!Verify(glGetError() == GL_NO_ERROR && m_name != 0)) {
        ReleaseBuffer();
        return RESULT_FAIL;
    }
    m_size = size;
    return RESULT_OK;
}

CGLES2VertexBufferData::CGLES2VertexBufferData(CGLBindings& bindings, unsigned step, unsigned size, const void* data,
                                               uint32_t format, bool isStatic)
    : CGLES2BufferData(bindings, GL_ARRAY_BUFFER, isStatic), m_format(format), m_step(step)
{
    Verify(IsSucceeded(ModifyVertexBuffer(size, data, 0)));
}

Result CGLES2VertexBufferData::ModifyVertexBuffer(unsigned size, const void* data, unsigned offset)
{
    if (!Verify(data))
        return RESULT_BAD_DATA;
    // A static buffer is filled once. The sum is taken in 64 bits because a 32-bit one could wrap
    // round and pass the limit.
    if (!Verify(!(IsStaticBuffer() && HasBuffer())) || !Verify(uint64_t{offset} + size <= kMaxBufferSize))
        return RESULT_FAIL;

    if (!HasBuffer() || GetBufferSize() < offset + size) {
        // Growing replaces the storage and loses the old contents, hence the report for a non-zero
        // offset. Writing 40 bytes at 80 into a 100-byte buffer reallocates 120 bytes and leaves
        // the first 80 undefined.
        if (Verify(offset == 0))
            return Allocate(size, data);
        if (IsFailed(Allocate(offset + size, nullptr)))
            return RESULT_FAIL;
    }
    Bind();
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
    return RESULT_OK;
}

Result CGLES2VertexBufferData::PrepareToRender(const CShaderData& program, uint32_t format, unsigned offset,
                                               unsigned spacing, uint32_t elements,
                                               SVertexDeclaration& declaration) const
{
    if (!Verify(HasBuffer()))
        return RESULT_FAIL;

    // The spacing steps over vertices: a 32-byte vertex with spacing 2 gives a stride of 64, so
    // every second one is read. Spacing 0 counts as 1.
    const auto stride = static_cast<GLsizei>(m_step * std::max(spacing, 1u));
    for (const auto& [attribute, start, components] : GetFields(format, elements)) {
        const int location = program.GetAttributeIndex(attribute);
        // An attribute that an earlier buffer has supplied is kept, so the order of the buffers
        // decides which one feeds it.
        if (location < 0 || (declaration.attributes & (1u << attribute)))
            continue;
        GetBindings().SetArraySource(static_cast<GLuint>(location),
                                     {GetName(), AsBufferOffset(offset + start), components, kBindings[attribute].type,
                                      stride, attribute == kAttributeColor});
        // The two masks number differently: one by ShaderAttribute, to spot duplicates, the other
        // by the program's own locations.
        declaration.attributes |= 1u << attribute;
        declaration.locations |= 1u << location;
    }
    return RESULT_OK;
}

std::span<const CGLES2VertexBufferData::SField> CGLES2VertexBufferData::GetFields(uint32_t format,
                                                                                  uint32_t elements) const
{
    // The fields of the last request are kept, as draws tend to repeat it. The returned span
    // points into m_fields and holds only until a call with another format or element set.
    if (format == m_fieldsFormat && elements == m_fieldsElements)
        return m_fields;
    m_fieldsFormat = format;
    m_fieldsElements = elements;
    m_fields.clear();

    const CVertexFormatHelper layout(format);
    for (int attribute = 0; attribute < kShaderAttributeCount; ++attribute) {
        const auto& binding = kBindings[attribute];
        const auto element = static_cast<VertexData>(elements & binding.elements);
        int bytes = 0;
        const unsigned start = element != 0 ? layout.GetOffset(elements, element, &bytes) : 0;
        // GL wants a component count, not a size: 12 bytes of floats give 3 components, 4 colour
        // bytes give 4. Elements of no size are left out.
        if (bytes != 0)
            m_fields.push_back({attribute, start, binding.type == GL_FLOAT ? bytes / int{sizeof(float)} : bytes});
    }
    return m_fields;
}

CGLES2IndexBufferData::CGLES2IndexBufferData(CGLBindings& bindings, unsigned indexSize, unsigned byteSize,
                                             const void* data, bool isStatic, std::span<const int> groups)
    : CGLES2BufferData(bindings, GL_ELEMENT_ARRAY_BUFFER, isStatic)
{
    Verify(IsSucceeded(ModifyIndexBuffer(indexSize, byteSize, data, groups)));
}

Result CGLES2IndexBufferData::ModifyIndexBuffer(unsigned indexSize, unsigned byteSize, const void* data,
                                                std::span<const int> groups)
{
    if (!Verify(data))
        return RESULT_BAD_DATA;
    // Indices of any other width are refused, since the draws read 16-bit ones.
    if (!Verify(indexSize == kIndexSize) || !Verify(!(IsStaticBuffer() && HasBuffer())))
        return RESULT_FAIL;
    m_groups.assign(groups.begin(), groups.end());
    return Allocate(byteSize, data);
}

Result CGLES2IndexBufferData::SetIndex() const
{
    if (!HasBuffer())
        return RESULT_FAIL;
    Bind();
    return RESULT_OK;
}

Result CGLES2IndexBufferData::DrawDefault(unsigned first) const
{
    if (!HasBuffer())
        return RESULT_FAIL;

    const unsigned total = GetBufferSize() / kIndexSize;
    if (m_groups.empty()) {
        // Cuts off an incomplete last triangle: with 10 indices the end is 9, so a start of 3
        // draws 6. The min keeps a start beyond the end from wrapping below zero; it draws
        // nothing.
        const unsigned end = total - total % 3;
        DrawIndices(GL_TRIANGLES, first, end - std::min(first, end));
    }
    unsigned position = 0;
    // Groups lie one after another, and the sign picks the mode: 5 then -6 draws a strip from
    // indices 0 to 4, then a triangle list from 5 to 10. The start argument plays no part here.
    // Widening to 64 bits lets even the lowest int be negated.
    for (const int64_t group : m_groups) {
        // Clamping to what remains keeps groups that add up to more than the buffer from reading
        // past its end.
        const auto count = static_cast<unsigned>(std::min<int64_t>(std::abs(group), total - position));
        DrawIndices(group > 0 ? GL_TRIANGLE_STRIP : GL_TRIANGLES, position, count);
        position += count;
    }
    return RESULT_OK;
}

} // namespace zarn
