/*
 * Cuts a rectangle into a grid of differently stretching cells and lays it out as one triangle
 * strip. Each axis is first turned into breakpoints, which pair a share of the picture with a
 * distance on the screen. The constructor then crosses the two lists band by band, and the texture
 * area turns each pair of shares into texture coordinates, so positions and coordinates grow in
 * step.
 */
#include "Main/GraphicFramework/Rendering/Components/StretchMesh.h"

#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>

namespace zarn {

namespace {

constexpr size_t kCornerValueCount = 8;

/// Where two segments meet.
struct SBreakpoint {
    float picture; ///< As a share of the picture's side.
    float screen;  ///< In pixels from the rectangle's edge.
};

// A stretchSize below 1 falls back on originalSize, so segments without a weight share the space
// in proportion to their picture size.
float WeightOf(const SStretchInfo& segment)
{
    return static_cast<float>(segment.stretchSize < 1 ? segment.originalSize : segment.stretchSize);
}

std::vector<SBreakpoint> FindBreakpoints(std::span<const SStretchInfo> segments, int32_t extent, int32_t pictureSize,
                                         bool fitSegments)
{
    const SStretchInfo whole{std::max(pictureSize, 1), 0, false};
    if (segments.empty())
        segments = {&whole, 1};

    // Fixed segments take their pixels first and the others share the rest by weight. With extent
    // 100 and segments of 10 fixed at 10, 20 free, 10 fixed at 10, 80 pixels are left, and the
    // screen values become 0, 10, 90, 100.
    float freeSpace = static_cast<float>(extent);
    float totalWeight = 0.0f;
    float totalSize = 0.0f;
    for (const SStretchInfo& segment : segments) {
        totalSize += static_cast<float>(segment.originalSize);
        if (segment.fixed)
            freeSpace -= static_cast<float>(segment.stretchSize);
        else
            totalWeight += WeightOf(segment);
    }
    // Fixed segments wider than the extent leave nothing to share, never a negative width; they
    // themselves are not shrunk.
    freeSpace = std::max(freeSpace, 0.0f);
    const float side = fitSegments ? totalSize : static_cast<float>(whole.originalSize);

    std::vector<SBreakpoint> breakpoints{{0.0f, 0.0f}};
    float picture = 0.0f;
    float screen = 0.0f;
    for (const SStretchInfo& segment : segments) {
        picture += static_cast<float>(segment.originalSize);
        screen += segment.fixed ? static_cast<float>(segment.stretchSize) : freeSpace * WeightOf(segment) / totalWeight;
        breakpoints.push_back({picture / side, screen});
    }
    return breakpoints;
}

} // namespace

STextureArea STextureArea::FromCorners(std::span<const float> texCoords)
{
    if (texCoords.empty() || !Verify(texCoords.size() == kCornerValueCount))
        return {};
    // The values come in pairs, so the left-bottom corner is at 2 and 3 and the right-top one at 4
    // and 5. The fourth corner is implied by the other three.
    const SPoint first{texCoords[0], texCoords[1]};
    return {first, {texCoords[4] - first.u, texCoords[5] - first.v}, {texCoords[2] - first.u, texCoords[3] - first.v}};
}

CStretchMesh::CStretchMesh(const CRect4& rect, std::span<const SStretchInfo> columns,
                           std::span<const SStretchInfo> rows, const STextureArea& area, tagSIZE pictureSize,
                           bool fitSegments)
    : m_rect(rect)
{
    const std::vector<SBreakpoint> xs = FindBreakpoints(columns, rect.GetWidth(), pictureSize.cx, fitSegments);
    const std::vector<SBreakpoint> ys = FindBreakpoints(rows, rect.GetHeight(), pictureSize.cy, fitSegments);

    const auto addVertex = [&](const SBreakpoint& x, const SBreakpoint& y) {
        const auto [u, v] = area.At(x.picture, y.picture);
        m_positions.emplace_back(static_cast<float>(rect.left) + x.screen, static_cast<float>(rect.top) + y.screen,
                                 0.0f);
        m_texCoords.insert(m_texCoords.end(), {u, v});
    };

    for (size_t band = 0; band + 1 < ys.size(); ++band) {
        // Two repeated vertices lead from one band to the next by triangles without area.
        if (band > 0) {
            // Being two, they keep the count even, so the next band has the same winding.
            addVertex(xs.back(), ys[band]);
            addVertex(xs.front(), ys[band]);
        }
        for (const SBreakpoint& x : xs) {
            addVertex(x, ys[band]);
            addVertex(x, ys[band + 1]);
        }
    }
}

} // namespace zarn
