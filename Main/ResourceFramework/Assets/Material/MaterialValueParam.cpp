/*
 * Implements the parameters that hold plain numbers, from a single bool to a matrix, as one
 * template. Reading a record sets both the stored and the current value; SetUnkownData then
 * changes the current one alone, so what it sets is neither saved nor seen by IsEqual.
 * CMaterialParam handles the binding and calls LoadValue and SaveValue at the right place in the
 * record.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/ShaderData.h"

#include <cstring>
#include <type_traits>

namespace zarn {
namespace {

/// By MaterialParamType.
constexpr const char* kClassNames[] = {
    "CMaterialIntParam",       "CMaterialFloatParam",  "CMaterialBooleanParam",
    "CMaterialFloat3Param",    "CMaterialFloat4Param", "CMaterialImageParam",
    "CMaterialTextureIDParam", "CMaterialMatrixParam", "CMaterialFloat2Param",
};

template <class Value>
constexpr Value kDefaultValue{};
// A matrix that nobody has set must leave what it multiplies unchanged; zeros would collapse all
// points into one.
template <>
constexpr CMatrix4 kDefaultValue<CMatrix4> = kIdentityMatrix;

} // namespace

template <class Value, MaterialParamType Type>
CMaterialValueParam<Value, Type>::CMaterialValueParam()
    : m_current(kDefaultValue<Value>), m_stored(kDefaultValue<Value>)
{}

template <class Value, MaterialParamType Type>
std::unique_ptr<CMaterialParam> CMaterialValueParam<Value, Type>::Clone(CResourceManager*) const
{
    return std::make_unique<CMaterialValueParam>(*this);
}

template <class Value, MaterialParamType Type>
bool CMaterialValueParam<Value, Type>::IsEqual(const CMaterialParam* other) const
{
    const auto* same = ParamCast<CMaterialValueParam>(other);
    // The two ways differ at the edges: 0.0 and -0.0 are equal as a float but not within a vector,
    // while a NaN differs from itself as a float but matches the same bits in a vector.
    if constexpr (std::is_arithmetic_v<Value>)
        return same && m_stored == same->m_stored;
    else // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): vectors and matrices are equal only bit for bit.
        return same && std::memcmp(&m_stored, &same->m_stored, sizeof(Value)) == 0;
}

template <class Value, MaterialParamType Type>
Result CMaterialValueParam<Value, Type>::SetUnkownData(int count, const double* values)
{
    // The count must match exactly: three numbers for a FLOAT4 are refused and change nothing.
    if (!Verify(values && count == GetMaterialParamValueCount(Type))) {
        LogDebug("%s::SetUnkownData - invalid data.", kClassNames[Type]);
        return RESULT_FAIL;
    }
    if constexpr (std::is_same_v<Value, int>) {
        // Converting an out-of-range double to int directly is undefined in C++, hence the helper.
        m_current = WrapToInteger<int>(*values);
    } else if constexpr (std::is_arithmetic_v<Value>) {
        // For a bool, 0.5 gives true, as it is compared with zero and not cut to an integer first.
        m_current = static_cast<Value>(*values);
    } else {
        for (size_t i = 0; i < size_t(count); ++i)
            m_current[i] = float(values[i]);
    }
    return RESULT_OK;
}

template <class Value, MaterialParamType Type>
Result CMaterialValueParam<Value, Type>::SetDataOnDeviceBody(CResourceManager*, CShaderData* shader)
{
    // There is a value from construction on, so without a shader this gives RESULT_OK.
    return Send(shader, m_current);
}

template <class Value, MaterialParamType Type>
void CMaterialValueParam<Value, Type>::LoadValue(MaterialLayout, const STRING&, CResourceManager*, CParamSet& set)
{
    set >> m_stored;
    // Drops whatever SetUnkownData had set before.
    m_current = m_stored;
}

template <class Value, MaterialParamType Type>
void CMaterialValueParam<Value, Type>::SaveValue(MaterialLayout, CParamSet& set) const
{
    set << m_stored;
}

// The members are defined in this file, so other files can link just the pairs listed here. A new
// kind also needs a case in CreateMaterialParam and, at its own number, a name in kClassNames.
template class CMaterialValueParam<int, MATERIAL_PARAM_INT>;
template class CMaterialValueParam<float, MATERIAL_PARAM_FLOAT>;
template class CMaterialValueParam<bool, MATERIAL_PARAM_BOOLEAN>;
template class CMaterialValueParam<CIsotope<float, 2>, MATERIAL_PARAM_FLOAT2>;
template class CMaterialValueParam<CVector3, MATERIAL_PARAM_FLOAT3>;
template class CMaterialValueParam<CVector4, MATERIAL_PARAM_FLOAT4>;
template class CMaterialValueParam<CMatrix4, MATERIAL_PARAM_MATRIX>;

} // namespace zarn
