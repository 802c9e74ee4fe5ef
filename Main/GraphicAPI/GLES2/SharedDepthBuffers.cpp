#include "Main/GraphicAPI/GLES2/SharedDepthBuffers.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <initializer_list>

namespace zarn {

void CSharedDepthBuffers::Attach(SSize size)
{
    constexpr SSize kCommonSize{512, 512};
    SBuffer& buffer = size == kCommonSize ? m_common : m_other;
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
    for (SBuffer* buffer : {&m_common, &m_other}) {
        if (buffer->name != 0)
            glDeleteRenderbuffers(1, &buffer->name);
        *buffer = {};
    }
}

} // namespace zarn
