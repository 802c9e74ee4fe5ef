#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

/// One segment of an image along an axis.
struct SStretchInfo {
    int32_t originalSize = 1; ///< In pixels of the image.
    int32_t stretchSize =
        0; ///< The pixels of a fixed segment; for the others a weight, for which 0 means originalSize.
    bool fixed = true;
};

/// Where a picture lies in its texture. A picture in a container may lie on its side.
struct STextureArea {
    struct SPoint {
        float u = 0.0f;
        float v = 0.0f;
    };

    /// From the corners left-top, left-bottom, right-top, right-bottom. Without any, the whole texture.
    static STextureArea FromCorners(std::span<const float> texCoords);

    /// The texture coordinates of a point of the picture, whose sides count as 1.
    SPoint At(float x, float y) const
    {
        return {origin.u + across.u * x + down.u * y, origin.v + across.v * x + down.v * y};
    }

    SPoint origin;
    SPoint across{1.0f, 0.0f};
    SPoint down{0.0f, 1.0f};
};

/// A picture cut into segments that stretch differently, as one triangle strip over a rectangle.
class CStretchMesh {
public:
    /// An axis without segments stretches evenly. With `fitSegments` the segments of an axis cover the whole picture
    /// whatever their sum; otherwise they are measured against `pictureSize`.
    CStretchMesh(const CRect4& rect, std::span<const SStretchInfo> columns, std::span<const SStretchInfo> rows,
                 const STextureArea& area, tagSIZE pictureSize, bool fitSegments);

    const CRect4& GetRect() const { return m_rect; }
    std::span<const CVector3> GetPositions() const { return m_positions; }
    std::span<const float> GetTexCoords() const { return m_texCoords; }

private:
    CRect4 m_rect;
    std::vector<CVector3> m_positions;
    std::vector<float> m_texCoords;
};

} // namespace zarn
