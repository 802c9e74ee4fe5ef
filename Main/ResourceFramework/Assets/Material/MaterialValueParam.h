/*
 * Holds one plain value of a material in two copies, a stored one and a current one, behind the
 * common parameter interface. The template pairs a C++ type with a kind tag, so that one class
 * body serves each alias below. Both copies start out equal when a value is given, and
 * SetCurrentValue then moves only the current one, which leaves the stored value to be read back.
 * The function at the end turns a kind into a count of numbers.
 */
#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Main/ResourceFramework/Assets/Material/MaterialParam.h"

namespace zarn {

/// A material parameter that is a number, a flag, a vector or a matrix. See the aliases below.
template <class Value, MaterialParamType Type>
class CMaterialValueParam final : public CMaterialParam {
public:
    // Gives the kind from the class alone, with no object; GetParamType gives the same one through
    // a base pointer.
    static constexpr MaterialParamType kParamType = Type;

    /// Zero, or the identity matrix.
    CMaterialValueParam();
    CMaterialValueParam(ShaderVarNames variable, const Value& value)
        : CMaterialParam(variable, {}, true), m_current(value), m_stored(value)
    {}

    const Value& GetStoredValue() const { return m_stored; }
    const Value& GetCurrentValue() const { return m_current; }
    void SetCurrentValue(const Value& value) { m_current = value; }

    MaterialParamType GetParamType() const override { return Type; }
    std::unique_ptr<CMaterialParam> Clone(CResourceManager*) const override;
    bool IsEqual(const CMaterialParam* other) const override;
    Result SetUnkownData(int count, const double* values) override;

private:
    Result SetDataOnDeviceBody(CResourceManager*, CShaderData* shader) override;
    void LoadValue(MaterialLayout, const STRING&, CResourceManager*, CParamSet& set) override;
    void SaveValue(MaterialLayout, CParamSet& set) const override;

    Value m_current;
    Value m_stored;
};

using CMaterialIntParam = CMaterialValueParam<int, MATERIAL_PARAM_INT>;
using CMaterialFloatParam = CMaterialValueParam<float, MATERIAL_PARAM_FLOAT>;
using CMaterialBooleanParam = CMaterialValueParam<bool, MATERIAL_PARAM_BOOLEAN>;
using CMaterialFloat2Param = CMaterialValueParam<CIsotope<float, 2>, MATERIAL_PARAM_FLOAT2>;
using CMaterialFloat3Param = CMaterialValueParam<CVector3, MATERIAL_PARAM_FLOAT3>;
using CMaterialFloat4Param = CMaterialValueParam<CVector4, MATERIAL_PARAM_FLOAT4>;
using CMaterialMatrixParam = CMaterialValueParam<CMatrix4, MATERIAL_PARAM_MATRIX>;

/// How many numbers SetUnkownData takes for a kind. The two texture kinds count as one, and refuse it.
constexpr int GetMaterialParamValueCount(MaterialParamType type)
{
    switch (type) {
    case MATERIAL_PARAM_FLOAT2:
        return 2;
    case MATERIAL_PARAM_FLOAT3:
        return 3;
    case MATERIAL_PARAM_FLOAT4:
        return 4;
    case MATERIAL_PARAM_MATRIX:
        return int(CMatrix4::kElementCount);
    // Integers, floats and flags end here too. A new kind with several numbers needs its own case,
    // or it would count as 1.
    default:
        return 1;
    }
}

} // namespace zarn
