/*
 * Draws and picks lines in the owner's space, either through a stored list of points or between
 * the positions of two target objects. With targets, CalcLinePosition works out the ends anew for
 * each draw and each pick, and passes their box to the owner's bounds. A timer set on attaching
 * does the same once without drawing, so that the bounds do not depend on a first draw. Loading
 * and saving handle this class's section and then leave the rest to the base class.
 */
#include "Main/GraphicFramework/Rendering/Components/RenderLine.h"

#include "Base/BaseFramework/Messages/FOFunctionHandler.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

#include <optional>

namespace zarn {
namespace {

constexpr const char* kSection = "CRenderLine";
// Sections from this version on hold the mode flag. Versions are compared as strings, so a later
// one must also sort after this.
constexpr const char* kVersion = "CRenderLine-v001";

/// The point of a segment that shows within the query's tolerance of its screen point.
std::optional<CVector3> PickSegment(const CVector3& a, const CVector3& b, const CMatrix4& toScreen,
                                    const SCheckCollisionWithLine& query)
{
    const auto project = [&](const CVector3& point) {
        const CVector3 projected = toScreen * point;
        return CVector3(projected.x, projected.y, 0.0f);
    };
    const CVector3 along = project(b) - project(a);
    const CVector3 toPointer = query.screenPoint - project(a);
    // Ends that fall on one screen point give no direction, and the division below would be by
    // zero.
    if (along.SquaredLength() == 0.0f)
        return std::nullopt;
    // How far along the segment the pointer lies: from (0, 0) to (10, 0) with the pointer at (4,
    // 3), t is 40 / 100 = 0.4 and the distance 3.
    const float t = toPointer.DotProduct(along) / along.SquaredLength();
    if (t >= 0.0f && t <= 1.0f && (toPointer - along * t).Length(false) < query.screenTolerance)
        return a.Lerp(b, t);
    return std::nullopt;
}

Result PickSegments(std::span<const CVector3> points, const CMatrix4& toScreen, SCheckCollisionWithLine& query)
{
    Result result = RESULT_FAIL;
    // Each pair of points is a segment of its own; an odd point at the end is ignored.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const std::optional<CVector3> hit = PickSegment(points[i], points[i + 1], toScreen, query);
        if (!hit)
            continue;
        result = RESULT_OK;
        // The distance from the query's start as a share of its length: a hit 5 away on a line of
        // 20 gives 0.25. Only a smaller ratio replaces the stored one, but a hit counts as success
        // either way.
        const float ratio = (*hit - query.localStart).Length() / (query.localEnd - query.localStart).Length();
        if (ratio < query.hitRatio) {
            query.hitRatio = ratio;
            break;
        }
    }
    return result;
}

} // namespace

CRenderLine::CRenderLine(int foid, CDataStorage* properties) : CRenderObject(foid, properties)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CRenderLine::CloneBody() const
{
    return MakeReference<CRenderLine>(this);
}

Result CRenderLine::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    if (CParamSet* section = storage->ReadSection(kSection, &version))
        LoadSection(*section, version >= STRING(kVersion));
    return CRenderObject::LoadProperty(storage);
}

void CRenderLine::LoadSection(CParamSet& section, bool hasMode)
{
    m_points.clear();
    section >> AsULong(m_lineColor);
    const size_t count = std::max(section.Read<int32_t>(), 0);
    // Read only if the section has it: in an older one, the next value already belongs to the
    // first target.
    m_pointsMode = hasMode && section.Read<bool>();

    if (m_pointsMode) {
        // The stored count alone is not relied on: reading also stops where the data ends or has
        // the wrong format.
        while (m_points.size() < count && !section.IsAllRead() && !section.IsWrongFormat())
            section >> m_points.emplace_back();
    } else {
        for (CGeneralID<1000>& target : std::span(m_targets).first(std::min(count, kEndCount)))
            section >> target.ID >> target.ContextID;
    }
}

Result CRenderLine::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    // The order must match LoadSection, which needs the mode before it can tell points from
    // targets.
    section << ULong(m_lineColor) << static_cast<int32_t>(m_pointsMode ? m_points.size() : kEndCount) << m_pointsMode;
    if (m_pointsMode) {
        for (const CVector3& point : m_points)
            section << point;
    } else {
        for (const CGeneralID<1000>& target : m_targets)
            section << target.ID << target.ContextID;
    }
    return CRenderObject::SaveProperty(storage);
}

Result CRenderLine::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // Until its bounds are on the line, a camera may cull the owner and never draw it.
    if (CTimeManager* timers = m_pointsMode ? nullptr : owner->GetTimeManager()) {
        timers->SetTimer(owner->GetID(), "calcLineTimer", 0, 0,
                         MakeFOHandler(owner, GetRoleID(), &CRenderLine::CalcLineHandler), owner->GetID());
    }
    return CRenderObject::AttachTo(owner);
}

Result CRenderLine::CalcLineHandler()
{
    const CDeletionPin pin;
    Ends ends;
    // Called for its effect on the owner's bounds; the ends are dropped, and RenderBody works them
    // out again.
    Verify(CalcLinePosition(ends));
    return RESULT_OK;
}

CBase* CRenderLine::GetTarget(TargetPoint point) const
{
    const CGeneralID<1000>& target = m_targets[static_cast<size_t>(point)];
    if (target.IsNull()) {
        LogDebug("CRenderLine::GetTarget - local name is not supported.");
        return nullptr;
    }
    return FindObject(GetOwner()->GetGlobalData(), target);
}

bool CRenderLine::CalcLinePosition(Ends& ends)
{
    // The ends stay as they were: callers use m_points in this mode.
    if (m_pointsMode)
        return true;
    const CPositionObject* position = PositionOf(GetOwner());
    if (!Verify(position))
        return false;

    // The ends are needed in the owner's space, like the stored points: for an owner at x = 10,
    // neither turned nor scaled, a target at x = 15 gives 5.
    const CMatrix4 toLocal = position->GetWorldMatrix().Invert();
    for (size_t end = 0; end < kEndCount; ++end) {
        CBase* target = GetTarget(TargetPoint(end));
        if (!target || !Verify(PositionOf(target)))
            return false;
        ends[end] = toLocal * PositionOf(target)->GetMotionData(MotionType::WorldPosition);
    }

    if (CBoundingInterface* bounding = BoundingOf(GetOwner())) {
        // Sent with each successful calculation, so that the bounds follow targets that move.
        CTemplateMessageData<CBox> box({ends[0], ends[1]});
        bounding->MessageProc(GetOwner()->GetID(), MSG_BOUNDING, &box);
    }
    return true;
}

Result CRenderLine::RenderBody(CWindowManagerBase* manager, bool /*partlyVisible*/)
{
    CGraphicAPI* device = DeviceOf(manager);
    Ends ends;
    if (!Verify(device && GetOwner()) || !CalcLinePosition(ends))
        return RESULT_FAIL;
    if (!m_pointsMode)
        device->DrawLine(ends, m_lineColor, true);
    else if (!m_points.empty())
        device->DrawLine(m_points, m_lineColor, false);
    return RESULT_OK;
}

Result CRenderLine::CheckCollisionWithLine(SCheckCollisionWithLine* query)
{
    if (!query || !GetOwner() || query->screenTolerance == 0.0f || (m_pointsMode && m_points.empty()))
        return CRenderObject::CheckCollisionWithLine(query);
    const CPositionObject* position = PositionOf(GetOwner());
    Ends ends;
    if (!Verify(position) || !CalcLinePosition(ends))
        return CRenderObject::CheckCollisionWithLine(query);

    // Applied from right to left: from the owner's space to the world, then to the screen.
    const CMatrix4 toScreen = query->screenMatrix * position->GetWorldMatrix();
    return m_pointsMode ? PickSegments(m_points, toScreen, *query) : PickSegments(ends, toScreen, *query);
}

} // namespace zarn
