#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Main/GraphicAPI/ShaderSource/ShaderModes.h"

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

class CParamSet;

/// A uniform that a custom shader description adds.
struct SShaderVariable {
    STRING type; ///< A dialect type word, such as "FLOAT4".
    STRING name;
    STRING initialValue; ///< One number, or numbers separated by commas inside braces.
    int arraySize = 0;   ///< Above 1 the uniform is an array.
};

/// The shader key: one value that names a GPU program completely.
///
/// Six simple fields describe the draw. The rest is the custom description that a material may bring: a fixed specular
/// power, uniforms of its own, and replacement bodies for generated functions. A simple key has only the six fields;
/// one is built and looked up for every draw, and allocates nothing.
struct SShaderInfo {
    /// The generated functions whose bodies can be replaced. Files and scripts hold these numbers.
    enum CustomCode : int {
        kLightFactor,
        kBasicLightColor,
        kDefaultMaterialColor,
        kAdditionalLightColor,
        kSpecularLevel,
        kGlowColor,
        kOpacity,
        kColorAdjust,
        kNormalInPixel,
        kInputPosition,
        kTextureCoord,
        kLightmapTextureCoord,
        kCustom1Output,
        kCustom2Output,
        kCustom3Output,
        kAmbientColor,
        kDiffuseColor,
        kDiffuseFactor,
        kCustomCodeCount
    };

    static constexpr float kDefaultSpecPower = 2.0f;

    SShaderInfo() = default;

    /// A simple key.
    SShaderInfo(uint32_t materialBits, uint32_t textureUsedBits, uint32_t vertexData, uint32_t bonesSkinned,
                uint32_t calcMode, int totalLight)
        : m_fields{materialBits, textureUsedBits, vertexData, bonesSkinned, calcMode, totalLight}, m_simple(true)
    {}

    SShaderInfo(const SShaderInfo& source) { *this = source; }

    /// A simple source gives only its six fields and its mark: this key's description stays.
    /// The temporary data are never copied.
    SShaderInfo& operator=(const SShaderInfo& source);

    uint32_t GetMaterialBits() const { return m_fields.materialBits; }
    /// The MaterialBit of each map that has a texture.
    uint32_t GetTextureUsedBits() const { return m_fields.textureUsedBits; }
    uint32_t GetVertexData() const { return m_fields.vertexData; }
    uint32_t GetTotalBoneSkinned() const { return m_fields.bonesSkinned; }
    uint32_t GetCalcMode() const { return m_fields.calcMode; }
    int GetTotalLight() const { return m_fields.totalLight; }
    bool IsSimple() const { return m_simple; }

    void SetMaterialBits(uint32_t bits) { m_fields.materialBits = bits; }
    void SetTextureUsedBits(uint32_t bits) { m_fields.textureUsedBits = bits; }
    void SetVertexData(uint32_t bits) { m_fields.vertexData = bits; }
    void SetTotalBoneSkinned(uint32_t bones) { m_fields.bonesSkinned = bones; }
    void SetCalcMode(uint32_t mode) { m_fields.calcMode = mode; }
    void SetTotalLight(int lights) { m_fields.totalLight = lights; }

    /// Takes the six fields, but not the simple mark.
    void CopySimpleInfoFrom(const SShaderInfo& source) { m_fields = source.m_fields; }

    /// Written into the program as a number, except that 0 leaves the power to the uniform SPECULAR_POWER.
    float GetSpecPowerConstant() const { return m_specPower; }
    bool HasSpecPowerConstant() const { return m_specPower != kDefaultSpecPower; }
    /// A power that is not finite could be neither ordered nor compiled, and becomes the default.
    void SetSpecPowerConstant(float power);

    uint32_t GetCustomMode() const { return m_customMode; }
    void SetCustomMode(uint32_t mode) { m_customMode = mode; }

    /// Bit k is set when slot k holds code.
    uint32_t GetCustomCodeMask() const { return m_codeMask; }
    bool HasCustomShaderCode(CustomCode slot) const { return (m_codeMask & CodeBit(slot)) != 0; }
    /// Empty for a slot without code.
    const STRING& GetCustomShaderCode(CustomCode slot) const;
    /// An empty text clears the slot, and a slot that does not exist is a failed check.
    /// Updates the custom mode's kOwnOpacity and kLightPerPixel.
    void SetCustomShaderCode(CustomCode slot, const STRING& code);

    std::span<const SShaderVariable> GetVariables() const { return m_variables; }
    void SetVariables(std::vector<SShaderVariable> variables);

    /// Drops the custom variables and the temporary data, and nothing else.
    void Reset();

    /// Adds the other key's material, texture and mode bits, its spec power if it has one, and its code for the slots
    /// that are empty here. Null adds nothing.
    void Merge(const SShaderInfo* other);

    /// Writes the custom description. The six simple fields are not saved.
    void SaveData(CParamSet* set) const;
    /// Reads a custom description. With `full`, a header with the six simple fields comes first.
    void LoadData(CParamSet* set, bool full);

    /// The temporary data: the initial values of a variable as LoadData read them, with its type number (a material
    /// parameter kind) and their count. Null once they are deleted, and in a copy of the key.
    const double* GetTempInitRealValues(int index, int& type, int& count) const;
    void DeleteTempData() { m_tempData.clear(); }

    /// Lua statements that fill the table `name` with the custom codes, or with the custom variables.
    STRING GetCustomShaderCodeForSave(const STRING& name) const;
    STRING GetVariableCodeForSave(const STRING& name) const;

    // Of the custom variables, comparisons see only how many there are.
    bool operator==(const SShaderInfo& other) const;
    bool operator<(const SShaderInfo& other) const { return Compare(other) < 0; }
    bool operator>(const SShaderInfo& other) const { return Compare(other) > 0; }

private:
    /// Declared in the order in which they sort.
    struct SSimpleFields {
        uint32_t materialBits = 0;
        uint32_t textureUsedBits = 0;
        uint32_t vertexData = 0;
        uint32_t bonesSkinned = 0;
        uint32_t calcMode = 0;
        int32_t totalLight = 0;

        std::strong_ordering operator<=>(const SSimpleFields&) const = default;
    };

    struct SInitialValues {
        int type = 0;
        std::vector<double> values;
    };

    static constexpr uint32_t CodeBit(CustomCode slot) { return 1u << slot; }

    std::partial_ordering Compare(const SShaderInfo& other) const
    {
        const std::strong_ordering order = m_fields <=> other.m_fields;
        if (order != 0 || (m_simple && other.m_simple))
            return order;
        return CompareDescriptions(other);
    }

    std::partial_ordering CompareDescriptions(const SShaderInfo& other) const;
    void LoadSimpleFields(CParamSet& set);
    void LoadVariables(CParamSet& set);
    void LoadCodes(CParamSet& set, const STRING& version);

    SSimpleFields m_fields;
    bool m_simple = false;
    float m_specPower = kDefaultSpecPower;
    uint32_t m_customMode = 0;
    uint32_t m_codeMask = 0;
    std::vector<STRING> m_codes; ///< By slot; no entries until the first code is stored.
    std::vector<SShaderVariable> m_variables;
    std::vector<SInitialValues> m_tempData; ///< One for each variable, or none.
};

} // namespace zarn
