/*
 * Keeps a sphere in the owner's space as radius and centre, and derives from it the cube that the
 * base class culls and collides with. Loading, a bounding message and direct calls all set the
 * sphere through SetBoundingSphere, so sphere and cube stay in step. Only the line query works
 * with the sphere itself.
 */
#include "Main/GraphicFramework/Scene/Spatial/BoundingSphere.h"

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

#include <cmath>

namespace zarn {

namespace {

constexpr const char* kSection = "CBoundingSphere";
constexpr const char* kVersion = "1";

} // namespace

CBoundingSphere::CBoundingSphere(int foid, CDataStorage* properties) : CBoundingVolume(foid, properties)
{
    // The qualified call names this class's loader, since a virtual call in a constructor would
    // not reach a further derived one anyway.
    CBoundingSphere::LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CBoundingSphere::CloneBody() const
{
    return MakeReference<CBoundingSphere>(GetRoleID());
}

Result CBoundingSphere::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;
    if (CParamSet* section = storage->ReadSection(kSection)) {
        // Radius before centre, the order in which SaveProperty writes them; separate statements
        // keep the reads in that order.
        const float radius = section->Read(m_radius);
        SetBoundingSphere(radius, section->Read(m_center));
        Verify(m_radius > 0.0f);
    }
    return CBoundingInterface::LoadProperty(storage);
}

Result CBoundingSphere::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << m_radius << m_center;
    return CBoundingInterface::SaveProperty(storage);
}

Result CBoundingSphere::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CBox* box = message == MSG_BOUNDING ? PayloadOf<CBox>(data) : nullptr;
    if (!box)
        return CBoundingInterface::MessageProc(sender, message, data);
    // Only the x extent counts, so a box with different extents in y or z still gives a sphere
    // sized by x.
    SetBoundingSphere(box->GetRadius().x, box->GetCenter());
    return RESULT_OK;
}

void CBoundingSphere::SetBoundingSphere(float radius, const CVector3& center)
{
    // Compared before the members are overwritten. A nearly equal sphere is still stored, but the
    // owner is not told.
    const bool changed = !IsNearEqual(radius, m_radius) || !center.Equal(m_center);
    m_radius = radius;
    m_center = center;
    SetLocalBox({center - kOneVector * radius, center + kOneVector * radius}, changed);
}

bool CBoundingSphere::GetRealBox(CBox& box, bool /*local*/) const
{
    box = GetLocalBox();
    return true;
}

Result CBoundingSphere::CheckCollisionWithLine(SCheckCollisionWithLine* query) const
{
    if (!Verify(query))
        return RESULT_INVALID_CALL;
    const bool nearest = query->flags & SCheckCollisionWithLine::kNearest;
    const float squaredRadius = m_radius * m_radius;
    const CVector3 toCenter = m_center - query->localStart;
    const bool startsInside = toCenter.SquaredLength() <= squaredRadius;
    // Any hit will do here, so hitRatio stays as it was.
    if (startsInside && !nearest)
        return RESULT_OK;

    // The line comes closest to the centre at `closest`, and lies in the sphere for half a chord to either side.
    CVector3 direction = query->localEnd - query->localStart;
    const float length = direction.Normalize();
    const float closest = direction.DotProduct(toCenter);
    const float squaredHalfChord = squaredRadius - (toCenter - direction * closest).SquaredLength();
    if (length == 0.0f || squaredHalfChord < 0.0f || (!startsInside && closest <= 0.0f))
        return RESULT_FAIL;

    const float halfChord = std::sqrt(squaredHalfChord);
    // From outside the hit is the entry, from inside the exit. Start 0, end 10 and radius 3 along
    // one axis: a centre at 5 gives (5 - 3) / 10 = 0.2, a centre at 1 gives (1 + 3) / 10 = 0.4.
    const float ratio = (startsInside ? closest + halfChord : closest - halfChord) / length;
    if (!nearest)
        return ratio <= 1.0f ? RESULT_OK : RESULT_FAIL;
    // The caller's hitRatio is the limit to beat, so one query can pass over several objects and
    // keep the nearest hit; a tie leaves the earlier one.
    if (!(ratio <= 1.0f && ratio < query->hitRatio))
        return RESULT_FAIL;
    query->hitRatio = ratio;
    return RESULT_OK;
}

} // namespace zarn
