// Questions about textures, and the textures that the device keeps for itself.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/TextureManager.h"

#include <iterator>
#include <utility>

namespace zarn {
namespace {

// Ten seconds, counted from the latest request for the texture.
constexpr uint32_t kScreenShotLifeMs = 10000;

// A missing manager is treated like a missing texture: a failed check, the complaint in the log,
// and null.
CTextureData* RequireTexture(CTextureManager* textures, const CGeneralID<1>& id, const char* complaint)
{
    CTextureData* texture = textures ? textures->FindInstance(id) : nullptr;
    if (!Verify(texture))
        LogDebug("%s", complaint);
    return texture;
}

} // namespace

/// A draw asks for the same few textures again and again. The record found is kept while the manager removes none;
/// an id that finds none is asked again each time.
const CTextureData* CGraphicAPI::FindTexture(const CGeneralID<1>& id) const
{
    if (!m_textureManager)
        return nullptr;
    // The count of removals is part of the key because a removal may leave the kept pointer
    // dangling.
    const SFoundTexture key{m_textureManager.get(), id, m_textureManager->GetRemovals()};
    if (m_foundTexture && m_foundTexture->IsFor(key))
        return m_foundTexture->texture;
    const CTextureData* texture = m_textureManager->FindInstance(id);
    // A miss does not overwrite what was found before, which still serves its own id.
    if (texture) {
        m_foundTexture = key;
        m_foundTexture->texture = texture;
    }
    return texture;
}

CRect4 CGraphicAPI::GetTextureSize(const CGeneralID<1>& id) const
{
    const CTextureData* texture =
        RequireTexture(GetTextureManager(), id, "There are no texture data at GetTextureSize.");
    // A texture of 256 by 128 gives (0, 0, 256, 128).
    return texture ? CRect4(0, 0, texture->width, texture->height) : CRect4();
}

// Null when the texture is missing or has no matrix. Otherwise the pointer leads into the
// texture's record and ends with it, or when the matrix is cleared.
const CMatrix4* CGraphicAPI::GetTextureRenderTargetMatrix(const CGeneralID<1>& id) const
{
    const CTextureData* texture =
        RequireTexture(GetTextureManager(), id, "There are no texture data at GetTextureRenderTargetMatrix.");
    return texture && texture->renderTargetMatrix ? &*texture->renderTargetMatrix : nullptr;
}

Result CGraphicAPI::SetTextureRenderTargetMatrix(const CGeneralID<1>& id, const CMatrix4* matrix)
{
    if (!m_textureManager)
        return RESULT_FAIL;
    CTextureData* texture =
        RequireTexture(GetTextureManager(), id, "There are no texture data at SetTextureRenderTargetMatrix.");
    if (!texture)
        return RESULT_FAIL;
    // The matrix is copied, so the caller's may go away. Null removes the stored one, after which
    // ProjectShadowMap fails its check for this texture.
    texture->renderTargetMatrix = matrix ? std::optional(*matrix) : std::nullopt;
    return RESULT_OK;
}

// The target and the reset matrices stay in place afterwards; only the depth test and the depth
// mask are put back. A caller that needs the old ones has to save them first.
Result CGraphicAPI::CopyRenderTargetTexture(const CGeneralID<1>& source, const CGeneralID<1>& target,
                                            const CGeneralID<1>& depth)
{
    const Result result = SetRenderTarget(target, nullptr, true, depth);
    if (!Verify(IsSucceeded(result)))
        return result;
    ResetMatrices();
    // Both guards need names, as an unnamed one would end before the draw.
    const CDepthTestGuard noDepthTest(this, COMPARE_ALWAYS, false);
    const CDepthMaskGuard noDepthWrites(this, false);
    DrawOnScreen(source);
    return RESULT_OK;
}

void CGraphicAPI::CreateWhiteTexture()
{
    constexpr uint8_t kWhite[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // The four bytes are one RGBA8 pixel, which fills the 1 by 1 texture. The old id is handed in
    // for reuse.
    m_whiteTexture = CreateTexture(kWhite, QUALITY_RGBA8, 1, 1, QUALITY_RGBA8, {}, m_whiteTexture, TEX_USAGE_DEFAULT);
    Verify(!m_whiteTexture.IsNull());
}

CGeneralID<1> CGraphicAPI::CreateClampedTarget(unsigned width, unsigned height, const CGeneralID<1>& reuse)
{
    return CreateTexture(nullptr, QUALITY_RGBA8, width, height, QUALITY_RGBA8, TEXTURE_CLAMP, reuse,
                         TEX_USAGE_RENDERTARGET);
}

/// For when the textures themselves are gone already.
void CGraphicAPI::ForgetTextures()
{
    m_whiteTexture = m_screenTexture = m_screenShotTexture = {};
    m_reservedTextures.clear();
    m_shadow = {};
}

void CGraphicAPI::BeginPreRender()
{
    m_screenTextureRequests = 0;
}

void CGraphicAPI::EndPreRender()
{
    // A frame in which nobody asked for the screen texture between BeginPreRender and here gives
    // it up.
    if (m_screenTextureRequests == 0)
        DeleteScreenTexture();
}

// With `wanted` false this only looks: it counts no request, creates nothing and may return a null
// id.
CGeneralID<1> CGraphicAPI::GetScreenTexID(bool wanted, bool* firstRequest)
{
    if (!wanted)
        return m_screenTexture;
    // Read before the count goes up, so the first request since BeginPreRender gets true and later
    // ones false.
    if (firstRequest)
        *firstRequest = m_screenTextureRequests == 0;
    ++m_screenTextureRequests;

    const CRect4& window = *GetWindowSize();
    // Moved to the origin, so that only a change of size makes a new texture, not a moved window.
    // A window from (100, 50) to (900, 650) gives (0, 0, 800, 600).
    const CRect4 rect(0, 0, window.GetWidth(), window.GetHeight());
    if (m_screenTexture.IsNull() || rect != m_screenTextureRect) {
        m_screenTextureRect = rect;
        m_screenTexture =
            CreateClampedTarget(static_cast<unsigned>(rect.right), static_cast<unsigned>(rect.bottom), m_screenTexture);
        Verify(!m_screenTexture.IsNull());
    }
    return m_screenTexture;
}

// The caller takes over the returned id. m_screenTextureRect is not changed, so the texture handed
// in must have the size recorded there.
CGeneralID<1> CGraphicAPI::SwapScreenTexID(const CGeneralID<1>& texture)
{
    return std::exchange(m_screenTexture, texture);
}

void CGraphicAPI::DeleteScreenTexture()
{
    DeleteTexture(m_screenTexture);
    m_screenTexture = {};
}

CGeneralID<1> CGraphicAPI::GetTextureForScreenShot(unsigned width, unsigned height)
{
    // Each request starts the lifetime again, even when the texture cannot be created.
    m_screenShotTime = CStopwatch::GetTime();
    const CGeneralID<1> texture = CreateClampedTarget(width, height, m_screenShotTexture);
    if (!Verify(!texture.IsNull())) {
        LogDebug("CGraphicAPI::GetTextureForScreenShot - can not create texture");
        // The old texture is deleted here because the assignment below overwrites its id with the
        // null one.
        DeleteTexture(m_screenShotTexture);
    }
    return m_screenShotTexture = texture;
}

void CGraphicAPI::ExpireScreenShotTexture()
{
    // A texture asked for at 5000 ms is still kept at 15000 and deleted by a call at 15001.
    if (!m_screenShotTexture.IsNull() && CStopwatch::GetTime() - m_screenShotTime > kScreenShotLifeMs)
        DeleteTexture(m_screenShotTexture);
}

CGeneralID<1> CGraphicAPI::ReserveTexture(TextureQuality dataQuality, unsigned width, unsigned height,
                                          TextureQuality deviceQuality, const CTextureProps& props, TexUsage usage)
{
    const CGeneralID<1> texture = CreateTexture(nullptr, dataQuality, width, height, deviceQuality, props, {}, usage);
    // A failed creation is not stored, so GetReservedTexture hands out no null id from the store.
    // The properties and the data quality are not part of the key.
    if (!texture.IsNull())
        m_reservedTextures.emplace(SReservedTextureData{deviceQuality, width, height, usage}, texture);
    return texture;
}

CGeneralID<1> CGraphicAPI::GetReservedTexture(TextureQuality, unsigned width, unsigned height,
                                              TextureQuality deviceQuality, const CTextureProps&, TexUsage usage)
{
    // Equal keys keep their order of insertion, so the last of the range is the newest. With A and
    // then B reserved alike, the calls return B, A and then a null id. Extracting the entry makes
    // sure that a texture is handed out once.
    const auto [oldest, end] = m_reservedTextures.equal_range({deviceQuality, width, height, usage});
    return oldest != end ? m_reservedTextures.extract(std::prev(end)).mapped() : CGeneralID<1>();
}

} // namespace zarn
