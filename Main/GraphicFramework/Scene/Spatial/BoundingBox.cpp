/*
 * Bounds in the form of a box in the owner's local space, which are loaded, saved, replaced by
 * MSG_BOUNDING and tested against lines. The box itself is kept by the base class, and a new one
 * goes through SetBoundingBox, whether it comes from storage or from a message. The line test
 * works in local space, where the faces lie along the axes, and so needs no matrix.
 */
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

#include <optional>

namespace zarn {

namespace {

constexpr const char* kSection = "CBoundingBox";
constexpr const char* kVersion = "CBoundingBox-v001";

constexpr size_t kAxisCount = 3;

/// The t at which the unbounded line start + t * way passes through the face of the box at `level` on `axis`.
std::optional<float> CrossFace(const CBox& box, size_t axis, float level, const CVector3& start, const CVector3& way)
{
    // A line that runs along the face never crosses it, and the division below would blow up.
    if (IsNearZero(way[axis]))
        return std::nullopt;
    const float t = (level - start[axis]) / way[axis];
    CVector3 point = start + way * t;
    // Rounding could leave the point just off the face, and IsIn would then miss a true crossing.
    point[axis] = level;
    return box.IsIn(point) ? std::optional(t) : std::nullopt;
}

} // namespace

CBoundingBox::CBoundingBox(int foid, CDataStorage* properties) : CBoundingVolume(foid, properties)
{
    CBoundingBox::LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CBoundingBox::CloneBody() const
{
    return MakeReference<CBoundingBox>(GetRoleID());
}

Result CBoundingBox::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;
    STRING version;
    if (CParamSet* section = storage->ReadSection(kSection, &version)) {
        SetBoundingBox(section->Read(GetLocalBox()));
        Verify(GetLocalBox().Check());
        // A section of an earlier version gives only the box, and the screen size keeps its value.
        if (version >= kVersion)
            *section >> m_fixedScreenSize;
    }
    return CBoundingInterface::LoadProperty(storage);
}

Result CBoundingBox::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion) << GetLocalBox() << m_fixedScreenSize;
    return CBoundingInterface::SaveProperty(storage);
}

Result CBoundingBox::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // MSG_BOUNDING without a box as its payload is left to the base, like any other message.
    const CBox* box = message == MSG_BOUNDING ? PayloadOf<CBox>(data) : nullptr;
    if (!box)
        return CBoundingInterface::MessageProc(sender, message, data);
    SetBoundingBox(*box);
    return RESULT_OK;
}

bool CBoundingBox::GetRealBox(CBox& box, bool local) const
{
    box = local ? GetLocalBox() : GetWorldBox();
    return true;
}

Result CBoundingBox::CheckCollisionWithLine(SCheckCollisionWithLine* query) const
{
    if (!Verify(query))
        return RESULT_INVALID_CALL;
    const CBox& box = GetLocalBox();
    const bool nearest = query->flags & SCheckCollisionWithLine::kNearest;
    // An end inside the box is enough for a search for any hit. For the nearest one only crossings
    // of a face count, even if the line starts inside.
    if (!nearest && (box.IsIn(query->localStart) || box.IsIn(query->localEnd)))
        return RESULT_OK;

    const CVector3 way = query->localEnd - query->localStart;
    // hitRatio comes in as the nearest hit so far and is only ever lowered. With a box from -1 to
    // 1 and a line along x from -2 to 2, the faces give t = 0.75 and then 0.25, so a ratio of 1
    // ends at 0.25.
    const float ratioBefore = query->hitRatio;
    for (size_t axis = 0; axis < kAxisCount; ++axis) {
        for (const float level : {box.max[axis], box.min[axis]}) {
            const std::optional<float> t = CrossFace(box, axis, level, query->localStart, way);
            // A search for any hit takes the line as endless.
            if (t && !nearest)
                return RESULT_OK;
            if (t && *t >= 0.0f && *t < query->hitRatio)
                query->hitRatio = *t;
        }
    }
    // A box that is hit no nearer than the ratio passed in counts as a miss.
    return query->hitRatio < ratioBefore ? RESULT_OK : RESULT_FAIL;
}

} // namespace zarn
