// The polar decomposition M = f Q (U K Uᵀ) of a matrix's 3x3 part: a sign, a rotation, and a stretch by the factors K
// along the axes U. It turns U until the images of its axes under M are perpendicular (one-sided Jacobi rotations).
// Their lengths are then K, and Q is what takes the axes onto their images.

#include "Base/BaseLibrary/Math/ClientMatrix.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarn {
namespace {

using Vector = CIsotope<double, 3>;
using Basis = std::array<Vector, 3>;

/// Images this close to perpendicular are left alone, so that rounding noise does not turn the axes of an even scale.
constexpr double kPerpendicularCosine = 1.0e-6;
/// An image this much shorter than the longest has no direction of its own.
constexpr double kFlatRatio = 1.0e-10;
/// A handful is enough for any finite matrix.
constexpr int kMaxSweeps = 24;

double Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Vector& v)
{
    return std::sqrt(Dot(v, v));
}

/// Three perpendicular unit axes, and where the matrix takes them.
struct SStretch {
    Basis axes;
    Basis images;
};

/// Turns two axes by the least angle that makes their images perpendicular. False when they already are.
bool MakePerpendicular(SStretch& stretch, size_t i, size_t j)
{
    const double squareI = Dot(stretch.images[i], stretch.images[i]);
    const double squareJ = Dot(stretch.images[j], stretch.images[j]);
    const double overlap = Dot(stretch.images[i], stretch.images[j]);
    if (!(std::fabs(overlap) > kPerpendicularCosine * std::sqrt(squareI * squareJ)))
        return false;

    const double cotangent = (squareJ - squareI) / (2.0 * overlap);
    const double tangent = std::copysign(1.0, cotangent) / (std::fabs(cotangent) + std::hypot(1.0, cotangent));
    const double cosine = 1.0 / std::hypot(1.0, tangent);
    const double sine = cosine * tangent;
    for (Basis* basis : {&stretch.axes, &stretch.images}) {
        const Vector a = (*basis)[i];
        const Vector b = (*basis)[j];
        (*basis)[i] = a * cosine - b * sine;
        (*basis)[j] = a * sine + b * cosine;
    }
    return true;
}

SStretch FindStretch(const CMatrix4& matrix)
{
    SStretch stretch;
    for (size_t i = 0; i < 3; ++i) {
        const CVector3 column = matrix.GetColumn(i);
        stretch.axes[i][i] = 1.0;
        stretch.images[i] = {column.x, column.y, column.z};
    }

    bool turned = true;
    for (int sweep = 0; turned && sweep < kMaxSweeps; ++sweep) {
        turned = false;
        for (size_t i = 0; i < 3; ++i)
            turned |= MakePerpendicular(stretch, i, (i + 1) % 3);
    }
    return stretch;
}

/// Any order and any signs of the axes describe the same stretch. Those nearest to the world's axes keep the factors
/// in their places, and blend best from one animation key to the next.
SStretch NearestToWorldAxes(const SStretch& stretch)
{
    std::array<size_t, 3> order = {0, 1, 2};
    std::array<size_t, 3> bestOrder = order;
    double bestAlignment = 0.0;
    do {
        double alignment = 0.0;
        for (size_t i = 0; i < 3; ++i)
            alignment += std::fabs(stretch.axes[order[i]][i]);
        if (alignment > bestAlignment) {
            bestAlignment = alignment;
            bestOrder = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));

    SStretch nearest;
    for (size_t i = 0; i < 3; ++i) {
        const double sign = std::copysign(1.0, stretch.axes[bestOrder[i]][i]);
        nearest.axes[i] = stretch.axes[bestOrder[i]] * sign;
        nearest.images[i] = stretch.images[bestOrder[i]] * sign;
    }
    return nearest;
}

/// The directions of the images. Those that the matrix flattens are chosen to complete a right-handed basis.
Basis GetImageDirections(const SStretch& stretch, const Vector& lengths)
{
    std::array<size_t, 3> byLength = {0, 1, 2};
    std::sort(byLength.begin(), byLength.end(), [&](size_t a, size_t b) { return lengths[a] > lengths[b]; });
    auto [longest, middle, shortest] = byLength;
    const double flat = lengths[longest] * kFlatRatio;
    if (lengths[longest] == 0.0)
        return stretch.axes;

    Basis directions;
    directions[longest] = stretch.images[longest] / lengths[longest];
    if (lengths[middle] > flat) {
        directions[middle] = stretch.images[middle] / lengths[middle];
    } else {
        const Vector& known = directions[longest];
        if (std::fabs(Dot(stretch.axes[middle], known)) > std::fabs(Dot(stretch.axes[shortest], known)))
            std::swap(middle, shortest);
        const Vector rest = stretch.axes[middle] - known * Dot(stretch.axes[middle], known);
        directions[middle] = rest / Length(rest);
    }
    directions[shortest] = lengths[shortest] > flat
                               ? stretch.images[shortest] / lengths[shortest]
                               : Cross(directions[(shortest + 1) % 3], directions[(shortest + 2) % 3]);
    return directions;
}

CVector3 ToFloats(const Vector& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

/// The matrix that turns the basis into the world's axes.
CMatrix4 FromRows(const Basis& basis, double sign = 1.0)
{
    return {ToFloats(basis[0] * sign), ToFloats(basis[1] * sign), ToFloats(basis[2] * sign)};
}

struct SAffineParts {
    CVector3 translation;
    CQuaternion rotation;
    CQuaternion scaleOrientation;
    CVector3 scale;
    float sign = 1.0f;

    explicit SAffineParts(const CMatrix4& matrix)
    {
        matrix.DecomposeAffine(translation, rotation, scaleOrientation, scale, sign);
    }
};

} // namespace

void CMatrix4::DecomposeAffine(CVector3& translation, CQuaternion& rotation, CQuaternion& scaleOrientation,
                               CVector3& scale, float& sign) const
{
    const SStretch stretch = NearestToWorldAxes(FindStretch(*this));
    const Vector lengths(Length(stretch.images[0]), Length(stretch.images[1]), Length(stretch.images[2]));
    const Basis directions = GetImageDirections(stretch, lengths);

    translation = GetColumn(3);
    scale = ToFloats(lengths);
    sign = Dot(directions[0], Cross(directions[1], directions[2])) < 0.0 ? -1.0f : 1.0f;

    // FromRotationMatrix takes the transpose of the rotation that is wanted.
    const CMatrix4 intoAxes = FromRows(stretch.axes);
    scaleOrientation.FromRotationMatrix(intoAxes);
    rotation.FromRotationMatrix(intoAxes.Transpose() * FromRows(directions, sign));
}

CVector3 CMatrix4::GetRotation() const
{
    return SAffineParts(*this).rotation.ConvertDegreeVector();
}

CVector3 CMatrix4::GetScale(float* sign) const
{
    const SAffineParts parts(*this);
    if (sign)
        *sign = parts.sign;
    return parts.scale * parts.sign;
}

} // namespace zarn
