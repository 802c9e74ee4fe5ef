/*
 * Writes the pixel stage's functions and the statement that combines their results, as text in
 * dialect words that are translated later. Each function is a table of conditions and bodies, in
 * which an earlier row goes before a later one and the last holds for the remaining keys. The
 * functions are appended to one text, and a function must come after those it calls. Only when all
 * are present is the word NORMAL replaced by a call, so that it works in custom code too.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/ShaderSource/ShaderStage.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

namespace zarn {
namespace {

using enum SShaderInfo::CustomCode;

constexpr std::string_view kReturnAmbientPlusDiffuse =
    "return (_GetAmbientColor(VSOUTPUT) + _CalcDiffuseFactorInPS(VSOUTPUT) * _GetDiffuseColorInPS(VSOUTPUT));";

/// The two lighting factors are written with tangent-space words, as their custom code may be, but are computed in the
/// object's space.
STRING InObjectSpace(STRING function)
{
    // Turns `DOT(_NORMAL_IN_PIXEL, _LIGHT_DIRECTION_IN_PIXEL)` into `DOT(NORMAL,
    // LIGHT_DIRECTION)`. Compose later replaces that NORMAL with the call to `_GetNormalInLocal`.
    return function.ReplaceWord("_NORMAL_IN_PIXEL", "NORMAL")
        .ReplaceWord("_LIGHT_DIRECTION_IN_PIXEL", "LIGHT_DIRECTION");
}

/// Writes the pixel functions, each after those that it calls.
class CPixelStage : private CShaderStage {
public:
    explicit CPixelStage(const SShaderInfo& key) : CShaderStage(key) {}

    STRING Compose()
    {
        // The order follows the calls: the diffuse factor needs the normal, and the basic light
        // needs the ambient and diffuse functions.
        AddAmbient();
        AddNormal();
        AddDiffuse();
        AddBasicLight();
        AddMaterialColor();
        AddSpecular();
        AddFinalColor();
        // `_NORMAL` is another word and must survive this, since `_GetNormalInLocal` reads it and
        // would otherwise call itself.
        return WithSpecPower(m_text.ReplaceWord("NORMAL", "_GetNormalInLocal(VSOUTPUT)"));
    }

private:
    void Add(const STRING& function) { m_text += function + '\n'; }
    void Add(std::string_view head, std::initializer_list<SBodyRow> rows) { Add(DefineFunction(head, rows)); }

    void AddAmbient();
    void AddNormal();
    void AddDiffuse();
    void AddBasicLight();
    void AddMaterialColor();
    void AddSpecular();
    void AddFinalColor();

    STRING m_text;
};

// clang-format off

void CPixelStage::AddAmbient()
{
    // The unlit row stands above the custom one, so custom ambient code has no effect on an unlit
    // key. In the diffuse factor the order is reversed and custom code wins.
    Add("FLOAT4 _GetAmbientColor(DEC_VSOUTPUT)", {
        {Unlit(), kReturnZeroColor},
        Custom(kAmbientColor),
        {Material(MATERIAL_AMBIENT), "return AMBIENT_COLOR;"},
        {kAlways, kReturnZeroColor}});

    // Custom ambient code is the only place where NORMAL can come before the function that it stands for.
    if (HasShaderWord(m_text, "NORMAL"))
        m_text = "FLOAT3 _GetNormalInLocal(DEC_VSOUTPUT);\n" + m_text;
}

void CPixelStage::AddNormal()
{
    // Subtracting 0.5 centres the texel's range on zero without scaling it to unit length. A texel
    // of (0.5, 0.5, 1.0) gives (0.0, 0.0, 0.5), and the normalization in `_GetNormalInLocal` makes
    // up for the length.
    Add("FLOAT3 GetNormalInPixel(DEC_VSOUTPUT)", {
        Custom(kNormalInPixel),
        {Material(MATERIAL_BUMP), "return NORMALMAP(TEXCOORD).xyz-0.5;"},
        {kAlways, "return FLOAT3(0.0,0.0,1.0);"}});

    // The condition repeats the rows above that can give something other than (0, 0, 1). With that
    // default the sum would be `_NORMAL` itself, so it is returned directly. Here x goes with the
    // binormal and y with the tangent.
    Add("FLOAT3 _GetNormalInLocal(DEC_VSOUTPUT)", {
        {m_key.HasCustomShaderCode(kNormalInPixel) || Material(MATERIAL_BUMP),
            "FLOAT3 normalInPixel = GetNormalInPixel(VSOUTPUT);\n"
            "FLOAT3 normal = normalInPixel.z * _NORMAL + normalInPixel.y * _TANGENT.xyz + "
            "normalInPixel.x * _BINORMAL;\n"
            "return NORMALIZE(normal);"},
        {kAlways, "return _NORMAL;"}});
}

void CPixelStage::AddDiffuse()
{
    // Light computed per vertex arrives in COLOR, and a lightmap replaces the computed light, so
    // both give 0.0 here. MAX keeps surfaces that face away from the light from subtracting light.
    Add(InObjectSpace(DefineFunction("FLOAT _CalcDiffuseFactorInPS(DEC_VSOUTPUT)", {
        Custom(kDiffuseFactor),
        {Unlit() || Calc(CalcMode::kLightPerVertex), "return 0.0;"},
        {!Material(MATERIAL_DIFFUSE) || Material(MATERIAL_LIGHTMAP), "return 0.0;"},
        {kAlways, "return MAX(0.0, DOT(_NORMAL_IN_PIXEL, _LIGHT_DIRECTION_IN_PIXEL));"}})));

    Add("FLOAT4 _GetDiffuseColorInPS(DEC_VSOUTPUT)", {
        {Unlit(), kReturnZeroColor},
        Custom(kDiffuseColor),
        {Vertex(VERTEX_COLOR), "return COLOR;"},
        {Material(MATERIAL_DIFFUSE), "return DIFFUSE_COLOR;"},
        {kAlways, kReturnZeroColor}});
}

void CPixelStage::AddBasicLight()
{
    // The pixel main multiplies by this, so 1.0 changes nothing.
    Add("FLOAT GetLightFactor(DEC_VSOUTPUT)", {
        Custom(kLightFactor),
        {kAlways, "return 1.0;"}});

    const bool shadowed = Calc(CalcMode::kShadowReceiver | CalcMode::kSoftShadowReceiver);
    // Unlit keys are settled before custom code is considered. A lightmap goes before shadow
    // reception, and a shadow receiver without material colour gets the bare diffuse factor, with
    // no ambient part.
    Add("FLOAT4 GetBasicLightColor(DEC_VSOUTPUT)", {
        {Unlit() && !Vertex(VERTEX_COLOR), kReturnWhite},
        {Unlit(), "return COLOR;"},
        Custom(kBasicLightColor),
        {Material(MATERIAL_LIGHTMAP) && Calc(CalcMode::kFullLightmap), "return LIGHTMAP(TEXCOORD_LIGHTMAP);"},
        {Material(MATERIAL_LIGHTMAP), "return LIGHTMAP(TEXCOORD_LIGHTMAP) * LIGHTMAP_INTENSITY;"},
        {shadowed && Calc(CalcMode::kNoMaterialColor),
            "return FLOAT4(1.0,1.0,1.0,1.0) * _CalcDiffuseFactorInPS(VSOUTPUT);"},
        {shadowed, kReturnAmbientPlusDiffuse},
        {Calc(CalcMode::kLightPerVertex), "return COLOR;"},
        {m_key.GetTotalLight() > 0, kReturnAmbientPlusDiffuse},
        {kAlways, kReturnZeroColor}});
}

void CPixelStage::AddMaterialColor()
{
    // The level blends reflection and diffuse map: 0.25 takes a quarter of the reflection and
    // three quarters of the diffuse map. A lit key without a diffuse texture gets white from
    // DIFFUSEMAP, as its material colour can come in through the light. Unlit light has no such
    // part, so the last row supplies DIFFUSE_COLOR.
    Add("FLOAT4 GetDefaultMaterialColor(DEC_VSOUTPUT)", {
        {Calc(CalcMode::kNoMaterialColor), kReturnWhite},
        Custom(kDefaultMaterialColor),
        {Material(MATERIAL_ENVIRONMENT),
            "return MIRRORMAP(PROJECTED_POSITION) * ENVIRONMENTLEVELMAP(TEXCOORD) + "
            "DIFFUSEMAP(TEXCOORD) * (1.0 - ENVIRONMENTLEVELMAP(TEXCOORD));"},
        {Material(MATERIAL_CUBE),
            "return CUBEMAP(NORMALIZE(REFLECT(-CAMERA_DIRECTION, NORMAL)).xzy) * ENVIRONMENTLEVELMAP(TEXCOORD) + "
            "DIFFUSEMAP(TEXCOORD) * (1.0 - ENVIRONMENTLEVELMAP(TEXCOORD));"},
        {!Material(MATERIAL_DIFFUSE), kReturnWhite},
        {!Unlit() || Texture(MATERIAL_DIFFUSE), "return DIFFUSEMAP(TEXCOORD);"},
        {kAlways, "return DIFFUSE_COLOR;"}});
}

void CPixelStage::AddSpecular()
{
    Add("FLOAT4 _GetSpecularColor()", {
        {Unlit() || !Material(MATERIAL_SPECULAR), kReturnZeroColor},
        {kAlways, "return SPECULAR_COLOR;"}});

    // The lightmap's alpha scales the specular light, with the same intensity rule as its colour
    // in GetBasicLightColor.
    Add("FLOAT _GetLightFactorInSpecular(DEC_VSOUTPUT)", {
        {!Material(MATERIAL_LIGHTMAP), "return 1.0;"},
        {Calc(CalcMode::kFullLightmap), "return LIGHTMAP(TEXCOORD_LIGHTMAP).a;"},
        {kAlways, "return LIGHTMAP(TEXCOORD_LIGHTMAP).a * LIGHTMAP_INTENSITY;"}});

    // False for light computed per vertex, which makes both the level and the factor 0.0, even if
    // there is custom code for the level.
    const bool pixelSpecular = Material(MATERIAL_SPECULAR) && !Calc(CalcMode::kLightPerVertex);
    Add("FLOAT GetSpecularLevel(DEC_VSOUTPUT)", {
        {!pixelSpecular, "return 0.0;"},
        Custom(kSpecularLevel),
        {kAlways, "return SPECULARLEVELMAP(TEXCOORD);"}});

    // The floor of 0.001 is needed because `pow` is undefined for a negative base, and the dot
    // product is negative when the reflection points away from the light: -0.3 becomes 0.001.
    STRING factor = DefineFunction("FLOAT _CalcSpecularFactor(DEC_VSOUTPUT)", {
        {Unlit() || !pixelSpecular, "return 0.0;"},
        {kAlways,
            "return POW(MAX(0.001, DOT(_LIGHT_DIRECTION_IN_PIXEL, "
            "REFLECT(-_CAMERA_DIRECTION_IN_PIXEL, _NORMAL_IN_PIXEL))), SPECULAR_POWER) * GetSpecularLevel(VSOUTPUT);"}});
    // The camera direction has to change space along with the other two, or the dot product would
    // mix spaces.
    Add(InObjectSpace(factor.ReplaceWord("_CAMERA_DIRECTION_IN_PIXEL", "CAMERA_DIRECTION")));

    // Specular light from the vertex stage is a single number, repeated to fill the four
    // components. It also goes before custom code.
    Add("FLOAT4 GetAdditionalLightColor(DEC_VSOUTPUT)", {
        {Unlit(), kReturnZeroColor},
        {VertexSpecular(),
            "return FLOAT4(_OUT_SPECULAR_COLOR,_OUT_SPECULAR_COLOR,_OUT_SPECULAR_COLOR,_OUT_SPECULAR_COLOR);"},
        Custom(kAdditionalLightColor),
        {Material(MATERIAL_SPECULAR),
            "return _GetLightFactorInSpecular(VSOUTPUT) * _CalcSpecularFactor(VSOUTPUT) * _GetSpecularColor();"},
        {kAlways, kReturnZeroColor}});
}

void CPixelStage::AddFinalColor()
{
    Add("FLOAT4 GetGlowColor(DEC_VSOUTPUT)", {
        Custom(kGlowColor),
        {Material(MATERIAL_GLOW), "return GLOWMAP(TEXCOORD);"},
        {kAlways, kReturnZeroColor}});

    // Asks for the texture, not just the material bit. Texture and vertex alpha multiply, so 0.5
    // and 0.5 give 0.25. The discard prefix of the GLSL source calls this function by name.
    Add("FLOAT GetOpacity(DEC_VSOUTPUT)", {
        Custom(kOpacity),
        {Texture(MATERIAL_OPACITY) && Vertex(VERTEX_COLOR), "return OPACITYMAP(TEXCOORD) * COLOR.a;"},
        {Texture(MATERIAL_OPACITY), "return OPACITYMAP(TEXCOORD);"},
        {Vertex(VERTEX_COLOR), "return COLOR.a;"},
        {kAlways, "return 1.0;"}});

    Add("FLOAT4 GetColorAdjust(DEC_VSOUTPUT_COMMA FLOAT4 LAST_COLOR)", {
        Custom(kColorAdjust),
        {Calc(CalcMode::kNoGlobalColor), "return LAST_COLOR;"},
        {kAlways, "return LAST_COLOR * GLOBAL_COLOR;"}});
}

// clang-format on

} // namespace

STRING ComposePixelMain()
{
    // Must stay a single statement, because the discard prefix can put an `else` in front of it.
    // With light 0.5, material 0.8, additional light 0.1, light factor 0.5 and glow 0.2, a channel
    // is (0.4 + 0.1) * 0.5 + 0.2 = 0.45 before the colour adjustment. Glow is added last, so the
    // light factor does not dim it.
    return "OUT_COLOR = GetColorAdjust(VSOUTPUT_COMMA FLOAT4(((GetBasicLightColor(VSOUTPUT) * "
           "GetDefaultMaterialColor(VSOUTPUT) + GetAdditionalLightColor(VSOUTPUT)) * GetLightFactor(VSOUTPUT) + "
           "GetGlowColor(VSOUTPUT)).rgb, GetOpacity(VSOUTPUT)));";
}

STRING ComposePixelFunctions(const SShaderInfo& key)
{
    return CPixelStage(key).Compose();
}

} // namespace zarn
