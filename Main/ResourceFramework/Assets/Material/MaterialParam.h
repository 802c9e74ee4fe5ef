#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/Result.h"
#include "Include/SimpleFlag.h"
#include "Main/GraphicAPI/ShaderSource/ShaderVarNames.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"
#include "Main/ResourceFramework/Assets/Material/MaterialLayout.h"

#include <cstdint>
#include <map>
#include <memory>

namespace zarn {

class CParamSet;
class CResourceManager;
class CShaderData;

/// The kinds of parameter. Material records hold these numbers.
enum MaterialParamType : int {
    MATERIAL_PARAM_INT,
    MATERIAL_PARAM_FLOAT,
    MATERIAL_PARAM_BOOLEAN,
    MATERIAL_PARAM_FLOAT3,
    MATERIAL_PARAM_FLOAT4,
    MATERIAL_PARAM_IMAGE,
    MATERIAL_PARAM_TEXTURE_ID,
    MATERIAL_PARAM_MATRIX,
    MATERIAL_PARAM_FLOAT2,
};

/// One value that a material element feeds to the program, bound to a built-in variable or, by name, to a custom one.
/// Its stored value is read, saved and compared; its current value is what gets drawn. Owned by its element.
class CMaterialParam : public CSimpleFlag<uint8_t> {
public:
    enum Flag : uint8_t {
        kInactive = 0x01,  ///< Its image lies in the alpha channel of another element's.
        kNotSaved = 0x02,  ///< Its record holds the binding alone.
        kKeepsName = 0x04, ///< The name is never taken for a built-in variable.
        kSuppressed = 0x08,
        kOptional = 0x10, ///< Its element is applied even when this does not reach the program.
    };

    /// The local path of each full path.
    using FileMap = std::map<STRING, STRING>;

    /// What a record that names an unknown built-in variable is bound to.
    static constexpr ShaderVarNames kNoVariable = ShaderVarNames(-1);

    CMaterialParam& operator=(const CMaterialParam&) = delete;

    virtual MaterialParamType GetParamType() const = 0;
    /// With a manager, the copy of an image parameter requests its image.
    virtual std::unique_ptr<CMaterialParam> Clone(CResourceManager* manager) const = 0;
    /// Compares kind and stored value, not the binding.
    virtual bool IsEqual(const CMaterialParam* other) const = 0;

    // Binding

    const STRING& GetParamName() const { return m_name; }
    ShaderVarNames GetShaderVar() const { return m_variable; }
    bool IsBuiltIn() const { return m_builtIn; }
    /// Whether it goes by that variable's name.
    bool IsNamedAfter(ShaderVarNames variable) const
    {
        return m_builtIn ? m_variable == variable : m_name == GetShaderVarName(variable);
    }
    /// Binds to the built-in variable that has, or once had, this name; else by the name. Not while in an element.
    void SetParamName(const STRING& name);

    // Value

    /// Sets the current value from exactly as many numbers as it has.
    virtual Result SetUnkownData(int count, const double* values);
    virtual bool IsSetTextureProp(TextureProp) const { return false; }

    /// Without a shader this only tells whether the value is ready.
    Result SetDataOnDevice(CResourceManager* manager, CShaderData* shader)
    {
        return IsActive() ? SetDataOnDeviceBody(manager, shader) : RESULT_OK;
    }
    bool IsActive() const { return !HasFlag(kInactive | kSuppressed); }

    // For parameters that name files, which lie in `folder`

    virtual Result LoadDataOnDevice(const STRING& /*folder*/, CResourceManager*) { return RESULT_OK; }
    virtual void RefreshTexture(CResourceManager*) {}
    virtual void GatherResourceFiles(FileMap&, const STRING& /*folder*/, CResourceManager*) const {}
    virtual Result Optimize(CResourceManager*, const STRING& /*extension*/, const STRING& /*folder*/)
    {
        return RESULT_OK;
    }
    virtual Result ToolConvertToMoonwickBin(CResourceManager*) { return RESULT_OK; }

    // The record, by a resource's format version

    Result LoadData(int version, CResourceManager* manager, CParamSet* set);
    Result SaveData(int version, CParamSet* set) const;

protected:
    CMaterialParam() = default;
    /// A built-in variable brings its own name.
    CMaterialParam(ShaderVarNames variable, const STRING& name, bool builtIn);
    CMaterialParam(const CMaterialParam&) = default;

    virtual Result SetDataOnDeviceBody(CResourceManager* manager, CShaderData* shader) = 0;
    /// Only the newest layout has a `recordVersion`.
    virtual void LoadValue(MaterialLayout layout, const STRING& recordVersion, CResourceManager* manager,
                           CParamSet& set) = 0;
    virtual void SaveValue(MaterialLayout layout, CParamSet& set) const = 0;

    /// Hands a value to the shader's setter for this binding.
    template <class Shader, class... Value>
    Result Send(Shader* shader, const Value&... value) const
    {
        if (!shader)
            return RESULT_OK;
        if (m_builtIn && m_variable != kNoVariable)
            return shader->SetShaderParam(m_variable, value...);
        return shader->SetShaderParam(m_name.c_str(), value...);
    }

private:
    void BindToVariable(ShaderVarNames variable);

    bool m_builtIn = false;
    ShaderVarNames m_variable{};
    STRING m_name;
};

/// The parameter as a T, or null. A file may give any name to any kind.
template <class T>
T* ParamCast(CMaterialParam* param)
{
    return param && param->GetParamType() == T::kParamType ? static_cast<T*>(param) : nullptr;
}

template <class T>
const T* ParamCast(const CMaterialParam* param)
{
    return param && param->GetParamType() == T::kParamType ? static_cast<const T*>(param) : nullptr;
}

class CMaterialParamFactory {
public:
    /// An unbound parameter with its kind's default value. Null for a number that is no kind.
    static std::unique_ptr<CMaterialParam> CreateMaterialParam(int type);
};

} // namespace zarn
