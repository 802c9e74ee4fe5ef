/*
 * Builds a key's matrix from its parts and blends two keys. Rotation and scale are kept beside the
 * composed matrix because a blend interpolates each part on its own and composes again; mixing the
 * finished matrices would distort the rotation. Position needs no copy, as it can be read back
 * from the matrix.
 */
#include "Main/ResourceFramework/Assets/Animation/OneMatrixData.h"

namespace zarn {
namespace {

CMatrix4 Compose(const CVector3& position, const CQuaternion& rotation, const CMatrix4* scale)
{
    CMatrix4 matrix = scale ? rotation.ConvertToMatrix() * *scale : rotation.ConvertToMatrix();
    matrix.Translate(position);
    return matrix;
}

} // namespace

SOneMatrixData::SOneMatrixData(const CVector3& position, const CQuaternion& keyRotation, const CMatrix4* scaleMatrix)
    : rotation(keyRotation)
{
    // An identity scale is stored as none, which keeps Lerp on its short path.
    if (scaleMatrix && !scaleMatrix->IsIdentity())
        scale = std::make_shared<const CMatrix4>(*scaleMatrix);
    matrix = Compose(position, rotation, scale.get());
}

SOneMatrixData::SOneMatrixData(const CVector3& position, const CQuaternion& keyRotation,
                               const CQuaternion& scaleOrientation, const CVector3& scaleFactors, float factor)
    : rotation(keyRotation)
{
    matrix.SetMatrix(position, rotation, scaleOrientation, scaleFactors, factor);
    // Unit factors alone do not mean there is no scale: a negative `factor` still mirrors and has
    // to be kept for blending.
    if (factor >= 0.0f && scaleFactors.Equal(kOneVector))
        return;
    CMatrix4 scaleMatrix = kIdentityMatrix;
    scaleMatrix.Scale(scaleOrientation, scaleFactors, factor);
    scale = std::make_shared<const CMatrix4>(scaleMatrix);
}

CMatrix4 SOneMatrixData::Lerp(const SOneMatrixData& other, float t) const
{
    const CVector3 position = matrix.GetPosition().Lerp(other.matrix.GetPosition(), t);
    const CQuaternion turn = rotation.SLerp(other.rotation, t);
    if (!scale && !other.scale)
        return Compose(position, turn, nullptr);
    // A key without scale counts as identity, so halfway between none and a scale of 3 the result
    // is 2.
    const CMatrix4 size = (scale ? *scale : kIdentityMatrix).Lerp(other.scale ? *other.scale : kIdentityMatrix, t);
    return Compose(position, turn, &size);
}

} // namespace zarn
