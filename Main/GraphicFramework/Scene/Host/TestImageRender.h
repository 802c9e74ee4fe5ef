#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"

#include <array>
#include <cstdint>
#include <variant>

namespace zarn {

class CGraphicAPI;

/// One entry of the debugging overlay: an image, a text, a quad or a triangle. A value; textures are borrowed.
class CTestImageRender {
public:
    using QuadCorners = std::array<CVector3, 4>;
    using QuadTexCoords = std::array<float, 8>;
    using TrianglePoints = std::array<CVector3, 3>;
    using TriangleColors = std::array<uint32_t, 3>;

    CTestImageRender() = default;
    /// An image and a text are drawn in screen space, a quad in the scene.
    CTestImageRender(const CRect4& rect, const CGeneralID<1>& texture);
    CTestImageRender(const STRING& text, const CRect4& rect, uint32_t color);
    CTestImageRender(const QuadCorners& corners, const CGeneralID<1>& texture, const QuadTexCoords& texCoords);
    /// `passesDepthTest` draws it over whatever is there, as the other kinds are; otherwise the device's test holds.
    /// The GL device draws no triangles of this kind.
    CTestImageRender(const TrianglePoints& points, const TriangleColors& colors, bool screenSpace,
                     bool passesDepthTest);

    /// Draws nothing in the other pass.
    void Render(CGraphicAPI* device, bool screenSpacePass) const;

private:
    struct SImage {
        CRect4 rect;
        CGeneralID<1> texture;
    };

    struct SText {
        STRING text;
        CRect4 rect;
        uint32_t color;
    };

    struct SQuad {
        QuadCorners corners;
        CGeneralID<1> texture;
        QuadTexCoords texCoords;
    };

    struct STriangle {
        TrianglePoints points;
        TriangleColors colors;
    };

    static void Draw(CGraphicAPI& device, const SImage& image);
    static void Draw(CGraphicAPI& device, const SText& text);
    static void Draw(CGraphicAPI& device, const SQuad& quad);
    static void Draw(CGraphicAPI& device, const STriangle& triangle);

    std::variant<SImage, SText, SQuad, STriangle> m_shape;
    bool m_screenSpace = false;
    bool m_passesDepthTest = true;
};

/// A line in the small font of the overlays: statistics and test texts.
void DrawOverlayText(CGraphicAPI& device, const STRING& text, const CRect4& rect, uint32_t color = 0xFF505050);

} // namespace zarn
