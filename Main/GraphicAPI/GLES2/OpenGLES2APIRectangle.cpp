// Screen rectangles, of which the whole GUI is made. Nothing here allocates.

#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/GLES2/ClientArrays.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/ShaderSource/RectangleShader.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

// Draws a screen rectangle as an outline, a textured mesh, a fan round the centre, a glow of
// shifted copies or a plain strip. DrawRectangle builds its points once, the corners and the
// centre in the order of this enum, and settles their colours and the blending. It then prepares a
// shader and, with a texture, fills in the texture coordinates. The drawing helpers copy the
// points in the order that a primitive wants, from the tables of corners below. The program must
// be ready before CClientArrays is made from it, and the vertices must stay alive until their draw
// call.
enum Corner : uint8_t { kLeftTop, kLeftBottom, kRightTop, kRightBottom, kCenter };
constexpr size_t kCornerCount = 4;
constexpr size_t kPointCount = 5;

constexpr Corner kOutline[] = {kLeftTop, kLeftBottom, kRightBottom, kRightTop, kLeftTop};
constexpr Corner kStrip[] = {kLeftTop, kLeftBottom, kRightTop, kRightBottom};
constexpr Corner kFan[] = {kCenter, kLeftTop, kLeftBottom, kRightBottom, kRightTop, kLeftTop};
// Both triangles wind the same way, so the second starts from the far corner instead of repeating
// the strip's order.
constexpr Corner kTriangles[] = {kLeftTop, kLeftBottom, kRightTop, kRightBottom, kRightTop, kLeftBottom};

constexpr float kDefaultTexCoords[] = {0, 0, 0, 1, 1, 0, 1, 1, 0.5f, 0.5f};
constexpr ColorBytes kOpaqueWhite{0xFF, 0xFF, 0xFF, 0xFF};
constexpr unsigned kMaxGlowRadius = 255;
// With six vertices a copy, a batch holds 144 vertices on the stack.
constexpr size_t kGlowCopiesPerDraw = 24;

struct SVertex {
    CVector3 position;
    ColorBytes color;
    CIsotope<float, 2> texCoord;
};

/// Indexed by Corner.
using Points = std::array<SVertex, kPointCount>;

uint8_t ToByte(float channel)
{
    // Adding a half before truncating rounds to the nearest: 0.5 gives 128. The clamp comes before
    // the cast, because a channel above 1 would otherwise wrap round to a dark value.
    return static_cast<uint8_t>(std::clamp(TruncateToInt(channel * 255.0f + 0.5f), 0, 255));
}

ColorBytes ToBytes(const CVector4& color)
{
    return {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
}

bool IsTranslucent(const SVertex& vertex)
{
    return vertex.color[3] != 0xFF;
}

void Premultiply(ColorBytes& color)
{
    // The loop stops short of alpha, which the blending still needs as it was. The 127 makes the
    // division round: 200 at alpha 128 is 25600, and 25727 / 255 gives 100.
    for (size_t channel = 0; channel < 3; ++channel)
        color[channel] = static_cast<uint8_t>((color[channel] * color[3] + 127) / 255);
}

Points PlacePoints(const CRect4& rect, const ColorBytes& color)
{
    const CIsotope<int, 2> center = rect.GetCenter();
    return {{
        {CPoint2(rect.left, rect.top), color, {}},
        {CPoint2(rect.left, rect.bottom), color, {}},
        {CPoint2(rect.right, rect.top), color, {}},
        {CPoint2(rect.right, rect.bottom), color, {}},
        {CPoint2(center.x, center.y), color, {}},
    }};
}

/// `pairs` has those of the corners at least.
void SetTexCoords(Points& points, std::span<const float> pairs)
{
    CIsotope<float, 2> sum;
    for (size_t i = 0; i < kCornerCount; ++i) {
        points[i].texCoord = {pairs[2 * i], pairs[2 * i + 1]};
        sum = sum + points[i].texCoord;
    }
    // Ten numbers bring a pair for the centre. With eight or nine the centre gets the mean of the
    // corners, which for a whole texture is (0.5, 0.5).
    const bool hasCenter = pairs.size() >= 2 * kPointCount;
    points[kCenter].texCoord =
        hasCenter ? CIsotope<float, 2>(pairs[2 * kCenter], pairs[2 * kCenter + 1]) : sum / float{kCornerCount};
}

void PointAt(CClientArrays& arrays, const SVertex* vertices)
{
    // The three attributes are interleaved, so they share the stride of a whole vertex. The
    // addresses point into the caller's array, which is read when it draws.
    arrays.SetVectors(kAttributePosition, &vertices->position, sizeof(SVertex));
    arrays.SetColors(&vertices->color, sizeof(SVertex));
    arrays.SetTexCoords(vertices->texCoord.Data(), sizeof(SVertex));
}

template <size_t Count>
void DrawPoints(CClientArrays& arrays, GLenum mode, const Points& points, const Corner (&order)[Count])
{
    SVertex vertices[Count];
    for (size_t i = 0; i < Count; ++i)
        vertices[i] = points[order[i]];
    PointAt(arrays, vertices);
    arrays.Draw(mode, 0, Count);
}

/// Draws the rectangle at every offset up to the radius, but not in its own place.
void DrawGlow(CClientArrays& arrays, const Points& points, unsigned glowRadius)
{
    // The radius must be signed before it is negated below, or the loops would start at a huge
    // unsigned number. A radius of 1 makes 8 copies, and a radius of 2 makes 24, exactly one
    // batch.
    const auto radius = static_cast<int>(Verify(glowRadius <= kMaxGlowRadius) ? glowRadius : kMaxGlowRadius);
    std::array<SVertex, kGlowCopiesPerDraw * std::size(kTriangles)> batch;
    // The arrays are pointed at the batch once, before it is filled. Each draw then reads what the
    // batch holds at that moment.
    PointAt(arrays, batch.data());

    size_t used = 0;
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            // The batch is a whole number of copies long, so one check before a copy is enough.
            // The exchange hands over the count and empties the batch in one step.
            if (used == batch.size())
                arrays.Draw(GL_TRIANGLES, 0, std::exchange(used, 0));
            for (const Corner corner : kTriangles) {
                batch[used] = points[corner];
                batch[used++].position += CPoint2(dx, dy);
            }
        }
    }
    // A flush is followed at once by another copy, so for any radius above zero something is left
    // to draw here.
    arrays.Draw(GL_TRIANGLES, 0, used);
}

void DrawMesh(CClientArrays& arrays, size_t count, std::span<const CVector3> positions,
              std::span<const float> texCoords, const CVector4& color)
{
    // Halving the number of texture coordinates, instead of doubling the count, cannot overflow.
    if (!Verify(positions.size() >= count && texCoords.size() / 2 >= count))
        return;
    arrays.SetVectors(kAttributePosition, positions.data());
    arrays.SetTexCoords(texCoords.data());
    arrays.SetColor(color);
    arrays.Draw(GL_TRIANGLE_STRIP, 0, count);
}

} // namespace

void COpenGLES2API::DrawRectangle(const CRect4& rect, uint32_t color, bool filled, unsigned glowRadius,
                                  const CGeneralID<1>& textureID, std::span<const float> texCoords,
                                  std::span<const uint32_t> colors, int signedCount, std::span<const CVector3> mesh)
{
    // A negative count becomes 0 before the cast, which would otherwise make it enormous. A count
    // of 4 means the corners, 5 adds the centre, and with a mesh it is the number of its vertices.
    const auto count = static_cast<size_t>(std::max(signedCount, 0));
    const bool textured = filled && !textureID.IsNull();
    const CTextureData* texture = textured ? FindTexture(textureID) : nullptr;
    if (!CanDraw() || !Verify(texture || !textured))
        return;
    Verify(!mesh.empty() || count == kCornerCount || count == kPointCount);

    // Colours belong to points. Six colours with a count of 4 are cut to four, and a count outside
    // 1 to 5 drops them all in favour of the plain colour.
    const bool countsPoints = count >= 1 && count <= kPointCount;
    colors = colors.first(countsPoints ? std::min(count, colors.size()) : 0);
    const ColorBytes plainColor = ToBytes(ApplyGlobalColor(color));
    Points points = PlacePoints(rect, plainColor);
    for (size_t i = 0; i < colors.size(); ++i)
        points[i].color = ToBytes(ApplyGlobalColor(colors[i]));

    const bool textureAlpha = texture && (texture->props.GetWord() & (TEXTURE_ALPHA | TEXTURE_PADDED));
    // The centre is looked at only when the fan will draw it. Otherwise its plain colour could
    // switch blending on for corners that are all opaque.
    const auto shown = std::span(points).first(count == kPointCount ? kPointCount : kCornerCount);
    const bool blends = filled && (textureAlpha || std::any_of(shown.begin(), shown.end(), IsTranslucent));
    const bool premultiplied = texture && countsPoints && (texture->props & TEXTURE_PREMULTIPLIED);
    if (premultiplied) {
        for (SVertex& point : points)
            Premultiply(point.color);
    }

    // The last argument says whether colour matters at all: it does when points have colours of
    // their own or the plain one is not opaque white.
    const SRectangleShaderType type =
        GetShaderTypeForDrawRectangle(filled, textureID, !colors.empty() || plainColor != kOpaqueWhite);
    const uint32_t opacity = textureAlpha ? MATERIAL_OPACITY : MATERIAL_NONE;
    CShaderData* program = PrepareSimpleShader(type.materialBits | opacity, type.textureUsedBits | opacity,
                                               type.vertexData, kFlatCalcMode, 0);
    if (!program)
        return;
    if (texture) {
        BindDiffuseTexture(*program, *texture);
        if (texCoords.empty() || !Verify(texCoords.size() >= 2 * kCornerCount))
            texCoords = kDefaultTexCoords;
        SetTexCoords(points, texCoords);
    }

    // The guards are named locals so that they last until the drawing below is done.
    const CLightingGuard lighting(this, false);
    const CBlendGuard blending(this, premultiplied ? BLEND_ONE : BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, blends);
    CClientArrays arrays(*this, *program);
    // The order of the cases decides between them: an outline ignores texture and mesh, a usable
    // mesh goes before the fan, and the fan before the glow.
    if (!filled)
        DrawPoints(arrays, GL_LINE_STRIP, points, kOutline);
    else if (texture && !mesh.empty() && count >= kCornerCount)
        DrawMesh(arrays, count, mesh, texCoords, colors.empty() ? ApplyGlobalColor(color) : CVector4(color));
    else if (count == kPointCount)
        DrawPoints(arrays, GL_TRIANGLE_FAN, points, kFan);
    else if (texture && glowRadius != 0)
        DrawGlow(arrays, points, glowRadius);
    else
        DrawPoints(arrays, GL_TRIANGLE_STRIP, points, kStrip);
}

} // namespace zarn
