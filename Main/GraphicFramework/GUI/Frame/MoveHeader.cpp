/*
 * Lets the pointer drag its owner, or another object named as the target. AttachTo registers three
 * handlers on the owner: the grab notes where the pointer and the target are and takes the focus,
 * each move places the target by the distance from there, and the release ends the drag. m_grab
 * holds a value exactly while a drag is on, and the handlers test it to refuse calls out of turn.
 */
#include "Main/GraphicFramework/GUI/Frame/MoveHeader.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Host/CameraGuard.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CMoveHeader";
constexpr const char* kVersionWithName = "1";
constexpr const char* kVersionWithEnabled = "CMoveHeader-v001";

enum class SnapMode : uint8_t { Free = 0, KeepInside = 1, SnapToEdges = 2 };
constexpr int kSnapDistance = 9;

/// Where a span of that length starts once it is inside [low, high], and flush with an end that it comes within
/// `reach` of. One that is too long keeps to the low end.
int32_t Confine(int64_t start, int64_t length, int64_t low, int64_t high, int reach)
{
    // For a span of 200 in [0, 800] with a reach of 9, a start of 595 becomes 600, 7 becomes 0,
    // and 300 stays. The low end is tested last and so wins: a span of 900 gets -100 here and then
    // 0. The 64-bit sums cannot overflow for 32-bit input.
    if (start + length >= high - reach)
        start = high - length;
    return static_cast<int32_t>(start <= low + reach ? low : start);
}

CPoint2 Snap(SnapMode mode, const CPoint2& corner, const CRect4& target, const CRect4& window)
{
    // The mode comes from stored properties as a plain number, so one beyond the enum is possible;
    // it moves the target freely.
    if (mode == SnapMode::Free || !Verify(mode <= SnapMode::SnapToEdges))
        return corner;
    // With a reach of 0 a target is only held inside, and does not jump to an edge that it comes
    // near.
    const int reach = mode == SnapMode::SnapToEdges ? kSnapDistance : 0;
    return {Confine(corner.x, target.GetWidth(), window.left, window.right, reach),
            Confine(corner.y, target.GetHeight(), window.top, window.bottom, reach)};
}

} // namespace

CMoveHeader::CMoveHeader(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CMoveHeader::CloneBody() const
{
    return MakeReference<CMoveHeader>(this);
}

Result CMoveHeader::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version = kVersionWithEnabled;
    CParamSet* section = storage->ReadSection(kSection, &version);
    if (!section)
        return RESULT_OK;

    CBaseName name;
    // A section of version "1" carries a name and no id, so an id from an earlier load must not
    // remain.
    m_target = {};
    *section >> m_grabMessage >> m_releaseMessage >> m_snapMode;
    if (version == kVersionWithName)
        *section >> name;
    else
        *section >> m_target;
    // "1" sorts before "CMoveHeader-v001", so for such a section m_enabled keeps the value it had.
    if (version >= kVersionWithEnabled)
        *section >> m_enabled;
    SetTargetFrame(name);
    return RESULT_OK;
}

Result CMoveHeader::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // The target is stored by its id, not its name, in the order in which LoadProperty reads a
    // section of this version.
    storage->WriteSection(kSection, kVersionWithEnabled)
        << m_grabMessage << m_releaseMessage << m_snapMode << m_target << m_enabled;
    return RESULT_OK;
}

Result CMoveHeader::AttachTo(CBase* owner)
{
    if (!owner)
        return RESULT_FAIL;
    // The message ids are taken as they stand now, so the properties that choose them have to be
    // loaded before the header is attached.
    owner->RegisterMessageProc(m_grabMessage, this, &CMoveHeader::GrabHeadHandler, GetComponentKey());
    owner->RegisterMessageProc(MSG_MOUSE_MOVE, this, &CMoveHeader::MovingHeadHandler, GetComponentKey());
    owner->RegisterMessageProc(m_releaseMessage, this, &CMoveHeader::ReleaseHeadHandler, GetComponentKey());
    // A name that was set while there was no owner has only been stored, as the lookup goes
    // through the owner's manager.
    SetTargetFrame(m_targetName);
    return RESULT_OK;
}

void CMoveHeader::SetTargetFrame(const CBaseName& name)
{
    // A change during a drag would apply the noted start position to a different object.
    if (!Verify(!m_grab))
        return LogDebug("CMoveHeader::SetTargetFrame - you can set a target name only in no grabbing mode.");
    m_targetName = name;

    const CMainManager* objects = GetOwner() ? GetOwner()->GetMainManager() : nullptr;
    if (!objects)
        return;
    if (!name.GetName(true).empty())
        LogDebug("CMoveHeader::SetTargetFrame - local name is not supported.");
    else if (name.IsUnique())
        m_target = objects->FindBaseID(name.GetName(false));
}

CGlobalData* CMoveHeader::GetContext() const
{
    return GetOwner() ? GetOwner()->GetGlobalData() : nullptr;
}

CBase* CMoveHeader::FindTarget() const
{
    // The owner stands in only when no id is set. An id that is set is looked up each time, and
    // the owner does not replace an object that is not found.
    return m_target.IsNull() ? GetOwner() : FindObject(GetContext(), m_target);
}

Result CMoveHeader::GrabHeadHandler()
{
    if (!m_enabled || m_grab || !GetContext())
        return RESULT_INVALID_CALL;
    // The target may have been made, or named, after its header.
    if (m_target.IsNull())
        SetTargetFrame(m_targetName);
    CBase* target = FindTarget();
    if (!target)
        return RESULT_INVALID_CALL;

    CPositionObject* position = PositionOf(target);
    CWindowManagerBase* manager = GetWindowManager(GetContext());
    if (!position || !manager)
        return RESULT_OK;
    // The three belong together: the position was read under this camera, and the point is where
    // the pointer was at that moment.
    m_grab = SGrab{manager->GetCurrentPoint(), position->GetMotionData(MotionType::WorldPosition),
                   manager->GetCurrentCamera()};
    // The focus brings the moves and the release here, wherever the pointer goes.
    manager->SetFocus(GetOwner()->GetID());
    return RESULT_OK;
}

Result CMoveHeader::MovingHeadHandler(CMessageData* data)
{
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!input)
        return RESULT_BAD_DATA;
    if (!m_grab || !GetContext())
        return RESULT_INVALID_CALL;
    if (CWindowManager* manager = FindWindowManager(GetContext())) {
        // Measured from the grab, not from the last move, so that snapping does not add up. If one
        // move leads to x = 7 and is snapped to 0, a pointer 5 further on gives 12, not 5.
        const CVector3 moved = manager->GetCurrentPoint() - m_grab->point;
        ArrangePosition(manager, manager->FindWindow(input->window), m_grab->position + moved);
    }
    return RESULT_OK;
}

bool CMoveHeader::ArrangePosition(CWindowManagerBase* manager, CWindow* window, const CVector3& position)
{
    if (!Verify(window && GetContext()))
        return false;
    CBase* target = FindTarget();
    const CBoundingInterface* windowBounds = window->GetBoundingInterface();
    const CBoundingInterface* targetBounds = BoundingOf(target);
    CPositionObject* targetPosition = PositionOf(target);
    if (!windowBounds || !targetBounds || !targetPosition)
        return false;

    CVector3 arranged = Snap(static_cast<SnapMode>(m_snapMode), CPoint2(position), targetBounds->GetWindowRect(),
                             windowBounds->GetWindowRect());
    // Snapping works in the plane only; the depth is the one asked for.
    arranged.z = position.z;
    // The start position was read under the camera of the grab, so the new one is written under it
    // too, even if another is current by now.
    const CCameraGuard camera(manager, m_grab ? m_grab->camera : CGeneralID<1000>(), {});
    targetPosition->SetMotionData(MotionType::WorldPosition, arranged);
    return true;
}

/// Never answers a success, so that the release also reaches whoever else waits for it.
Result CMoveHeader::ReleaseHeadHandler()
{
    if (!m_grab || !GetContext())
        return RESULT_INVALID_CALL;
    if (CWindowManagerBase* manager = GetWindowManager(GetContext())) {
        // Ended before the focus is given back, so that a handler called on the way finds no drag.
        m_grab.reset();
        manager->ResetFocus(GetOwner()->GetID());
    }
    return RESULT_FAIL;
}

} // namespace zarn
