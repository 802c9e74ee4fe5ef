/*
 * Finds what lies under the pointer and routes pointer and key messages through a camera. A point
 * is made local to the view, turned into a world ray by the inverse view-projection matrix, and
 * tested against the objects in m_lists.rendered. Mouse messages go to the GUI elements in
 * m_lists.gui, then to the picked object, then to the C3DObject handler; keys skip the picking. A
 * change of the picked object becomes leave and over messages through m_hovered. Handlers can lead
 * back to the same camera, so m_passingPointer, m_passingLeave and the window manager's in-scene
 * GUI state stop the recursion.
 */
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/Scene/Host/CameraGuard.h"
#include "Main/GraphicFramework/Scene/Host/InSceneGUIGuard.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/GraphicFramework/Scene/World/BaseController.h"
#include "Main/ResourceFramework/Assets/Collision/CheckCollisionWithLine.h"

#include <utility>

namespace zarn {

namespace {

/// How far from a thin line a pick may be.
constexpr float kPickTolerancePixels = 4.0f;

/// A box that reaches behind the near plane says nothing about where on the screen its object is.
bool MayCover(const CBox& drawn, const CVector3& point)
{
    return drawn.min.z < 0.0f || drawn.IsIn(point, true);
}

bool IsPickable(const CGraphicObject& object, uint32_t nodeMask)
{
    // An object without a node has no flags: it passes a zero mask and fails any other.
    const CGraphicNodeObject* node = object.GetNodeObject();
    const unsigned flags = node ? node->GetFlag() : 0;
    return !(flags & NODE_IGNORE_INPUT) && (nodeMask == 0 || (flags & nodeMask));
}

bool IsDrawnOnTop(const CGraphicObject& object)
{
    const CRenderObject* render = object.GetRenderObject();
    return render && render->HasFlag(RENDER_NO_DEPTH_TEST);
}

/// Puts the question to each object, and keeps the answer of the nearest in `best`.
C3DObject* FindNearestHit(std::span<CGraphicObject* const> objects, const CGeneralID<1000>& sender,
                          const SCheckCollisionWithLine& question, SCheckCollisionWithLine& best)
{
    C3DObject* nearest = nullptr;
    for (CGraphicObject* object : objects) {
        // Each object gets its own copy of the question, so what one handler writes into it cannot
        // reach the next.
        CTemplateMessageData<SCheckCollisionWithLine> answer(question);
        const bool hit = IsSucceeded(object->MessageProc(sender, MSG_CHECK_LINE_COLLISION, &answer));
        // The negated comparison also drops a ratio that is NaN. With a best ratio of 0.4, an
        // answer of 0.4 loses to the object found earlier, while 0.3 replaces it.
        if (!hit || !(answer.first.hitRatio < best.hitRatio))
            continue;
        nearest = dynamic_cast<C3DObject*>(object);
        if (nearest)
            best = answer.first;
    }
    return nearest;
}

} // namespace

// Picking

C3DCamera::SRay C3DCamera::MakeRay(const CVector3& normalizedPoint) const
{
    // Depth 0 gives the start of the ray and depth 1 its end, so a hit ratio is the fraction of
    // the way from the near plane to the far one.
    const CMatrix4 toWorld = GetCurrentMatrix(MatrixType::ViewProjection).Invert();
    return {toWorld * CVector3(normalizedPoint.x, normalizedPoint.y, 0.0f),
            toWorld * CVector3(normalizedPoint.x, normalizedPoint.y, 1.0f)};
}

CPoint2 C3DCamera::ToLocalPoint(const CGeneralID<1000>& view, const CPoint2& windowPoint) const
{
    const CBoundingInterface* bounding = BoundingOf(FindObject(GetGlobalData(), view));
    return Verify(bounding) ? bounding->GetWindow2Local(windowPoint) : windowPoint;
}

// Without a point the answer is the ray of the last screen pick. A point is measured against the
// recorded view, or against the whole window while there is none, and then pointIsLocal plays no
// part. A missing device is the one failure, and it leaves start and end as they were.
bool C3DCamera::GetMouseRayStartEndPosition(CVector3& start, CVector3& end, const CPoint2* point,
                                            bool pointIsLocal) const
{
    SRay ray = m_lastRay;
    if (point && !m_view.id.IsNull()) {
        const CPoint2 local = pointIsLocal ? *point : ToLocalPoint(m_view.id, *point);
        ray = MakeRay(local.GetNormalizedPoint(m_view.rect));
    } else if (point) {
        const CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
        if (!Verify(device))
            return false;
        ray = MakeRay(point->GetNormalizedPoint(*device->GetWindowSize()));
    }
    start = ray.start;
    end = ray.end;
    return true;
}

// Expects a point local to the view, since the view's own rect normalizes it. A refusal leaves the
// last ray, both outputs and the window manager's pointer record untouched.
C3DObject* C3DCamera::Pickup(CPoint2 point, CVector3* hit, SCheckCollisionWithLine* query)
{
    if (HasFlag(CAMERA_NO_PICKING) || !m_view.rect.IsIn(point))
        return nullptr;
    const CVector3 pickPoint = point.GetNormalizedPoint(m_view.rect);
    m_lastRay = MakeRay(pickPoint);

    SCheckCollisionWithLine found;
    found.screenMatrix = GetCurrentMatrix(MatrixType::ViewProjection);
    found.screenPoint = pickPoint;
    // Clip space is two units wide, so on a view of 800 pixels the four pixels come to 4 * 2 / 800
    // = 0.01.
    found.screenTolerance = kPickTolerancePixels * 2.0f / static_cast<float>(m_view.rect.GetWidth());
    C3DObject* picked = RayWorld(m_lastRay.start, m_lastRay.end, pickPoint, found, false, 0);
    if (query)
        *query = found;

    const CVector3 hitPoint = m_lastRay.start.Lerp(m_lastRay.end, found.hitRatio);
    // A caller that asks for the hit point gets it alone; a call without one updates the window
    // manager's pointer record instead.
    if (hit) {
        if (picked)
            *hit = hitPoint;
    } else if (CWindowManagerBase* manager = GetWindowManager(GetGlobalData())) {
        if (picked)
            manager->SetCurrentMousePosInfo(point, hitPoint, picked->GetID(), found);
        else
            manager->ResetCurrentMousePosInfo();
    }
    return picked;
}

// A ray given in world space has no screen point, so allObjects switches the box test off. Neither
// m_lastRay nor the window manager's record changes.
C3DObject* C3DCamera::Pickup(const CVector3& start, const CVector3& end, CVector3* hit, SCheckCollisionWithLine* query)
{
    SCheckCollisionWithLine found;
    C3DObject* picked = RayWorld(start, end, kZeroVector, found, true, 0);
    if (query)
        *query = found;
    if (picked && hit)
        *hit = start.Lerp(end, found.hitRatio);
    return picked;
}

// The query goes both ways: its screen matrix and tolerance shape the question, and its hit ratio
// is the limit to beat and receives the best answer. Objects drawn without a depth test are asked
// first, and a hit among them wins even if another object is nearer, because they cover it on the
// screen.
C3DObject* C3DCamera::RayWorld(const CVector3& start, const CVector3& end, const CVector3& pickPoint,
                               SCheckCollisionWithLine& query, bool allObjects, uint32_t nodeMask)
{
    std::vector<CGraphicObject*> onTop;
    std::vector<CGraphicObject*> others;
    for (const SRenderedGraphicData& drawn : m_lists.rendered) {
        CGraphicObject* object = allObjects || MayCover(drawn.box.ToBox(), pickPoint) ? FindListed(drawn.id) : nullptr;
        if (object && IsPickable(*object, nodeMask))
            (IsDrawnOnTop(*object) ? onTop : others).push_back(object);
    }

    SCheckCollisionWithLine question(start, end, SCheckCollisionWithLine::kRayCast);
    question.screenMatrix = query.screenMatrix;
    question.screenPoint = pickPoint;
    question.screenTolerance = query.screenTolerance;
    C3DObject* picked = FindNearestHit(onTop, GetID(), question, query);
    return picked ? picked : FindNearestHit(others, GetID(), question, query);
}

Result C3DCamera::PickupHandler(const CGeneralID<1000>& sender, int, CMessageData* data)
{
    const CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    if (!Verify(manager))
        return RESULT_FAIL;
    // Called without a hit pointer, Pickup stores the hit in the window manager, and the position
    // given to SelectID is read back from there. A miss still returns RESULT_OK.
    const C3DObject* picked = Pickup(ToLocalPoint(sender, manager->GetCurrentPoint()));
    const auto* request = PayloadOf<CRect4, CSelectionBase*>(data);
    if (picked && request && request->second)
        request->second->SelectID(picked->GetID(), manager->GetCurrentMousePosInfo().position);
    return RESULT_OK;
}

// Hovering

void C3DCamera::LeaveHovered(const CGeneralID<1000>& sender, CMessageData* data)
{
    // The ID is cleared before the message goes out, so a handler that leads back here finds
    // nothing to leave, and the object is told once.
    if (!m_hovered.IsNull())
        GetMainManager()->SendMessage(sender, std::exchange(m_hovered, {}), MSG_MOUSE_LEAVE, data);
}

Result C3DCamera::CamAttach(const CGeneralID<1000>& sender, int, CMessageData*)
{
    m_lists.rendered.clear();
    LeaveHovered(sender, nullptr);
    return RESULT_OK;
}

Result C3DCamera::CamDetach(const CGeneralID<1000>& sender, int, CMessageData*)
{
    LeaveHovered(sender, nullptr);
    return RESULT_OK;
}

Result C3DCamera::MouseLeave(const CGeneralID<1000>& sender, int, CMessageData*)
{
    // A view in this GUI may show this very camera, and would hand the leave straight back.
    if (m_passingLeave)
        return RESULT_OK;
    const CScopedValue passing(m_passingLeave, true);
    // A copy, because a handler may cause a redraw that refills m_lists.gui during the walk. It is
    // reversed because ViewRender2D draws from the first entry to the last, which puts later ones
    // on top.
    const std::vector<STempCulledGUIData> topMostFirst(m_lists.gui.rbegin(), m_lists.gui.rend());
    for (const STempCulledGUIData& entry : topMostFirst) {
        if (CGraphicNodeObject* node = NodeOf(FindListed(entry.id)))
            node->CheckMouseLeave(true, false, {}, nullptr);
    }
    LeaveHovered(sender, nullptr);
    return RESULT_OK;
}

// Input goes to the GUI inside the scene, then to the object under the pointer, then to the controller.

bool C3DCamera::IsRunGroupMessageHandler(Result result, int message) const
{
    const int group = GetMessageGroup(message);
    return IsFailed(result) && (group == MSG_GROUP_MOUSE || group == MSG_GROUP_KEY);
}

Result C3DCamera::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    // The object under the pointer can be another camera, which finds this one under it in turn.
    if (m_passingPointer)
        return RESULT_NOT_HANDLED;
    const CCameraGuard current(GetWindowManager(GetGlobalData()), GetID(), sender);
    if (const Result result = MouseEventInGUI(sender, message, data); IsSucceeded(result))
        return result;

    const Result result = MouseEventInScene(sender, message, *input);
    if (IsFailed(result))
        return C3DObject::MouseEvent(sender, message, data);
    // The scene took the message and it is not passed to the controller, whose mouse data is reset
    // instead.
    if (CBaseController* controller = GetController())
        controller->ResetMouseData(data);
    return result;
}

Result C3DCamera::KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CCameraGuard current(GetWindowManager(GetGlobalData()), GetID(), sender);
    const Result result = MouseEventInGUI(sender, message, data);
    return IsSucceeded(result) ? result : C3DObject::KeyEvent(sender, message, data);
}

Result C3DCamera::MouseEventInGUI(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    // ViewRender2D raises the same state while it draws the GUI, so an element that shows another
    // camera does not start a second walk inside the first.
    if (!manager || manager->IsInSceneGUI())
        return RESULT_NOT_HANDLED;
    const CInSceneGUIGuard busy(*manager);

    const std::vector<STempCulledGUIData> topMostFirst(m_lists.gui.rbegin(), m_lists.gui.rend());
    for (const STempCulledGUIData& entry : topMostFirst) {
        CGraphicObject* object = FindListed(entry.id);
        // Another camera may have been the last to place it.
        if (object && manager->GetRenderingCameraCount() > 1)
            RecalcGUIMatrix(*object, entry.rect);
        // Its siblings have entries of their own.
        CGraphicNodeObject* node = NodeOf(object);
        const Result result =
            node ? node->TraverseProcess(TRAVERSE_POINTER_AND_KEYS, sender, message, data) : RESULT_NOT_HANDLED;
        if (IsSucceeded(result))
            return result;
    }
    return RESULT_NOT_HANDLED;
}

Result C3DCamera::MouseEventInScene(const CGeneralID<1000>& sender, int message, CWindowMessageData& input)
{
    const CScopedValue passing(m_passingPointer, true);
    const C3DObject* picked = Pickup(ToLocalPoint(sender, input.GetMousePoint()));
    if (!picked) {
        LeaveHovered(sender, &input);
        return RESULT_NOT_HANDLED;
    }

    // From here on the object is known by its ID, because the leave and over handlers may delete
    // it.
    const CGeneralID<1000> target = picked->GetID();
    // When the pointer moves from one object to another, the first gets MSG_MOUSE_LEAVE, the
    // second MSG_MOUSE_OVER and then the message itself. m_hovered is set before the over message,
    // so a handler that picks again finds it up to date.
    if (target != m_hovered) {
        LeaveHovered(sender, &input);
        m_hovered = target;
        const Result over = GetMainManager()->SendMessage(sender, target, MSG_MOUSE_OVER, &input);
        // The view passes on the pointer's own arrival too, which the object has just heard of.
        if (message == MSG_MOUSE_OVER)
            return over;
    }
    return GetMainManager()->SendMessage(sender, target, message, &input);
}

Result C3DCamera::UnderControl(const CGeneralID<1000>& sender, int, CMessageData* data)
{
    const auto* input = PayloadOf<int, CMessageData*>(data);
    // The payload is a message number with that message's own data. It goes straight to the
    // controller, past the GUI and the picking.
    if (!Verify(input) || !dynamic_cast<CWindowMessageData*>(input->second))
        return RESULT_INVALID_CALL;
    CBaseController* controller = GetController();
    return controller ? controller->MessageProc(sender, input->first, input->second) : RESULT_NOT_HANDLED;
}

} // namespace zarn
