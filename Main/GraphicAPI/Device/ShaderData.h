#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Math/Isotope.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Include/SimpleFlag.h"
#include "Main/GraphicAPI/ShaderSource/ShaderVarNames.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <cstdint>
#include <span>

namespace zarn {

class CGraphicAPI;
class CMatrix4;
class CVector3;
class CVector4;

/// A GPU program as the rest of the engine drives it. Owned by the device's shader manager, GL thread only.
///
/// A material pass runs on the current program: PrepareShader, then the setters, then ApplyDataToDevice. The flag
/// word collects the MaterialBit values of the elements applied in that pass.
class CShaderData : public CGeneralObject<1>, public CSimpleFlag<uint32_t> {
public:
    enum class ShaderType : uint32_t { None = 0, OpenGLES2 = 2 };

    CShaderData(const CShaderData&) = delete;
    CShaderData& operator=(const CShaderData&) = delete;

    CGraphicAPI* GetGraphicAPI() const { return m_device; }
    const STRING& GetName() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }
    virtual ShaderType GetShaderType() const = 0;

    /// Makes this the program that draws. False when it cannot be loaded.
    virtual bool UseThisShader();

    /// Brings the values that the device supplies (matrices, light, time) up to date.
    virtual Result SetShaderDefaultMatrices() = 0;

    virtual void PrepareShader() = 0;
    virtual Result SetShaderTechnique(const char* name) = 0;
    virtual Result SetShaderTechnique(int index) = 0;

    /// Ends a material pass: projects the device's soft shadow or shadow map when the calc mode asks for one.
    virtual Result ApplyDataToDevice(uint32_t calcMode);

    virtual Result BeginRender() = 0;
    virtual Result EndRender() = 0;

    // Built-in variables. A program answers RESULT_NOT_HANDLED for one that it lacks.
    virtual bool HasUniform(ShaderVarNames) const { return true; }
    virtual Result SetShaderParam(ShaderVarNames variable, int value) = 0;
    virtual Result SetShaderParam(ShaderVarNames variable, float value) = 0;
    virtual Result SetShaderParam(ShaderVarNames variable, bool value) = 0;
    virtual Result SetShaderParam(ShaderVarNames variable, const CIsotope<float, 2>& value);
    virtual Result SetShaderParam(ShaderVarNames variable, const CVector3& value);
    virtual Result SetShaderParam(ShaderVarNames variable, const CVector4& value);
    virtual Result SetShaderParam(ShaderVarNames variable, const CMatrix4& value) = 0;
    virtual Result SetShaderParam(ShaderVarNames variable, std::span<const float> values) = 0;

    /// Empty properties stand for the texture's own. The flag travels with a material's textures; no program reads it.
    virtual Result SetShaderParam(ShaderVarNames variable, const CGeneralID<1>& texture, CTextureProps props,
                                  bool textureFlag) = 0;

    // Custom variables.
    virtual Result SetShaderParam(const char* name, int value) = 0;
    virtual Result SetShaderParam(const char* name, float value) = 0;
    virtual Result SetShaderParam(const char* name, bool value) = 0;
    Result SetShaderParam(const char* name, const CIsotope<float, 2>& value);
    Result SetShaderParam(const char* name, const CVector3& value);
    Result SetShaderParam(const char* name, const CVector4& value);
    virtual Result SetShaderParam(const char* name, const CMatrix4& value) = 0;
    virtual Result SetShaderParam(const char* name, std::span<const float> values) = 0;
    virtual Result SetShaderParam(const char* name, const CGeneralID<1>& texture, CTextureProps props,
                                  bool textureFlag) = 0;

    // A pointer or a plain array would otherwise be taken for a bool.
    Result SetShaderParam(ShaderVarNames, const void*) = delete;
    Result SetShaderParam(const char*, const void*) = delete;

    /// The layout code of the vertices about to be drawn.
    virtual void SetVertexDataType(uint32_t type) { m_vertexDataType = type; }
    uint32_t GetVertexDataType() const { return m_vertexDataType; }

    /// The location of a ShaderAttribute, or -1 when the program lacks it.
    virtual int GetAttributeIndex(int attribute) const { return attribute; }

    /// The highest location in use, or -1 when there is none.
    virtual int GetMaxAttribute() const { return -1; }

    virtual void ResetForDeviceLost(CGraphicAPI*) {}
    virtual void InitForDeviceLost(CGraphicAPI*) {}

protected:
    CShaderData(CGraphicAPI* device, const STRING& name) : m_device(device), m_name(name) {}

    void SetLoaded(bool loaded) { m_loaded = loaded; }

private:
    Result ProjectSoftShadow();
    void ProjectShadowMap();

    CGraphicAPI* m_device;
    STRING m_name;
    uint32_t m_vertexDataType = 0;
    bool m_loaded = false;
};

/// Maps clip space x and y onto the texture coordinates of a texture of that size, shifted by half a texel.
CMatrix4 MakeTextureBiasMatrix(int width, int height);

} // namespace zarn
