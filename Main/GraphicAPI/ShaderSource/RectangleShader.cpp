/*
 * Picks the shader key words for a 2-D rectangle, adding the texture bits together with texture
 * coordinates, and vertex colour independently of both.
 */
#include "Main/GraphicAPI/ShaderSource/RectangleShader.h"

#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

namespace zarn {

SRectangleShaderType GetShaderTypeForDrawRectangle(bool textured, const CGeneralID<1>& texture, bool vertexColor)
{
    SRectangleShaderType type = {MATERIAL_AMBIENT, MATERIAL_NONE, VERTEX_POSITION};
    if (textured && texture != CGeneralID<1>())
        type = {MATERIAL_AMBIENT | MATERIAL_DIFFUSE, MATERIAL_DIFFUSE, VERTEX_POSITION | VERTEX_TEXCOORD};
    // Must follow the texture choice, which overwrites all three words.
    if (vertexColor)
        type.vertexData |= VERTEX_COLOR;
    return type;
}

} // namespace zarn
