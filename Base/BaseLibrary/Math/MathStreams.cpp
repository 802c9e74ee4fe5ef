/*
 * Passes isotopes, vectors, quaternions and matrices through a CParamSet as plain runs of numbers,
 * one stream operation to a component. No count or shape goes in front, so a reader has to ask for
 * the same shapes in the same order as the writer. Both operators of a pair must therefore list
 * their components alike.
 */
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/ClientQuaternion.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Base/BaseLibrary/Math/Isotope.h"
#include "Include/ParamSet.h"

namespace zarn {

template <typename T, size_t N>
CParamSet& operator<<(CParamSet& stream, const CIsotope<T, N>& value)
{
    for (size_t i = 0; i < N; ++i)
        stream << value[i];
    return stream;
}

template <typename T, size_t N>
CParamSet& operator>>(CParamSet& stream, CIsotope<T, N>& value)
{
    for (size_t i = 0; i < N; ++i)
        stream >> value[i];
    return stream;
}

// The template bodies are visible in this source file alone, so other sources link against these
// instantiations. Another component type, double for instance, would compile there and fail at
// link time.
template CParamSet& operator<<(CParamSet&, const CIsotope<float, 2>&);
template CParamSet& operator<<(CParamSet&, const CIsotope<float, 3>&);
template CParamSet& operator<<(CParamSet&, const CIsotope<int, 2>&);
template CParamSet& operator<<(CParamSet&, const CIsotope<int, 3>&);
template CParamSet& operator<<(CParamSet&, const CIsotope<unsigned, 2>&);
template CParamSet& operator<<(CParamSet&, const CIsotope<unsigned, 3>&);
template CParamSet& operator>>(CParamSet&, CIsotope<float, 2>&);
template CParamSet& operator>>(CParamSet&, CIsotope<float, 3>&);
template CParamSet& operator>>(CParamSet&, CIsotope<int, 2>&);
template CParamSet& operator>>(CParamSet&, CIsotope<int, 3>&);
template CParamSet& operator>>(CParamSet&, CIsotope<unsigned, 2>&);
template CParamSet& operator>>(CParamSet&, CIsotope<unsigned, 3>&);

CParamSet& operator<<(CParamSet& stream, const CVector4& vector)
{
    return stream << vector.x << vector.y << vector.z << vector.w;
}

CParamSet& operator>>(CParamSet& stream, CVector4& vector)
{
    return stream >> vector.x >> vector.y >> vector.z >> vector.w;
}

CParamSet& operator<<(CParamSet& stream, const CQuaternion& quaternion)
{
    return stream << quaternion.x << quaternion.y << quaternion.z << quaternion.w;
}

CParamSet& operator>>(CParamSet& stream, CQuaternion& quaternion)
{
    return stream >> quaternion.x >> quaternion.y >> quaternion.z >> quaternion.w;
}

// Elements go out in the storage order of m. With tags on, a CBinarySet puts a tag before each of
// them.
CParamSet& operator<<(CParamSet& stream, const CMatrix4& matrix)
{
    for (const float element : matrix.m)
        stream << element;
    return stream;
}

CParamSet& operator>>(CParamSet& stream, CMatrix4& matrix)
{
    for (float& element : matrix.m)
        stream >> element;
    return stream;
}

} // namespace zarn
