/*
 * Lends depth-and-stencil storage to whichever framebuffer is bound. Take looks for a buffer of
 * the wanted size or else the least recently used one, and Attach stamps it with a rising count,
 * gives it a name and storage where needed, and attaches it as depth and as stencil.
 */
#include "Main/GraphicAPI/GLES2/SharedDepthBuffers.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace zarn {

CSharedDepthBuffers::SBuffer& CSharedDepthBuffers::Take(SSize size)
{
    SBuffer* oldest = &m_buffers.front();
    for (SBuffer& buffer : m_buffers) {
        if (buffer.size == size)
            return buffer;
        // Unused entries still have 0 here while real uses count from 1, so they go first.
        if (buffer.lastUse < oldest->lastUse)
            oldest = &buffer;
    }
    return *oldest;
}

void CSharedDepthBuffers::Attach(SSize size)
{
    SBuffer& buffer = Take(size);
    buffer.lastUse = ++m_uses;
    if (buffer.name == 0)
        glGenRenderbuffers(1, &buffer.name);
    if (buffer.size != size) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.name);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, size.width, size.height);
        buffer.size = size;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.name);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.name);
}

void CSharedDepthBuffers::Release()
{
    for (SBuffer& buffer : m_buffers) {
        if (buffer.name != 0)
            glDeleteRenderbuffers(1, &buffer.name);
        buffer = {};
    }
    m_uses = 0;
}

} // namespace zarn
