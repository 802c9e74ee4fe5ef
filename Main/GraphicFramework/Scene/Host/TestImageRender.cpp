/*
 * Draws one overlay entry, whose kind is settled by the constructor that built it and held in a
 * variant. The constructor also fixes the pass the entry belongs to and whether it ignores the
 * depth test. Render compares that pass with the one being drawn, sets the depth state and then
 * hands the shape to the Draw overload for its type.
 */
#include "Main/GraphicFramework/Scene/Host/TestImageRender.h"

#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Text/TextData.h"

namespace zarn {

namespace {

constexpr uint32_t kUntinted = 0xFFFFFFFF;

} // namespace

CTestImageRender::CTestImageRender(const CRect4& rect, const CGeneralID<1>& texture)
    : m_shape(SImage{rect, texture}), m_screenSpace(true)
{}

CTestImageRender::CTestImageRender(const STRING& text, const CRect4& rect, uint32_t color)
    : m_shape(SText{text, rect, color}), m_screenSpace(true)
{}

// Leaves m_screenSpace at its default of false, which puts the quad in the scene pass.
CTestImageRender::CTestImageRender(const QuadCorners& corners, const CGeneralID<1>& texture,
                                   const QuadTexCoords& texCoords)
    : m_shape(SQuad{corners, texture, texCoords})
{}

CTestImageRender::CTestImageRender(const TrianglePoints& points, const TriangleColors& colors, bool screenSpace,
                                   bool passesDepthTest)
    : m_shape(STriangle{points, colors}), m_screenSpace(screenSpace), m_passesDepthTest(passesDepthTest)
{}

void CTestImageRender::Render(CGraphicAPI* device, bool screenSpacePass) const
{
    if (!Verify(device) || m_screenSpace != screenSpacePass)
        return;
    // Needs a name so that it lives until the shape is drawn; an unnamed temporary would end with
    // this statement. When m_passesDepthTest is false, the device's own test stays in force.
    const CDepthTestGuard noDepthTest(device, COMPARE_ALWAYS, false, m_passesDepthTest);
    // Picks the overload at compile time for each alternative, so a new shape type will not build
    // until it has its own Draw.
    std::visit([device](const auto& shape) { Draw(*device, shape); }, m_shape);
}

void CTestImageRender::Draw(CGraphicAPI& device, const SImage& image)
{
    // An entry may be registered with the null id; it then keeps its name but draws nothing.
    if (!image.texture.IsNull())
        device.DrawRectangle(image.rect, kUntinted, true, 0, image.texture);
}

void CTestImageRender::Draw(CGraphicAPI& device, const SText& text)
{
    if (!text.text.empty())
        DrawOverlayText(device, text.text, text.rect, text.color);
}

void CTestImageRender::Draw(CGraphicAPI& device, const SQuad& quad)
{
    if (!quad.texture.IsNull())
        device.DrawRectangle3D(quad.corners, kUntinted, true, quad.texture, quad.texCoords);
}

void CTestImageRender::Draw(CGraphicAPI& device, const STriangle& triangle)
{
    const auto& [points, colors] = triangle;
    device.DrawTriangle(points[0], points[1], points[2], colors[0], colors[1], colors[2]);
}

void DrawOverlayText(CGraphicAPI& device, const STRING& text, const CRect4& rect, uint32_t color)
{
    constexpr int kFontSize = 10;
    constexpr unsigned kFormat = 2;
    device.DrawText(text, rect, "sans", kFontSize, color, 0, 0, kFormat, kTransparentTextBackground, 0);
}

} // namespace zarn
