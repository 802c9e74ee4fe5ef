// Drawing into textures, and reading back what was drawn.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"

#include <algorithm>

namespace zarn {
namespace {

// Switches drawing to a texture, puts the earlier target back, and reads drawn pixels into memory.
// PushAttribute saves the current target on a stack, SetRenderTarget replaces it, and PopAttribute
// restores it through PopTarget. m_target carries the size of the shared depth buffer, because a
// nested target may resize that buffer and the outer one then needs it attached again. Pushes and
// pops that name a target bit must match call for call, since either bit, or both at once, stands
// for a single entry on the stack.
constexpr uint32_t kTargetBits = PUSH_RENDER_TARGET | PUSH_DEPTH_BUFFER;

void SetColorWrites(bool on)
{
    glColorMask(on, on, on, on);
}

} // namespace

Result COpenGLES2API::SetRenderTarget(const CGeneralID<1>& id, const CMatrix4* matrix, bool, const CGeneralID<1>&,
                                      int cubeFace, const CRect4*)
{
    // All the checks come before the first GL call, so a refused target leaves the current one
    // untouched.
    const CTextureData* texture = FindTexture(id);
    if (!Verify(texture)) {
        LogDebug("COpenGLES2API::SetRenderTarget - no texture data.");
        return RESULT_FAIL;
    }
    if (!Verify(texture->framebuffer != 0)) {
        LogDebug("COpenGLES2API::SetRenderTarget - no frame buffer data.");
        return RESULT_FAIL;
    }
    if (texture->IsCube() && !Verify(cubeFace >= 0 && cubeFace < kCubeFaceCount))
        return RESULT_FAIL;

    glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
    if (texture->IsCube()) {
        // The constants of the six faces follow one another, so face 2 is the positive Y side.
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(cubeFace);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, face, texture->name, 0);
    }
    const bool hasColor = texture->usage != TEX_USAGE_DEPTHSTENSIL;
    // A depth texture has no colour attachment, so colour writes are turned off for it and on
    // again for any other target.
    SetColorWrites(hasColor);
    m_target = {};
    m_target.isTexture = true;
    // The size is noted for PopTarget. It stays empty for a depth target, which brings its own
    // depth buffer and must not be given the shared one.
    if (hasColor) {
        m_target.depthSize = {texture->width, texture->height};
        m_depthBuffers.Attach(m_target.depthSize);
    }
    CheckFramebuffer("COpenGLES2API::SetRenderTarget -");

    const CRect4 whole(0, 0, texture->width, texture->height);
    // The flag drops before the call, because the viewport applied so far belonged to the previous
    // target.
    m_viewportApplied = false;
    SetViewport(whole, whole);
    return SetTextureRenderTargetMatrix(id, matrix);
}

CGeneralID<1> COpenGLES2API::ReserveTexture(TextureQuality dataQuality, unsigned width, unsigned height,
                                            TextureQuality deviceQuality, const CTextureProps& props, TexUsage usage)
{
    const CGeneralID<1> id = CGraphicAPI::ReserveTexture(dataQuality, width, height, deviceQuality, props, usage);
    const CTextureData* texture = FindTexture(id);
    const bool wantsDepth = dataQuality == QUALITY_DEPTH_STENCIL || dataQuality == QUALITY_DEPTH24_STENCIL8;
    // A depth target is its own depth buffer: the shared one would take its place, and nothing would be drawn into it.
    if (texture && wantsDepth && usage == TEX_USAGE_RENDERTARGET && texture->Is2D()) {
        // Binding the framebuffer below would otherwise redirect whatever is being drawn now.
        const CAttributeGuard target(this, PUSH_RENDER_TARGET);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
        m_depthBuffers.Attach({texture->width, texture->height});
        CheckFramebuffer("COpenGLES2API::ReserveTexture -");
    }
    return id;
}

void COpenGLES2API::PushAttribute(uint32_t bits)
{
    if ((bits & kTargetBits) && IsInitialized()) {
        // SetRenderTarget does not record the framebuffer it binds, so GL is asked for it. This
        // also covers a framebuffer bound directly, as in ReserveTexture.
        m_target.framebuffer = GetGLBinding(GL_FRAMEBUFFER_BINDING);
        m_targetStack.push_back(m_target);
    }
    CGraphicAPI::PushAttribute(bits);
}

void COpenGLES2API::PopAttribute(uint32_t bits)
{
    if ((bits & kTargetBits) && IsInitialized() && Verify(!m_targetStack.empty()))
        PopTarget();
    CGraphicAPI::PopAttribute(bits);
}

void COpenGLES2API::PopTarget()
{
    // PopAttribute has checked that the stack is not empty, without which this would be undefined.
    m_target = m_targetStack.back();
    m_targetStack.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
    // The inner target may have given the shared depth buffer another size.
    if (m_target.framebuffer != 0 && !m_target.depthSize.IsEmpty())
        m_depthBuffers.Attach(m_target.depthSize);
    CheckFramebuffer("COpenGLES2API::PopAttribute -");
    // The inner target may have been a depth texture, which leaves colour writes off.
    SetColorWrites(true);
    m_viewportApplied = false;
}

Result COpenGLES2API::GetRenderTargetBitmap(std::vector<uint8_t>& pixels, unsigned& width, unsigned& height,
                                            TextureQuality& quality, const CRect4* area)
{
    const CRect4& viewport = GetViewport();
    CRect4 rect = area ? *area : viewport;
    if (area && !rect.PlaceOn(viewport)) {
        LogDebug("COpenGLES2API::GetRenderTargetBitmap - out of screen.");
        return RESULT_FAIL;
    }
    // A negative extent becomes 0 and fails below. Cast as it is, -1 would ask for over four
    // billion pixels.
    width = static_cast<unsigned>(std::max(rect.GetWidth(), 0));
    height = static_cast<unsigned>(std::max(rect.GetHeight(), 0));
    quality = QUALITY_RGBA8;
    if (width == 0 || height == 0) {
        LogDebug("COpenGLES2API::GetRenderTargetBitmap - width or height is zero.");
        return RESULT_FAIL;
    }

    pixels.assign(GetTextureDataSize(quality, width, height), 0);
    // GL counts rows from the bottom. With a viewport that ends at 600 and an area that ends at
    // 400, reading starts 200 rows above the viewport's own first row.
    const int row = WrappingAdd(GetRowInGL(viewport), WrappingSubtract(viewport.bottom, rect.bottom));
    glReadPixels(rect.left, row, rect.GetWidth(), rect.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    CBitmapConverter converter(pixels.data(), width, height);
    // The pixels arrive with the bottom row first, and callers get the top row first. Four bytes a
    // pixel keep the rows free of padding at GL's default alignment.
    converter.PrepareBitmapFlag(CBitmapConverter::FLIP_VERTICAL);
    converter.Convert();
    return RESULT_OK;
}

} // namespace zarn
