/*
 * Keeps one box in three forms: local, axis-aligned in world space, and oriented in world space.
 * SetLocalBox replaces the local form and Calc3DBox derives the other two from the owner's
 * position, so Calc3DBox has to run after a move. Culling reads the oriented box for the frustum
 * and plane and the local box for the projection, while box queries stay in the owner's space.
 */
#include "Main/GraphicFramework/Scene/Spatial/BoundingVolume.h"

#include "Base/BaseLibrary/Geometry/Frustum.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithOBB.h"

#include <utility>

namespace zarn {

CBoundingVolume::CBoundingVolume(int foid, CDataStorage* properties) : CBoundingInterface(foid, properties)
{
    SetFlag(BOUNDING_NO_PROPAGATION);
}

Result CBoundingVolume::AttachTo(CBase* owner)
{
    const Result result = CBoundingInterface::AttachTo(owner);
    // The owner may have its place, and its blocks, from before.
    Calc3DBox();
    if (CBlockObject* block = BlockOf(owner))
        block->CalcRegion();
    return result;
}

void CBoundingVolume::SetLocalBox(const CBox& box, bool changed)
{
    const CBox old = std::exchange(m_localBox, box);
    // Renewed even without a reported change, because the stored box may differ slightly and a
    // remembered culling result must not outlive it.
    m_stamp = NewChangeStamp();
    if (!changed)
        return;
    // Comes before the message, so that its handlers find the world boxes up to date.
    Calc3DBox();
    if (CBase* owner = GetOwner()) {
        CTemplateMessageData2<CBox, CBox> change(old, m_localBox);
        owner->SendToSelf(MSG_RECALC_REGION, &change);
    }
}

Result CBoundingVolume::Calc3DBox()
{
    const CPositionObject* position = FindPosition();
    // Without a position the local box serves as the world box.
    m_worldBox = position ? position->GetWorldBox(m_localBox) : m_localBox;
    if (position)
        m_orientedBox = COBBox(m_localBox) * position->GetWorldMatrix();
    m_stamp = NewChangeStamp();
    return RESULT_OK;
}

bool CBoundingVolume::Culling(const SCullingData* data) const
{
    if (!data || (data->frustum && !data->frustum->IsLooked(m_orientedBox)))
        return false;
    if (data->clipPlane && !data->clipPlane->IsLooked(m_orientedBox))
        return false;
    // Without both matrices nothing can be projected: the object counts as visible and
    // data->projected stays untouched.
    if (!data->viewProjection || !data->world)
        return true;

    const CBox projected = m_localBox.Projected(*data->viewProjection * *data->world);
    // Merged before the clip volume is tested, so even an object that then fails adds its bounds.
    if (data->projected)
        *data->projected += projected;
    // A frustum has already decided, so the clip volume matters only without one.
    return data->frustum || !data->clipVolume || projected.CollideWithBox(*data->clipVolume);
}

Result CBoundingVolume::CheckCollisionWithOBB(SCheckCollisionWithOBB* query, bool sweep) const
{
    if (!Verify(query))
        return RESULT_INVALID_CALL;
    // Only the sweep is handed the move and the contact fields; the overlap test leaves them as
    // they are.
    const bool meets = sweep ? query->localBox.CollideWithBox(m_localBox, query->localMove, query->contactTime,
                                                              query->secondContactValue, query->normal)
                             : query->localBox.CollideWithBoxOnlyDetection(COBBox(m_localBox));
    return meets ? RESULT_OK : RESULT_FAIL;
}

Result CBoundingVolume::DrawLocalBox(CWindowManagerBase* manager, uint32_t color) const
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device))
        return RESULT_FAIL;
    device->DrawBox(m_localBox, color, IsRenderFill());
    return RESULT_OK;
}

} // namespace zarn
