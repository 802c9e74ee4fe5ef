// Making, overwriting and deleting textures.

#include "Main/GraphicAPI/Device/TextureManager.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>

namespace zarn {
namespace {

/// PVRTC data is never smaller than two by two blocks.
constexpr size_t kLeastPVRTCSize = 32;

/// Binds a texture for a scope. A material may have left one of its own on the active unit.
class CTextureBinding {
public:
    // Remembers what was bound to the same kind of target, since a 2D and a cube texture can be
    // bound to one unit side by side.
    explicit CTextureBinding(const CTextureData& texture)
        : m_target(texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D),
          m_previous(GetGLBinding(texture.IsCube() ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D))
    {
        glBindTexture(m_target, texture.name);
    }

    ~CTextureBinding() { glBindTexture(m_target, m_previous); }

    void Clamp() const
    {
        glTexParameteri(m_target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(m_target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void SetFilter(GLint filter) const
    {
        // The default filter for shrinking reads mipmaps. Storage made here has one level, and GL
        // treats such a texture as incomplete until that filter is changed.
        glTexParameteri(m_target, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(m_target, GL_TEXTURE_MAG_FILTER, filter);
    }

private:
    const GLenum m_target;
    const GLuint m_previous;
};

// NewStorage defines the image and its size, while InPlace overwrites one that already has this
// size.
enum class Write { NewStorage, InPlace };

bool IsTarget(TexUsage usage)
{
    return usage == TEX_USAGE_RENDERTARGET || usage == TEX_USAGE_DEPTHSTENSIL;
}

/// Asked before the driver sees the size: some overrun their own stack on a side of billions, instead of refusing it.
bool IsPossibleSize(unsigned width, unsigned height)
{
    // Zero sides are refused as well. The larger side alone is compared, as the limit holds for
    // both.
    return width != 0 && height != 0 &&
           std::max(width, height) <= static_cast<unsigned>(GetGLInteger(GL_MAX_TEXTURE_SIZE));
}

/// Compressed data that we would upload as plain pixels is much shorter than they are.
bool CanUpload(TextureQuality dataQuality, TextureQuality deviceQuality, const CTextureProps& props)
{
    // PVRTC data is passed on as it is, so both qualities must agree. Cubes are left out because
    // their faces are written as plain RGBA.
    if (IsPVRTC(dataQuality))
        return dataQuality == deviceQuality && props.GetValue() != TEXTURE_KIND_CUBE;
    return !IsDXT(dataQuality);
}

void WritePVRTC(const CTextureData& texture, TextureQuality quality, const uint8_t* data, Write write)
{
    size_t size =
        GetTextureDataSize(quality, static_cast<unsigned>(texture.width), static_cast<unsigned>(texture.height));
    std::array<uint8_t, kLeastPVRTCSize> padded{};
    // A block of 8 bytes, say, is copied to the front of 32 and the rest stays zero. The buffer
    // lives to the end of the function because GL reads from it below. Without data, a small
    // texture is filled with zeros.
    if (size < padded.size()) {
        if (data)
            std::copy_n(data, size, padded.begin());
        data = padded.data();
        size = padded.size();
    }

    const GLenum format =
        quality == QUALITY_PVRTC2 ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
    const auto bytes = static_cast<GLsizei>(size);
    if (write == Write::InPlace)
        glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, format, bytes, data);
    else
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, texture.width, texture.height, 0, bytes, data);
}

void WriteRGBA(const CTextureData& texture, GLenum image, const uint8_t* pixels, Write write)
{
    // The image is either the 2D target or one face of a cube. Null pixels with new storage
    // reserve the memory and leave its contents undefined.
    if (write == Write::InPlace)
        glTexSubImage2D(image, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(image, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void WriteCube(const CTextureData& texture, const uint8_t* pixels, Write write)
{
    const size_t faceSize =
        GetTextureDataSize(QUALITY_RGBA8, static_cast<unsigned>(texture.width), static_cast<unsigned>(texture.height));
    // The faces lie one after another in the data: at 64 by 64 pixels a face takes 16384 bytes, so
    // face 2 starts at 32768. A null pointer is passed on as null for every face, never with an
    // offset added.
    for (GLenum face = 0; face < kCubeFaceCount; ++face)
        WriteRGBA(texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, pixels ? pixels + face * faceSize : nullptr, write);
}

/// False when GL refuses the data. A texture of a kind that we do not know stays empty.
bool WritePixels(const CTextureData& texture, TextureQuality quality, const uint8_t* pixels, Write write)
{
    if (!texture.Is2D() && !texture.IsCube())
        return true;

    const CTextureBinding binding(texture);
    // Errors left by earlier calls would otherwise be blamed on this write and make it look
    // refused.
    ClearGLErrors();
    if (texture.IsCube()) {
        WriteCube(texture, pixels, write);
    } else if (IsPVRTC(quality)) {
        WritePVRTC(texture, quality, pixels, write);
    } else if (texture.usage == TEX_USAGE_DEPTHSTENSIL && write == Write::NewStorage) {
        // Depth storage is made empty, whatever pixels were passed, because drawing fills it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, texture.width, texture.height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    } else {
        WriteRGBA(texture, GL_TEXTURE_2D, pixels, write);
    }
    const bool accepted = glGetError() == GL_NO_ERROR;
    ClearGLErrors();
    return accepted;
}

/// The faces of a cube map are attached one at a time, when they become the target.
void MakeFramebuffer(CTextureData& texture)
{
    const bool color = texture.usage == TEX_USAGE_RENDERTARGET;
    // A depth target that is a cube gets no framebuffer, and SetRenderTarget refuses textures
    // without one.
    if (!texture.Is2D() && !(texture.IsCube() && color))
        return;

    const CTextureBinding binding(texture);
    binding.Clamp();
    binding.SetFilter(texture.IsCube() ? GL_LINEAR : GL_NEAREST);
    glGenFramebuffers(1, &texture.framebuffer);
    if (texture.IsCube())
        return;

    // The framebuffer has no scoped binding as the texture does, so it is put back by hand at the
    // end. A target can thus be made while another is being drawn into.
    const GLuint previous = GetGLBinding(GL_FRAMEBUFFER_BINDING);
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, color ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           texture.name, 0);
    Verify(glGetError() == GL_NO_ERROR);
    CheckFramebuffer(color ? "COpenGLES2API::CreateTexture - [TEX_USAGE_RENDERTARGET]"
                           : "COpenGLES2API::CreateTexture - [TEX_USAGE_DEPTHSTENSIL]");
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

bool CanStandFor(const CTextureData& old, const CTextureData& wanted)
{
    // An ordinary texture may take over an old target of the same size and properties. A wanted
    // target needs the same usage, since its framebuffer has either a colour or a depth
    // attachment.
    return old.width == wanted.width && old.height == wanted.height &&
           old.props.GetValue() == wanted.props.GetValue() && (!IsTarget(wanted.usage) || old.usage == wanted.usage);
}

} // namespace

CGeneralID<1> COpenGLES2API::CreateTexture(const uint8_t* pixels, TextureQuality dataQuality, unsigned width,
                                           unsigned height, TextureQuality deviceQuality, const CTextureProps& props,
                                           const CGeneralID<1>& reuse, TexUsage usage)
{
    // Missing pixels are accepted for anything but default usage. The size is checked before the
    // data, so no storage is asked for with a side that GL cannot hold.
    if (!Verify(GetTextureManager()) || !Verify(IsPossibleSize(width, height)) ||
        !Verify(pixels ? CanUpload(dataQuality, deviceQuality, props) : usage != TEX_USAGE_DEFAULT))
        return {};

    auto texture = std::make_unique<CTextureData>();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    texture->props = props;
    texture->usage = usage;

    if (const CTextureData* old = FindTexture(reuse); old && CanStandFor(*old, *texture)) {
        // A target will be drawn over anyway, and without pixels there is nothing to write, so the
        // old texture is handed back as it is.
        const bool keepsContents = IsTarget(usage) || !pixels;
        return keepsContents || Verify(WritePixels(*old, deviceQuality, pixels, Write::InPlace)) ? reuse
                                                                                                 : CGeneralID<1>();
    }
    // DeleteTexture clears the id it is given, so it gets a copy. The new texture has an id of its
    // own, and the caller must go on with the returned one.
    CGeneralID<1> replaced = reuse;
    DeleteTexture(replaced);

    glGenTextures(1, &texture->name);
    if (!Verify(texture->name != 0 && WritePixels(*texture, deviceQuality, pixels, Write::NewStorage))) {
        // The record is freed by its pointer, but the GL name has to be deleted by hand. GL
        // ignores a name of zero.
        glDeleteTextures(1, &texture->name);
        return {};
    }
    // OpenGL ES 2.0 repeats only textures whose sides are powers of two.
    if (width != ConvertToAlignedSize(width, GetMaxTextureSize()) ||
        height != ConvertToAlignedSize(height, GetMaxTextureSize())) {
        texture->props.SetFlag(TEXTURE_CLAMP);
        // The temporary binds the texture, clamps it and restores the previous binding, all by the
        // end of this statement.
        CTextureBinding(*texture).Clamp();
    }
    // This has to follow the write, because a framebuffer is complete only when its attachment has
    // storage.
    if (IsTarget(usage))
        MakeFramebuffer(*texture);
    // A cube counts all six faces: 64 by 64 pixels of RGBA make 98304 bytes instead of 16384.
    texture->byteSize = GetTextureDataSize(deviceQuality, width, height) * (texture->IsCube() ? kCubeFaceCount : 1);
    // From here on the texture manager owns the record.
    return GetTextureManager()->NewID(texture.release());
}

Result COpenGLES2API::DeleteTexture(CGeneralID<1>& id)
{
    if (id.IsNull())
        return RESULT_OK;
    if (!GetTextureManager())
        return RESULT_FAIL;
    if (CTextureData* texture = GetTextureManager()->FindInstance(id)) {
        glDeleteTextures(1, &texture->name);
        // GL unbinds a deleted texture and may give its name to the next one, so remembered
        // bindings would no longer be true.
        m_bindings.Forget();
        if (texture->framebuffer != 0)
            glDeleteFramebuffers(1, &texture->framebuffer);
        Verify(GetTextureManager()->DeleteID(texture));
        // The id is cleared only when a texture was found. An unknown id is left as it was and
        // still counts as success.
        id = {};
    }
    return RESULT_OK;
}

} // namespace zarn
