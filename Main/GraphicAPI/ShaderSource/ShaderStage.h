#pragma once

// What the steps of MakeShaderCode share. Not for use outside composition.

#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zarn {

/// A body that a generated function can have, and whether it suits the key.
struct SBodyRow {
    bool holds;
    std::string_view body;
};

inline constexpr bool kAlways = true;
inline constexpr std::string_view kReturnZeroColor = "return FLOAT4(0.0,0.0,0.0,0.0);";
inline constexpr std::string_view kReturnWhite = "return FLOAT4(1.0,1.0,1.0,1.0);";

/// The text of a function with the body of the first row that holds. The last row must always hold.
STRING DefineFunction(std::string_view head, std::initializer_list<SBodyRow> rows);

/// The questions that the rows of both stages ask of a key. A test of several bits holds when any of them is set.
class CShaderStage {
protected:
    explicit CShaderStage(const SShaderInfo& key) : m_key(key) {}

    bool Material(uint32_t bits) const { return (m_key.GetMaterialBits() & bits) != 0; }
    bool Texture(uint32_t bits) const { return (m_key.GetTextureUsedBits() & bits) != 0; }
    bool Vertex(uint32_t bits) const { return (m_key.GetVertexData() & bits) != 0; }
    bool Calc(uint32_t bits) const { return (m_key.GetCalcMode() & bits) != 0; }
    bool Unlit() const { return Calc(CalcMode::kUnlit); }

    /// The vertex stage can compute one light, and no more.
    bool VertexLit() const { return Calc(CalcMode::kLightPerVertex) && m_key.GetTotalLight() == 1; }
    bool VertexSpecular() const;

    SBodyRow Custom(SShaderInfo::CustomCode slot) const;

    /// The text with the key's spec power constant, unless that is 0, in place of the uniform SPECULAR_POWER.
    STRING WithSpecPower(STRING text) const;

    const SShaderInfo& m_key;
};

/// All sixteen functions of the pixel stage. Those that nothing built in calls are there for custom code.
STRING ComposePixelFunctions(const SShaderInfo& key);

/// The same for every key, which acts only through the functions.
STRING ComposePixelMain();

/// Assigns the position and the outputs that the pixel stage reads.
STRING ComposeVertexMain(uint32_t usedOutputs);

/// False, with a log line, for a key that is skinned by other than 1 to 4 bones.
bool CheckBoneCount(const SShaderInfo& key);

/// The vertex functions that the outputs need, for a key that passed CheckBoneCount.
STRING ComposeVertexFunctions(const SShaderInfo& key, uint32_t usedOutputs, const STRING& vertexMain);

} // namespace zarn
