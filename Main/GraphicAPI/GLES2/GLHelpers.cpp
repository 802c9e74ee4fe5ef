/*
 * Asks GL for the status of the bound framebuffer and, unless it is complete, logs it in hex with
 * the caller's name.
 */
#include "Main/GraphicAPI/GLES2/GLHelpers.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

namespace zarn {

void CheckFramebuffer(const char* caller)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (!Verify(status == GL_FRAMEBUFFER_COMPLETE))
        LogDebug("%s Failed to make complete framebuffer object %x", caller, status);
}

} // namespace zarn
