/*
 * Generates the vertex stage of a shader as text, from a key and the set of outputs that are used.
 * ComposeVertexMain writes the assignments of the main function, and ComposeVertexFunctions then
 * takes that text to find out which helper functions it calls. In between stands CVertexStage,
 * which lists the candidate functions with callees before callers, gives each the first body that
 * suits the key, and finally drops those that are neither wanted nor called. CheckBoneCount has to
 * succeed before the functions are composed, because the bone count selects the skinning bodies.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/ShaderSource/ShaderDialect.h"
#include "Main/GraphicAPI/ShaderSource/ShaderStage.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/VertexElement.h"

#include <array>
#include <vector>

namespace zarn {
namespace {

using enum SShaderInfo::CustomCode;

constexpr uint32_t kMaxBonesPerVertex = 4;

/// For 1 to 4 bones. The last bone has the weight that the others leave.
using SkinningBodies = std::array<std::string_view, kMaxBonesPerVertex>;

constexpr SkinningBodies kSkinnedNormal = {
    "return NORMALIZE(MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX0]));",
    "return NORMALIZE(MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX1])*(1.0-IN_WEIGHT));",
    "return NORMALIZE(MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX1])*(IN_WEIGHT.y) + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX2])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y));",
    "return NORMALIZE(MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX1])*(IN_WEIGHT.y) + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX2])*(IN_WEIGHT.z) + "
    "MUL_NO_TRANSLATION(IN_NORMAL, BONE_MATRIX[IN_BONEINDEX3])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y - IN_WEIGHT.z));",
};

// These blends are not normalized, so the result can be shorter than 1. Only xyz is transformed,
// as w is the factor that _GetTangentDetInVS returns.
constexpr SkinningBodies kSkinnedTangent = {
    "return MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX0]);",
    "return (MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX1])*(1.0-IN_WEIGHT));",
    "return (MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX1])*(IN_WEIGHT.y) + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX2])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y));",
    "return (MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX1])*(IN_WEIGHT.y) + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX2])*(IN_WEIGHT.z) + "
    "MUL_NO_TRANSLATION(IN_TANGENT.xyz, BONE_MATRIX[IN_BONEINDEX3])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y - IN_WEIGHT.z));",
};

// Morphing comes before skinning. The call to _CalcMorph is repeated for each bone, so custom
// input position code runs up to four times per call. The 1.0 in w lets the translation of the
// bone matrices take effect.
constexpr SkinningBodies kSkinnedPosition = {
    "return MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX0]).xyz;",
    "return ( MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX1])*(1.0-IN_WEIGHT)).xyz;",
    "return ( MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX1])*IN_WEIGHT.y + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX2])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y)).xyz;",
    "return ( MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX0])*IN_WEIGHT.x + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX1])*IN_WEIGHT.y + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX2])*IN_WEIGHT.z + "
    "MUL(FLOAT4(_CalcMorph(VSINPUT),1.0), BONE_MATRIX[IN_BONEINDEX3])*(1.0 - IN_WEIGHT.x - IN_WEIGHT.y - "
    "IN_WEIGHT.z)).xyz;",
};

// kNoSkinning wins over bone data in the vertex. The bone count then plays no part, and
// CheckBoneCount accepts any value.
bool IsSkinned(const SShaderInfo& key)
{
    return (key.GetVertexData() & VERTEX_BONE_INDEX) && !(key.GetCustomMode() & CustomMode::kNoSkinning);
}

/// Writes the vertex functions, each after those that it calls.
class CVertexStage : private CShaderStage {
public:
    CVertexStage(const SShaderInfo& key, uint32_t usedOutputs) : CShaderStage(key), m_usedOutputs(usedOutputs) {}

    // Meant for one call per object, since the Add steps append to m_functions. Their order
    // matters: each step may call only functions from itself or earlier steps.
    STRING Compose(const STRING& vertexMain)
    {
        AddAmbient();
        AddTangentFrame();
        AddPosition();
        AddDirections();
        AddDiffuse();
        AddSpecular();
        AddPassedOutputs();
        // The words are replaced after Join has decided what to keep, so Join does not see these
        // calls. The three functions behind them are therefore added with kAlways.
        return Join(vertexMain)
            .ReplaceWord("POSITION_IN_VS", "_GetPositionInVS(VSINPUT)")
            .ReplaceWord("OUT_POSITION_IN_VS", "_GetResultPositionInVS(VSINPUT)")
            .ReplaceWord("NORMAL_IN_VS", "_GetNormalInVS(VSINPUT)");
    }

private:
    // The name is a view into the head passed to Add, so heads must outlive the object, as string
    // literals do.
    struct SFunction {
        std::string_view name;
        STRING text;
        bool wanted; ///< Emitted even if nothing calls it.
    };

    bool Output(uint32_t bits) const { return (m_usedOutputs & bits) != 0; }

    SBodyRow Skinned(const SkinningBodies& bodies) const
    {
        // Three bones select bodies[2]. This is computed even if an earlier row of the same
        // function wins, because all rows are built before one is picked. A count of 0 would index
        // outside the array.
        return IsSkinned(m_key) ? SBodyRow{true, bodies[m_key.GetTotalBoneSkinned() - 1]} : SBodyRow{false, {}};
    }

    void Add(bool wanted, std::string_view head, std::initializer_list<SBodyRow> rows)
    {
        // The name lies between the first space and the parenthesis: in "FLOAT4
        // _GetAmbientColorInVS()" it starts at 7 and is 20 characters long. A head therefore needs
        // a return type of one word.
        const size_t nameStart = head.find(' ') + 1;
        m_functions.push_back({head.substr(nameStart, head.find('(') - nameStart), DefineFunction(head, rows), wanted});
    }

    void Add(bool wanted, std::string_view head, std::string_view body) { Add(wanted, head, {{kAlways, body}}); }

    void AddAmbient();
    void AddTangentFrame();
    void AddPosition();
    void AddDirections();
    void AddDiffuse();
    void AddSpecular();
    void AddPassedOutputs();
    STRING Join(const STRING& vertexMain) const;

    const uint32_t m_usedOutputs;
    std::vector<SFunction> m_functions;
};

/// Goes backwards, so that all the possible callers of a function are settled when its turn comes.
STRING CVertexStage::Join(const STRING& vertexMain) const
{
    STRING text;
    for (auto function = m_functions.rbegin(); function != m_functions.rend(); ++function) {
        // The text holds only functions already kept, so a call from a dropped function does not
        // count. For example, without kLightPerVertex and the light outputs, _GetLightDirInLocal
        // is not wanted, but stays if the colour is used and there are normals, because
        // _CalcDiffuseFactorInVS names it.
        const bool emitted =
            function->wanted || HasShaderWord(vertexMain, function->name) || HasShaderWord(text, function->name);
        // Each function is put in front of those that follow it, which restores the order of
        // definition. A dropped one leaves an empty line.
        text = (emitted ? function->text : STRING()) + '\n' + text;
    }
    return text;
}

// clang-format off

void CVertexStage::AddAmbient()
{
    Add(Output(VertexOutput::kColor), "FLOAT4 _GetAmbientColorInVS()", {
        {!Unlit() && Material(MATERIAL_AMBIENT), "return AMBIENT_COLOR;"},
        {kAlways, kReturnZeroColor}});
}

void CVertexStage::AddTangentFrame()
{
    // The row for missing normals comes before the skinned one, whose body reads IN_NORMAL.
    Add(kAlways, "FLOAT3 _GetNormalInVS(DEC_VSINPUT)", {
        {!Vertex(VERTEX_NORMAL), "return FLOAT3(0.0,0.0,1.0);"},
        Skinned(kSkinnedNormal),
        {kAlways, "return IN_NORMAL;"}});

    // Shared by the tangent and its factor, so that both are fixed or both come from IN_TANGENT.
    const bool fixedTangent = (m_key.GetCustomMode() & CustomMode::kFixedTangent) || !Vertex(VERTEX_TANGENT);
    Add(kAlways, "FLOAT3 _GetTangentInVS(DEC_VSINPUT)", {
        {fixedTangent, "return FLOAT3(1.0,0.0,0.0);"},
        Skinned(kSkinnedTangent),
        {kAlways, "return IN_TANGENT.xyz;"}});

    Add(kAlways, "FLOAT _GetTangentDetInVS(DEC_VSINPUT)", {
        {fixedTangent, "return 1.0;"},
        {kAlways, "return IN_TANGENT.w;"}});

    // With the fixed normal (0,0,1) and tangent (1,0,0) the cross product is (0,1,0). A factor of
    // -1 turns the binormal round.
    Add(kAlways, "FLOAT3 _GetBinormalInVS(DEC_VSINPUT)",
        "return NORMALIZE(CROSS(_GetNormalInVS(VSINPUT), _GetTangentInVS(VSINPUT)) * _GetTangentDetInVS(VSINPUT));");
}

void CVertexStage::AddPosition()
{
    Add(kAlways, "FLOAT3 GetInputPosition(DEC_VSINPUT)", {
        Custom(kInputPosition),
        {kAlways, "return IN_POSITION;"}});

    // The morph inputs are offsets added to the position: a MORPH_RATIO of 0.25 adds a quarter of
    // IN_MORPH2 and three quarters of IN_MORPH1.
    Add(kAlways, "FLOAT3 _CalcMorph(DEC_VSINPUT)", {
        {Vertex(VERTEX_MORPH1),
            "return GetInputPosition(VSINPUT) + IN_MORPH2*MORPH_RATIO + IN_MORPH1*(1.0-MORPH_RATIO);"},
        {kAlways, "return GetInputPosition(VSINPUT);"}});

    Add(kAlways, "FLOAT3 _GetPositionInVS(DEC_VSINPUT)", {
        Skinned(kSkinnedPosition),
        {kAlways, "return _CalcMorph(VSINPUT);"}});

    Add(kAlways, "FLOAT4 _GetResultPositionInVS(DEC_VSINPUT)",
        "return MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), WORLDVIEWPROJ_MATRIX);");
}

void CVertexStage::AddDirections()
{
    // This is the bare bit, without the limit to one light that VertexLit adds, so the functions
    // are also kept for keys with several lights.
    const bool perVertex = Calc(CalcMode::kLightPerVertex);

    Add(perVertex || Output(VertexOutput::kLightDirection | VertexOutput::kLightDirectionInPixel),
        "FLOAT3 _GetLightDirInLocal(DEC_VSINPUT)",
        "return LIGHT_DIRECTION_IN_VS;");

    // Only custom code calls this one.
    Add(perVertex || Output(VertexOutput::kLightDirection),
        "FLOAT3 _GetLightDirFromVertexPositionInLocal(DEC_VSINPUT)",
        "return NORMALIZE(LIGHT_POSITION - _GetPositionInVS(VSINPUT));");

    // Expresses the light direction in the frame of tangent, binormal and normal. With the fixed
    // frame of a vertex that has neither normal nor tangent, the components stay as they are.
    Add(Output(VertexOutput::kLightDirectionInPixel), "FLOAT3 _GetLightDirInPixel(DEC_VSINPUT)",
        "FLOAT3 objectL;\n"
        "objectL.x = DOT(_GetLightDirInLocal(VSINPUT),_GetTangentInVS(VSINPUT));\n"
        "objectL.y = DOT(_GetLightDirInLocal(VSINPUT),_GetBinormalInVS(VSINPUT));\n"
        "objectL.z = DOT(_GetLightDirInLocal(VSINPUT),_GetNormalInVS(VSINPUT));\n"
        "return NORMALIZE(objectL);");

    Add(Output(VertexOutput::kProjectedPosition), "FLOAT4 _GetProjectedPos(DEC_VSINPUT)",
        "return MUL(FLOAT4(_GetPositionInVS(VSINPUT),1.0), PROJECTION_MATRIX);");

    // Wanted for both camera outputs, since the direction in the pixel frame is computed from this
    // one.
    Add(perVertex || Output(VertexOutput::kCameraDirection | VertexOutput::kCameraDirectionInPixel),
        "FLOAT3 _GetCamDirInLocal(DEC_VSINPUT)",
        "return NORMALIZE(CAMERA_POSITION - _GetPositionInVS(VSINPUT));");

    Add(Output(VertexOutput::kCameraDirectionInPixel), "FLOAT3 _GetCamDirInPixel(DEC_VSINPUT)",
        "FLOAT3 objectL;\n"
        "objectL.x = DOT(_GetCamDirInLocal(VSINPUT),_GetTangentInVS(VSINPUT));\n"
        "objectL.y = DOT(_GetCamDirInLocal(VSINPUT),_GetBinormalInVS(VSINPUT));\n"
        "objectL.z = DOT(_GetCamDirInLocal(VSINPUT),_GetNormalInVS(VSINPUT));\n"
        "return NORMALIZE(objectL);");
}

void CVertexStage::AddDiffuse()
{
    const bool colorUsed = Output(VertexOutput::kColor);

    // A surface turned away from the light, with a dot product of -0.5 say, gets 0 and not a
    // negative amount. Without normals the light counts in full.
    Add(colorUsed, "FLOAT _CalcDiffuseFactorInVS(DEC_VSINPUT)", {
        {Vertex(VERTEX_NORMAL), "return MAX(0.0, DOT(_GetNormalInVS(VSINPUT), _GetLightDirInLocal(VSINPUT)));"},
        {kAlways, "return 1.0;"}});

    Add(colorUsed, "FLOAT4 _GetDiffuseColorInVS(DEC_VSINPUT)", {
        {Unlit(), kReturnZeroColor},
        {Vertex(VERTEX_COLOR), "return IN_COLOR;"},
        {Material(MATERIAL_DIFFUSE), "return DIFFUSE_COLOR;"},
        {kAlways, kReturnZeroColor}});

    // The order of the rows decides. The lit row precedes the plain vertex colour, which already
    // enters it through _GetDiffuseColorInVS. An ambient of 0.1, a factor of 0.5 and a diffuse
    // colour of 0.8 give 0.5. With two lights VertexLit fails, and the result is IN_COLOR or zero.
    Add(colorUsed, "FLOAT4 _GetBasicLightColorInVS(DEC_VSINPUT)", {
        {Unlit() && !Vertex(VERTEX_COLOR), kReturnWhite},
        {Unlit(), "return IN_COLOR;"},
        {VertexLit(),
            "return _GetAmbientColorInVS() + _CalcDiffuseFactorInVS(VSINPUT) * _GetDiffuseColorInVS(VSINPUT);"},
        {Vertex(VERTEX_COLOR), "return IN_COLOR;"},
        {kAlways, kReturnZeroColor}});
}

void CVertexStage::AddSpecular()
{
    const bool colorUsed = Output(VertexOutput::kColor);

    Add(colorUsed, "FLOAT4 _GetSpecularColorInVS()", {
        {Unlit() || !Material(MATERIAL_SPECULAR), kReturnZeroColor},
        {kAlways, "return SPECULAR_COLOR;"}});

    // The lower bound of 0.001 keeps the base of POW positive, as shading languages leave the
    // power of a negative base undefined. The temporary from WithSpecPower lives until this Add
    // call ends, and its text is copied before that.
    Add(colorUsed, "FLOAT _CalcSpecularFactorInVS(DEC_VSINPUT)", {
        {VertexSpecular(), WithSpecPower(
            "return POW(MAX(0.001,DOT(_GetLightDirInLocal(VSINPUT), "
            "REFLECT(-_GetCamDirInLocal(VSINPUT), _GetNormalInVS(VSINPUT)))), SPECULAR_POWER);")},
        {kAlways, "return 0.0;"}});

    Add(colorUsed, "FLOAT4 _GetAdditionalLightColorInVS(DEC_VSINPUT)", {
        {Unlit() || !VertexSpecular(), kReturnZeroColor},
        {kAlways, "return _CalcSpecularFactorInVS(VSINPUT) * _GetSpecularColorInVS();"}});
}

void CVertexStage::AddPassedOutputs()
{
    // Custom code takes precedence over the vertex data, here and in the functions below.
    Add(Output(VertexOutput::kTexCoord), "FLOAT2 GetTextureCoord(DEC_VSINPUT)", {
        Custom(kTextureCoord),
        {Vertex(VERTEX_TEXCOORD), "return IN_TEXCOORD;"},
        {kAlways, "return FLOAT2(0.0,0.0);"}});

    Add(Output(VertexOutput::kTexCoordLightmap), "FLOAT2 GetLightmapTextureCoord(DEC_VSINPUT)", {
        Custom(kLightmapTextureCoord),
        {Vertex(VERTEX_TEXCOORD_LIGHTMAP), "return IN_TEXCOORD_LIGHTMAP;"},
        {kAlways, "return FLOAT2(0.0,0.0);"}});

    Add(Output(VertexOutput::kColor), "FLOAT _GetOpacityColorInVS(DEC_VSINPUT)", {
        {Vertex(VERTEX_COLOR), "return IN_COLOR.a;"},
        {kAlways, "return 1.0;"}});

    // The custom outputs come last, so their code can call the functions above, and Join keeps
    // whichever of these it names.
    Add(Output(VertexOutput::kCustom1), "FLOAT4 GetCustom1Output(DEC_VSINPUT)", {
        Custom(kCustom1Output),
        {kAlways, kReturnZeroColor}});

    Add(Output(VertexOutput::kCustom2), "FLOAT4 GetCustom2Output(DEC_VSINPUT)", {
        Custom(kCustom2Output),
        {kAlways, kReturnZeroColor}});

    Add(Output(VertexOutput::kCustom3), "FLOAT4 GetCustom3Output(DEC_VSINPUT)", {
        Custom(kCustom3Output),
        {kAlways, kReturnZeroColor}});
}

// clang-format on

} // namespace

STRING ComposeVertexMain(uint32_t usedOutputs)
{
    STRING text = "OUT_POSITION = _GetResultPositionInVS(VSINPUT);\n";
    // These two share one varying, and no part of it may stay unwritten.
    if (usedOutputs & (VertexOutput::kPosition | VertexOutput::kSpecularColor))
        text += "_WHOLE_POSITION = FLOAT4(0.0, 0.0, 0.0, 0.0);\n";
    // Runs after the zero fill, which would otherwise wipe out what is assigned here. Without any
    // used output only the position is written.
    for (const SVertexOutput& output : kVertexOutputs) {
        if (usedOutputs & output.bit)
            text += STRING(output.keyword) + " = " + output.expression + ";\n";
    }
    return text;
}

bool CheckBoneCount(const SShaderInfo& key)
{
    const uint32_t bones = key.GetTotalBoneSkinned();
    // A skinned key passes with 1 to 4 bones, so 0 and 5 are logged and refused.
    if (Verify(!IsSkinned(key) || (bones >= 1 && bones <= kMaxBonesPerVertex)))
        return true;
    CLogger::Instance()->WriteLog("CShaderManager::MakeShaderCode - invalid shaderInfo.GetTotalBoneSkinned(). %d",
                                  int(bones));
    return false;
}

// The main text is only searched for calls and is not part of the result.
STRING ComposeVertexFunctions(const SShaderInfo& key, uint32_t usedOutputs, const STRING& vertexMain)
{
    return CVertexStage(key, usedOutputs).Compose(vertexMain);
}

} // namespace zarn
