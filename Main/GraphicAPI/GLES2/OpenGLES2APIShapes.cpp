// Lines, boxes and quads, drawn from client memory.

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/GLES2/ClientArrays.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

namespace zarn {
namespace {

// Draws lines, quads, boxes and a quad over the whole screen from vertex arrays in client memory.
// The public methods first check CanDraw, then prepare a line, lit or copying program, or take the
// one that is current. After that they point a CClientArrays at the vertices and draw. The helpers
// above them only lay out vertices and draw, and leave the choice of program and blending to their
// callers. Local vertex arrays and state guards have to outlive the draw calls that depend on
// them.
constexpr size_t kQuadCorners = 4;

/// A quad as a strip: left-top, left-bottom, right-top, right-bottom, with a texture's first row at the bottom.
constexpr CVector3 kScreenCorners[] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
// Pairs of coordinates in the order of the corners above. DrawLitQuad falls back on them too.
constexpr float kQuadTexCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};

/// The corners of a box: A to D run around its bottom, and E to H lie above them.
enum BoxCorner : uint8_t { A, B, C, D, E, F, G, H };

// The first ten corners trace nine edges in one stroke: round the bottom, up from A to E, and
// round the top. The pairs B-F, G-C and H-D add the three uprights that are left, which makes
// twelve.
constexpr BoxCorner kEdges[] = {A, B, C, D, A, E, F, G, H, E, B, F, G, C, H, D};
constexpr size_t kEdgesInStrip = 10; ///< The rest are pairs.

/// Each face is a strip, counter-clockwise from outside. The four sides follow on from one another.
constexpr struct {
    // All four corners of a face share its normal, so a corner of the box is repeated for each
    // face that meets there.
    CVector3 normal;
    BoxCorner corners[kQuadCorners];
} kFaces[] = {
    {kAxisZ, {H, E, G, F}}, {-kAxisZ, {A, D, B, C}}, {-kAxisY, {E, A, F, B}},
    {kAxisX, {F, B, G, C}}, {kAxisY, {G, C, H, D}},  {-kAxisX, {H, D, E, A}},
};

CVector3 GetCorner(const CBox& box, BoxCorner corner)
{
    // The remainder drops the level and leaves the place round the box. G is 6, which leaves 2,
    // the same as C: largest x and largest y, and the largest z because G is not below E.
    const int around = corner % E;
    return {around == B || around == C ? box.max.x : box.min.x, around >= C ? box.max.y : box.min.y,
            corner >= E ? box.max.z : box.min.z};
}

void DrawBoxEdges(CClientArrays& arrays, const CBox& box)
{
    CVector3 positions[std::size(kEdges)];
    for (size_t i = 0; i < std::size(kEdges); ++i)
        positions[i] = GetCorner(box, kEdges[i]);
    arrays.SetVectors(kAttributePosition, positions);
    arrays.Draw(GL_LINE_STRIP, 0, kEdgesInStrip);
    arrays.Draw(GL_LINES, kEdgesInStrip, std::size(kEdges) - kEdgesInStrip);
}

void DrawBoxFaces(CClientArrays& arrays, const CBox& box)
{
    constexpr size_t kVertexCount = std::size(kFaces) * kQuadCorners;
    CVector3 positions[kVertexCount];
    CVector3 normals[kVertexCount];
    for (size_t i = 0; i < kVertexCount; ++i) {
        // Four vertices in a row belong to one face. Vertex 9 is corner 1 of face 2, which is A
        // with the normal -Y.
        const auto& face = kFaces[i / kQuadCorners];
        positions[i] = GetCorner(box, face.corners[i % kQuadCorners]);
        normals[i] = face.normal;
    }
    arrays.SetVectors(kAttributePosition, positions);
    arrays.SetVectors(kAttributeNormal, normals);
    arrays.Draw(GL_TRIANGLE_STRIP, 0, kQuadCorners);
    arrays.Draw(GL_TRIANGLE_STRIP, kQuadCorners, kQuadCorners);
    // The sixteen vertices of the sides make a single strip. Each side starts with the two corners
    // that ended the one before, so the triangles in between have no area and do not show.
    arrays.Draw(GL_TRIANGLE_STRIP, 2 * kQuadCorners, kVertexCount - 2 * kQuadCorners);
}

/// The two triangles need not lie in one plane. The corners that they share get the mean of their normals.
void DrawLitQuad(CClientArrays& arrays, std::span<const CVector3> corners, std::span<const float> texCoords)
{
    const CVector3 first = CPlane(corners[0], corners[1], corners[2]).GetNormal();
    // The second triangle starts from corner 2, not corner 1, to wind the same way as the first.
    // Otherwise the normals of a flat quad would be opposite and their mean would vanish.
    const CVector3 second = CPlane(corners[2], corners[1], corners[3]).GetNormal();
    const CVector3 shared = (first + second) * 0.5f;
    const CVector3 normals[] = {first, shared, shared, second};

    // Leaving the coordinates out is allowed and gives the whole texture. Fewer than eight numbers
    // are reported and then replaced in the same way.
    const bool hasTexCoords = !texCoords.empty() && Verify(texCoords.size() >= std::size(kQuadTexCoords));
    arrays.SetVectors(kAttributePosition, corners.data());
    arrays.SetVectors(kAttributeNormal, normals);
    arrays.SetTexCoords(hasTexCoords ? texCoords.data() : kQuadTexCoords);
    arrays.Draw(GL_TRIANGLE_STRIP, 0, kQuadCorners);
}

CBlendGuard BlendByAlpha(CGraphicAPI* device, bool enable)
{
    // The braces build the guard directly in the caller's variable, so no copy ends its scope
    // early. The caller has to give it a name, or it would be gone before the drawing.
    return {device, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, enable};
}

} // namespace

bool COpenGLES2API::CanDraw() const
{
    return Verify(HasState(STATE_INITIALIZED | STATE_CANVAS_OPEN));
}

CVector4 COpenGLES2API::ApplyGlobalColor(uint32_t color) const
{
    return Modulate(CVector4(color), GetGlobalColor());
}

void COpenGLES2API::BindDiffuseTexture(CShaderData& program, const CTextureData& texture)
{
    // A texture of another kind is passed over without a report, and the program's sampler stays
    // as it was.
    if (texture.Is2D())
        Verify(IsSucceeded(
            program.SetShaderParam(ShaderVarNames::DIFFUSE_TEXTURE, texture.GetID(), texture.props, false)));
}

CShaderData* COpenGLES2API::PrepareLineShader(uint32_t color)
{
    // Lines carry no normals, so their whole colour goes into the ambient uniform.
    CShaderData* program = PrepareSimpleShader(MATERIAL_AMBIENT, 0, VERTEX_POSITION, kLitCalcMode, 1);
    if (program)
        Verify(IsSucceeded(program->SetShaderParam(ShaderVarNames::AMBIENT_COLOR, ApplyGlobalColor(color))));
    return program;
}

CShaderData* COpenGLES2API::PrepareLitShader(uint32_t color, uint32_t textureUsedBits, uint32_t vertexData)
{
    CShaderData* program = PrepareSimpleShader(MATERIAL_AMBIENT | MATERIAL_DIFFUSE, textureUsedBits,
                                               VERTEX_POSITION | VERTEX_NORMAL | vertexData, kLitCalcMode, 1);
    const CLightProperty* light = GetMainLightProperty();
    // Without a main light the program is still returned, but these two colours are not set.
    if (program && Verify(light)) {
        const CVector4 surface = ApplyGlobalColor(color);
        program->SetShaderParam(ShaderVarNames::AMBIENT_COLOR, Modulate(surface, light->ambient));
        program->SetShaderParam(ShaderVarNames::DIFFUSE_COLOR, Modulate(surface, light->diffuse));
    }
    return program;
}

void COpenGLES2API::DrawLine(std::span<const CVector3> points, uint32_t color, bool strip)
{
    if (!CanDraw() || !Verify(!points.empty()))
        return;
    const CShaderData* program = PrepareLineShader(color);
    if (!program)
        return;

    const CLightingGuard lighting(this, false);
    // The alpha is taken after the global colour is applied, so a translucent global colour makes
    // an opaque line blend as well.
    const CBlendGuard blending = BlendByAlpha(this, ApplyGlobalColor(color).w < 1.0f);
    CClientArrays arrays(*this, *program);
    arrays.SetVectors(kAttributePosition, points.data());
    // Four points make three joined lines as a strip, and two separate ones otherwise.
    arrays.Draw(strip ? GL_LINE_STRIP : GL_LINES, 0, points.size());
}

void COpenGLES2API::DrawRectangle3D(std::span<const CVector3> corners, uint32_t color, bool filled,
                                    const CGeneralID<1>& textureID, std::span<const float> texCoords)
{
    if (!CanDraw() || !Verify(corners.size() >= kQuadCorners))
        return;
    // An outline ignores the texture, so its id is neither looked up nor required to exist.
    const bool textured = filled && !textureID.IsNull();
    const CTextureData* texture = textured ? FindTexture(textureID) : nullptr;
    if (!Verify(texture || !textured))
        return;
    CShaderData* program = filled ? PrepareLitShader(color, textured ? MATERIAL_DIFFUSE : MATERIAL_NONE,
                                                     textured || !texCoords.empty() ? uint32_t{VERTEX_TEXCOORD} : 0)
                                  : PrepareLineShader(color);
    if (!program)
        return;
    if (texture)
        BindDiffuseTexture(*program, *texture);

    const CLightingGuard lighting(this, filled);
    const CBlendGuard blending =
        BlendByAlpha(this, AlphaOf(color) != 0xFF || (texture && (texture->props & TEXTURE_ALPHA)));
    CClientArrays arrays(*this, *program);
    if (filled) {
        DrawLitQuad(arrays, corners, texCoords);
    } else {
        // The corners come in strip order, so the last two change places here. Taken as they
        // stand, they would draw the diagonals instead of two of the sides.
        const CVector3 outline[] = {corners[0], corners[1], corners[3], corners[2], corners[0]};
        arrays.SetVectors(kAttributePosition, outline);
        arrays.Draw(GL_LINE_STRIP, 0, std::size(outline));
    }
}

void COpenGLES2API::DrawRectangle3D(std::span<const CVector3> corners, std::span<const float> texCoords)
{
    const CShaderData* program = GetCurrentShader();
    if (!CanDraw() || !Verify(program && corners.size() >= kQuadCorners))
        return;
    // The other overload gets this from PrepareSimpleShader. Here the caller's own program is used
    // as it is, and a buffer may still be bound.
    UnbindBuffers();
    CClientArrays arrays(*this, *program);
    DrawLitQuad(arrays, corners, texCoords);
}

void COpenGLES2API::DrawBox(const CBox& box, uint32_t color, bool filled)
{
    if (!CanDraw())
        return;
    const CShaderData* program = filled ? PrepareLitShader(color, MATERIAL_NONE, 0) : PrepareLineShader(color);
    if (!program)
        return;

    const CLightingGuard lighting(this, true);
    // The edges are drawn without blending, whatever the alpha of the colour.
    const CBlendGuard blending = BlendByAlpha(this, filled && AlphaOf(color) != 0xFF);
    CClientArrays arrays(*this, *program);
    if (filled)
        DrawBoxFaces(arrays, box);
    else
        DrawBoxEdges(arrays, box);
}

void COpenGLES2API::DrawOnScreen(const CGeneralID<1>& textureID)
{
    if (!CanDraw())
        return;
    // A null id means that the caller has made a program current and set its uniforms, so nothing
    // but the buffers is touched.
    if (textureID.IsNull()) {
        UnbindBuffers();
    } else {
        CShaderData* copier = PrepareSimpleShader(MATERIAL_AMBIENT | MATERIAL_DIFFUSE, MATERIAL_DIFFUSE,
                                                  VERTEX_POSITION | VERTEX_TEXCOORD, kFlatCalcMode, 0);
        if (!copier)
            return;
        // Without a texture of its own the quad would show whichever was bound last.
        const CTextureData* texture = FindTexture(textureID);
        // An id that is no longer known shows the white texture instead.
        if (const CTextureData* shown = texture ? texture : FindTexture(GetWhiteTexID()))
            BindDiffuseTexture(*copier, *shown);
    }
    const CShaderData* program = GetCurrentShader();
    if (!Verify(program))
        return;

    const CLightingGuard lighting(this, false);
    CClientArrays arrays(*this, *program);
    // The corners reach from -1 to 1 on both axes, the whole range of normalized device
    // coordinates.
    arrays.SetVectors(kAttributePosition, kScreenCorners);
    arrays.SetTexCoords(kQuadTexCoords);
    arrays.Draw(GL_TRIANGLE_STRIP, 0, kQuadCorners);
}

} // namespace zarn
