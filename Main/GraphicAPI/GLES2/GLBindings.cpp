/*
 * Skips GL calls that would set what the context already holds. Each setter runs its value through
 * Change, which always records it and lets the call be skipped only while the canvas is open and
 * the value is the same.
 */
#include "Main/GraphicAPI/GLES2/GLBindings.h"

#include <GLES2/gl2.h>

namespace zarn {

template <class T>
bool CGLBindings::Change(T& known, const T& value) const
{
    if (m_canvasOpen && known == value)
        return false;
    known = value;
    return true;
}

void CGLBindings::UseProgram(unsigned program)
{
    if (Change(m_program, program))
        glUseProgram(program);
}

void CGLBindings::BindVertexBuffer(unsigned buffer)
{
    if (Change(m_vertexBuffer, buffer))
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void CGLBindings::BindIndexBuffer(unsigned buffer)
{
    if (Change(m_indexBuffer, buffer))
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void CGLBindings::SetArraySource(unsigned location, const SArraySource& source)
{
    // The range test comes first, as higher locations have no slot to compare with.
    if (location < kSlotCount && !Change(m_arrays[location], source))
        return;
    ++m_arrayChanges;
    // glVertexAttribPointer captures whichever buffer is bound at that moment, so the bind must
    // precede it.
    BindVertexBuffer(source.buffer);
    glVertexAttribPointer(location, source.components, source.type, source.normalized, source.stride, source.first);
}

void CGLBindings::BindTexture(unsigned unit, unsigned target, unsigned texture)
{
    // glBindTexture acts on the active unit, so the unit is selected first.
    if (Change(m_activeUnit, unit))
        glActiveTexture(GL_TEXTURE0 + unit);
    if (unit >= kSlotCount || Change(m_textures[unit], {target, texture}))
        glBindTexture(target, texture);
}

} // namespace zarn
