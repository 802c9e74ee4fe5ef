/*
 * Draws the component into its owner's view rectangle. RenderBody tries the redirected frame
 * first; if none is set or it fails, the text is measured when its layout is out of date, then the
 * images or a plain rectangle are drawn, and the text over them. Measuring comes first because it
 * may resize the view rectangle in which the rest is placed. A nine-part frame uses the same
 * RenderImage as a single picture, but cuts each part to its place. The stretch mesh and the
 * measured text size are kept between draws.
 */
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Text/TextManager.h"
#include "Main/GraphicFramework/Rendering/Components/Render2DImage.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

/// From this many changes on, a text is taken to go on changing.
constexpr unsigned kChangesOfDynamicText = 3;
constexpr float kFrameAlphaReference = 0.01f;

// The values are image slots, row by row, so part % 3 is the column and part / 3 the row: RIGHT is
// 5, column 2 of row 1.
enum FramePart { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

/// Cuts a rectangle down to a part of the frame: the outer ones keep the picture's size, and lie at their edge.
void PlacePart(int part, tagSIZE size, CRect4& rect)
{
    constexpr int kPartsInRow = 3;
    // The middle place keeps both edges. From 0 to 100 with a length of 10, the first place gives
    // 0 to 10 and the last 90 to 100.
    const auto cut = [](int place, int32_t length, int32_t& start, int32_t& end) {
        if (place == 0)
            end = WrappingAdd(start, length);
        else if (place == kPartsInRow - 1)
            start = WrappingSubtract(end, length);
    };
    cut(part % kPartsInRow, size.cx, rect.left, rect.right);
    cut(part / kPartsInRow, size.cy, rect.top, rect.bottom);
}

/// The pixels of the file, which may have been rescaled on their way to the device, or those of a container's entry.
tagSIZE GetPictureSize(const CImage& image, std::span<const float> texCoords)
{
    if (texCoords.empty())
        return {image.GetSourceWidth(), image.GetSourceHeight()};
    // The side's length in pixels, even if the entry is turned within its container: (0, 0.25) in
    // an image 512 high gives 128. It is at least 1, because TileTexCoords divides by it.
    const auto pixelsAlong = [&](STextureArea::SPoint side) {
        const float pixels = std::hypot(side.u * image.GetWidth(), side.v * image.GetHeight());
        return std::max(TruncateToInt(std::round(pixels)), 1);
    };
    const STextureArea area = STextureArea::FromCorners(texCoords);
    return {pixelsAlong(area.across), pixelsAlong(area.down)};
}

/// The corners and the centre of a rectangle over which a picture repeats at its own size.
std::array<float, 10> TileTexCoords(const CRect4& rect, const STextureArea& area, tagSIZE pictureSize)
{
    // The number of repeats, which need not be whole: a width of 200 and a picture of 64 give
    // 3.125.
    const float x = static_cast<float>(rect.GetWidth()) / static_cast<float>(pictureSize.cx);
    const float y = static_cast<float>(rect.GetHeight()) / static_cast<float>(pictureSize.cy);
    const STextureArea::SPoint points[] = {area.At(0.0f, 0.0f), area.At(0.0f, y), area.At(x, 0.0f), area.At(x, y),
                                           area.At(x / 2.0f, y / 2.0f)};
    std::array<float, 10> texCoords;
    for (size_t i = 0; i < std::size(points); ++i) {
        texCoords[2 * i] = points[i].u;
        texCoords[2 * i + 1] = points[i].v;
    }
    return texCoords;
}

// The end wins if both are set, and its offset is one less than the spare room. A space of 100 and
// a length of 30 give 0 at the start, 35 centred and 69 at the end.
int32_t AlignmentOffset(int32_t space, int32_t length, bool atStart, bool atEnd)
{
    const int32_t spare = WrappingSubtract(space, length);
    return atEnd ? WrappingSubtract(spare, 1) : atStart ? 0 : spare / 2;
}

} // namespace

Result CRender2D::RenderBody(CWindowManagerBase* manager, bool /*partlyVisible*/)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device && GetOwner()))
        return RESULT_FAIL;
    const CDepthMaskGuard depthMask(m_writeDepth ? nullptr : device, false);
    const CResetFaceCullingGuard faceCulling(device, true);
    // Cleared before redirection is tried, so that no texture of an earlier draw is left when it
    // fails.
    m_redirectTexture = {};

    CBoundingInterface* bounding = BoundingOf(GetOwner());
    if (!bounding)
        return RESULT_NOT_HANDLED;
    if (const Result redirected = RenderRedirection(*manager, bounding->GetViewRect()); IsSucceeded(redirected))
        return redirected;

    const bool showsText = m_text.shown && !m_text.text.empty();
    if (showsText && m_text.needsLayout)
        LayOutText(*device, *bounding);
    // Read only now, since LayOutText may just have changed it.
    const CRect4 view = bounding->GetViewRect();
    const Result result = RenderImages(*device, view);
    if (showsText)
        RenderText(*device, view);
    return result;
}

void CRender2D::DrawRectangle(CGraphicAPI& device, const CRect4& rect, const CGeneralID<1>& texture,
                              std::span<const float> texCoords) const
{
    const auto count = static_cast<int>(std::max(m_vertexColors.size(), kCornerCount));
    device.DrawRectangle(rect, m_rectangleColor, m_filled, 0, texture, texCoords, m_vertexColors, count);
}

Result CRender2D::RenderRedirection(CWindowManagerBase& manager, const CRect4& rect)
{
    CMainManager* objects = m_redirectFrame.IsNull() ? nullptr : GetOwner()->GetMainManager();
    if (!objects)
        return RESULT_NOT_HANDLED;
    CTemplateMessageData2<CWindowManagerBase*, CGeneralID<1>> request(&manager, {});
    const Result result = objects->SendMessage(GetOwner()->GetID(), m_redirectFrame, MSG_REDIRECTION_RENDER, &request);
    if (IsSucceeded(result)) {
        m_redirectTexture = request.second;
        DrawRectangle(*manager.GetGraphicAPI(), rect, m_redirectTexture);
    }
    return result;
}

// The text

void CRender2D::LayOutText(CGraphicAPI& device, CBoundingInterface& bounding)
{
    CTextManager* texts = device.GetTextManager();
    if (!Verify(texts))
        return;
    CRect4 view = bounding.GetViewRect();
    const int32_t margins = WrappingAdd(m_text.margin, m_text.margin);
    // A width of 0 asks for no wrapping. Otherwise both margins come off: a view 200 wide with a
    // margin of 10 wraps at 180.
    const int32_t wrapWidth = m_text.alignment & TEXT_FIT_SIZE ? 0 : WrappingSubtract(view.GetWidth(), margins);
    m_text.measured =
        texts->GetTextSizeDetail(m_text.text, m_text.face, m_text.size, m_text.style, wrapWidth, m_text.lineSpacing);
    // Without a text manager this is not reached, so the flag stays set and the next draw tries
    // again.
    m_text.needsLayout = false;
    if (!(m_text.alignment & (TEXT_FIT_SIZE | TEXT_FIT_HEIGHT)))
        return;

    const bool keepsWidth = m_text.alignment & TEXT_FIT_HEIGHT;
    view.Set(keepsWidth ? view.GetWidth() : WrappingAdd(m_text.measured.cx, margins),
             WrappingAdd(m_text.measured.cy, margins));
    bounding.SetViewRect(view);
}

void CRender2D::RenderText(CGraphicAPI& device, const CRect4& view)
{
    const int32_t inward = WrappingSubtract(0, m_text.margin);
    CRect4 rect = view.Enlarge(inward, inward);
    // The size comes from the layout or from the previous draw, whose result is stored below.
    // Without a size the rectangle is not moved.
    if (const auto [width, height] = m_text.measured; width > 0 && height > 0) {
        const int32_t alignment = m_text.alignment;
        rect.Move(AlignmentOffset(rect.GetWidth(), width, alignment & TEXT_ALIGN_LEFT, alignment & TEXT_ALIGN_RIGHT),
                  AlignmentOffset(rect.GetHeight(), height, alignment & TEXT_ALIGN_TOP, alignment & TEXT_ALIGN_BOTTOM));
    }
    // Counts 0 to 2 leave the text static; from the third change on it is drawn as dynamic.
    const uint32_t format =
        m_text.changeCount < kChangesOfDynamicText ? uint32_t{TEXT_WORD_WRAP} : TEXT_WORD_WRAP | TEXT_DYNAMIC;
    m_text.measured =
        device.DrawText(m_text.text, rect, m_text.face, m_text.size, m_text.color, m_text.glowRadius.value_or(0),
                        m_text.style, format, kTransparentTextBackground, m_text.lineSpacing);
}

// The images

Result CRender2D::RenderImages(CGraphicAPI& device, const CRect4& view)
{
    // Without images or without a manager, only the plain rectangle is left, and a fully
    // transparent one is not drawn at all.
    CResourceManager* resources = FindResourceManager(GetContext());
    if (GetImageCount() == 0 || !Verify(resources)) {
        if (AlphaOf(m_rectangleColor) != 0)
            DrawRectangle(device, view);
        return RESULT_OK;
    }
    if (m_nineParts)
        return RenderNineParts(device, *resources, view);
    CRect4 rect = view;
    return RenderImage(device, *resources, 0, rect, false);
}

Result CRender2D::RenderNineParts(CGraphicAPI& device, CResourceManager& resources, const CRect4& view)
{
    // The top-left part decides blending and alpha test for the whole frame; if it is absent,
    // default properties do.
    const CTextureProps props = m_images[TOP_LEFT] ? m_images[TOP_LEFT]->proxy.GetImageProp().props : CTextureProps();
    const CBlendGuard blending(&device, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, props & TEXTURE_ALPHA);
    const CAlphaTestGuard alphaTest(&device, COMPARE_GREATER_EQUAL, kFrameAlphaReference, props & TEXTURE_PADDED);

    Result result = RESULT_OK;
    // Answers the part's rectangle. One that is not there takes no room.
    const auto draw = [&](FramePart part, CRect4 rect) {
        // With no size, an outer part shrinks to nothing at its edge, and RenderImage widens it
        // again from there once the picture's size is known. A missing part thus leaves its room
        // to its neighbours.
        PlacePart(part, {}, rect);
        if (const Result answer = RenderImage(device, resources, part, rect, true); answer != RESULT_OK)
            result = answer;
        return rect;
    };
    const auto drawRow = [&](FramePart first, FramePart between, FramePart last, const CRect4& row) {
        // The outer parts go first, because the one between them fills the room up to their inner
        // edges.
        const CRect4 left = draw(first, row);
        const CRect4 right = draw(last, row);
        draw(between, {left.right, row.top, right.left, row.bottom});
        return left;
    };

    const CRect4 topLeft = drawRow(TOP_LEFT, TOP, TOP_RIGHT, view);
    const CRect4 bottomLeft = drawRow(BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, view);
    // The left corners alone set the height of this row: in a view from 0 to 100, corners 10 and
    // 20 high leave 10 to 80.
    drawRow(LEFT, CENTER, RIGHT, {view.left, topLeft.bottom, view.right, bottomLeft.top});
    return result;
}

Result CRender2D::RenderImage(CGraphicAPI& device, CResourceManager& resources, int slot, CRect4& rect, bool place)
{
    SImage* held = m_images[static_cast<size_t>(slot)].get();
    const CImage* image = held ? held->proxy.GetImage(&resources) : nullptr;
    if (!image)
        return RESULT_OK;

    const CGeneralID<1> texture = image->GetTextureID();
    std::span<const float> texCoords = held->proxy.GetTexCoord();
    std::array<float, 10> tiles;
    // The mesh fits one rectangle only. Its segments are kept, so that CreateStretchData can build
    // it anew below.
    if (m_stretchMesh && m_stretchMesh->GetRect() != rect)
        ResetStretch(false);

    // Until the picture's size is known, no part can be placed and nothing tiled; TileTexCoords
    // would divide by a size of 0.
    if (image->IsOnDevice() && image->GetSourceWidth() != 0 && image->GetSourceHeight() != 0) {
        const tagSIZE size = GetPictureSize(*image, texCoords);
        if (place)
            PlacePart(slot, size, rect);
        else
            CreateStretchData(rect, texCoords, size);
        if (m_tiled) {
            tiles = TileTexCoords(rect, STextureArea::FromCorners(texCoords), size);
            texCoords = tiles;
        }
    }

    // The mesh brings its own positions and texture coordinates, so neither vertex colours nor
    // tiling apply to it.
    if (m_stretchMesh && !texture.IsNull()) {
        const std::span<const CVector3> positions = m_stretchMesh->GetPositions();
        device.DrawRectangle(rect, m_rectangleColor, m_filled, 0, texture, m_stretchMesh->GetTexCoords(), {},
                             static_cast<int>(positions.size()), positions);
    } else {
        DrawRectangle(device, rect, texture, texCoords);
    }
    return texture.IsNull() ? RESULT_NOT_ON_DEVICE : RESULT_OK;
}

// An existing mesh is kept, so RenderImage must drop an outdated one before it calls this.
void CRender2D::CreateStretchData(const CRect4& view, std::span<const float> texCoords, tagSIZE pictureSize)
{
    if (m_stretchMesh || (m_widthStretch.empty() && m_heightStretch.empty()))
        return;
    m_stretchMesh.emplace(view, m_widthStretch, m_heightStretch, STextureArea::FromCorners(texCoords), pictureSize,
                          !texCoords.empty());
}

} // namespace zarn
