#pragma once

#include "Main/GraphicAPI/Device/BasicShaderData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderAttribute.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

class CGLBindings;
struct SComposedShader;
struct SShaderInfo;

/// A GLSL program. It keeps its sources, and links them whenever it is used while not loaded: at first use, after a
/// failure and after a device loss. On a device that runs no vertex shader a new program stays without sources.
///
/// The setters upload at once, so the program must be the current one. A value that a stage without a shader uses
/// goes to the base class instead.
class COpenGLES2ShaderData final : public CBasicShaderData {
public:
    /// Shader files are not supported: this program never loads.
    COpenGLES2ShaderData(CGraphicAPI* device, const STRING& vertexFile, const STRING& fragmentFile);

    /// `attributeMask` has the AttributeBit of each attribute to bind.
    COpenGLES2ShaderData(CGraphicAPI* device, const STRING& vertexSource, const STRING& fragmentSource,
                         int attributeMask, bool loadNow);

    COpenGLES2ShaderData(CGraphicAPI* device, const SShaderInfo& key, const SComposedShader& composed);
    ~COpenGLES2ShaderData() override;

    ShaderType GetShaderType() const override { return ShaderType::OpenGLES2; }

    /// Compiles and links. A stage that does not compile leaves its source in vs_error.txt or ps_error.txt.
    void LoadToDevice();
    bool UseThisShader() override;
    void ResetForDeviceLost(CGraphicAPI* device) override;

    bool HasUniform(ShaderVarNames variable) const override { return GetLocation(variable) >= 0; }
    int GetAttributeIndex(int attribute) const override { return m_attributeIndices[size_t(attribute)]; }
    int GetMaxAttribute() const override { return m_maxAttribute; }
    void SetVertexDataType(uint32_t type) override;

    /// The location of a uniform that is not built in, or -1. GL is asked once for each name and link.
    int FindCustomVariable(const char* name);

    // A GLSL program needs nothing done around the 3D pass.
    void StartShaderBeforeRender3D() {}
    void EndShaderAfterRender3D() {}

    Result SetShaderDefaultMatrices() override;
    void PrepareShader() override;
    Result ApplyDataToDevice(uint32_t calcMode) override;

    /// Fails: GL ES 2.0 has no fixed pixel pipeline to give the kept values to.
    Result ApplyDataToDeviceForNoPS() { return RESULT_FAIL; }

    using CBasicShaderData::SetShaderParam;
    Result SetShaderParam(ShaderVarNames variable, int value) override;
    Result SetShaderParam(ShaderVarNames variable, float value) override;
    Result SetShaderParam(ShaderVarNames variable, bool value) override;
    Result SetShaderParam(ShaderVarNames variable, const CIsotope<float, 2>& value) override;
    Result SetShaderParam(ShaderVarNames variable, const CVector3& value) override;
    Result SetShaderParam(ShaderVarNames variable, const CVector4& value) override;
    Result SetShaderParam(ShaderVarNames variable, const CMatrix4& value) override;
    Result SetShaderParam(ShaderVarNames variable, std::span<const float> values) override;
    Result SetShaderMatParam(ShaderVarNames variable, std::span<const CMatrix4> matrices);

    /// Binds the texture to the next unit of the pass. An id that names no texture samples white.
    Result SetShaderParam(ShaderVarNames variable, const CGeneralID<1>& texture, CTextureProps props,
                          bool textureFlag) override;

    Result SetShaderParam(const char* name, int value) override;
    Result SetShaderParam(const char* name, float value) override;
    Result SetShaderParam(const char* name, bool value) override;
    Result SetShaderParam(const char* name, const CMatrix4& value) override;

    /// Two, three or four values are one vector; any other number is an array of floats.
    Result SetShaderParam(const char* name, std::span<const float> values) override;

    /// Fails: samplers are always built-in variables.
    Result SetShaderParam(const char* name, const CGeneralID<1>& texture, CTextureProps props,
                          bool textureFlag) override;

private:
    static constexpr int kAbsent = -1;

    struct SCustomVariable {
        std::string name;
        int location;
    };

    /// A number or a vector, as a uniform was last given it.
    struct SUploaded {
        uint32_t size = 0; ///< 0 when unknown.
        bool isInteger = false;
        std::array<uint32_t, 4> words{};

        bool operator==(const SUploaded&) const = default;
    };

    COpenGLES2ShaderData(CGraphicAPI* device, const STRING& name);

    CGLBindings& GetBindings() const;
    int GetLocation(ShaderVarNames variable) const { return m_locations[size_t(variable)]; }
    bool HasVertexShader() const;
    unsigned GetStagesWithoutShader() const;
    bool IsLive(ShaderVarNames variable) const;     ///< A stage that runs a shader uses it.
    bool IsDeferred(ShaderVarNames variable) const; ///< A stage that runs none uses it.

    bool Link();
    void BindAttributes();
    void FindUniforms();
    void AssignFirstTextureUnits();
    void DeleteProgram();

    template <class T>
    Result UploadBuiltIn(ShaderVarNames variable, const T& value);
    template <class T>
    Result UploadCustom(const char* name, const T& value);
    template <class T>
    Result SetBuiltIn(ShaderVarNames variable, const T& value);
    Result BindTexture(ShaderVarNames sampler, const CGeneralID<1>& id, CTextureProps props);

    unsigned m_program = 0;
    int m_nextTextureUnit = 0;
    bool m_diffuseSet = false;
    bool m_repeatsAnySize = false;              ///< GL can repeat a texture whose sides are no powers of two.
    std::optional<uint32_t> m_defaultDataStamp; ///< The device's counter when its values were last uploaded.
    std::array<int, kShaderVarCount> m_locations;
    std::array<SUploaded, kShaderVarCount> m_uploaded;
    std::vector<SCustomVariable> m_customVariables; ///< A handful at most, so searched in order.

    std::array<int, kShaderAttributeCount> m_attributeIndices;
    int m_maxAttribute = kAbsent;
    int m_attributeMask = 0;
    STRING m_vertexSource;
    STRING m_fragmentSource;
};

} // namespace zarn
