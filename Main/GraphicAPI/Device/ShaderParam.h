#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/GeneralID.h"

#include <span>
#include <vector>

namespace zarn {

enum class ShaderParamType { Int, Float, Bool, FloatArray, TextureID, Matrix };

/// The value of a shader variable, kept on the CPU. Owned by a CBasicShaderData.
class CShaderParam {
public:
    virtual ~CShaderParam() = default;
    virtual ShaderParamType GetParamType() const = 0;
};

template <class T, ShaderParamType Type>
class CTemplateShaderParam final : public CShaderParam {
public:
    static constexpr ShaderParamType kType = Type;

    explicit CTemplateShaderParam(const T& value) : m_value(value) {}

    ShaderParamType GetParamType() const override { return kType; }
    const T& GetData() const { return m_value; }
    void SetData(const T& value) { m_value = value; }

private:
    T m_value;
};

/// For values with constructors of their own. The same class: every value here is built as a copy of the given one,
/// so no kind needs zeroing first.
template <class T, ShaderParamType Type>
using CTemplateShaderParamNoReset = CTemplateShaderParam<T, Type>;

using CShaderIntParam = CTemplateShaderParam<int, ShaderParamType::Int>;
using CShaderFloatParam = CTemplateShaderParam<float, ShaderParamType::Float>;
using CShaderBoolParam = CTemplateShaderParam<bool, ShaderParamType::Bool>;
using CShaderTextureParam = CTemplateShaderParamNoReset<CGeneralID<1>, ShaderParamType::TextureID>;
using CShaderMatrixParam = CTemplateShaderParamNoReset<CMatrix4, ShaderParamType::Matrix>;

class CShaderFloatArrayParam final : public CShaderParam {
public:
    static constexpr ShaderParamType kType = ShaderParamType::FloatArray;

    CShaderFloatArrayParam() = default;
    explicit CShaderFloatArrayParam(std::span<const float> values) { SetData(values); }

    ShaderParamType GetParamType() const override { return kType; }
    std::span<const float> GetData() const { return m_values; }
    void SetData(std::span<const float> values) { m_values.assign(values.begin(), values.end()); }

private:
    std::vector<float> m_values;
};

/// The value as that kind, or null when there is none or it is of another kind.
template <class Kind>
const Kind* ShaderParamCast(const CShaderParam* param)
{
    return param && param->GetParamType() == Kind::kType ? static_cast<const Kind*>(param) : nullptr;
}

} // namespace zarn
