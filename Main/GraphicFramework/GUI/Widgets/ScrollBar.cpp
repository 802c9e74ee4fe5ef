/*
 * Keeps a thumb and the scroll offset of a target in step. The target's MSG_SCROLL gives the thumb
 * its length and place, without an answer back. Drags, button and track presses, the wheel and
 * MSG_MOVE_SCROLLBAR all end in MoveThumb, which clamps the thumb, and Report then turns its ratio
 * into an offset for the target. Lengths along the track and in the document are converted through
 * the thumb's range and the hidden part, which is the document less the viewport. In free mode
 * there is no such conversion, and the ratio goes only to the bar itself.
 */
#include "Main/GraphicFramework/GUI/Widgets/ScrollBar.h"

#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/GUI/Widgets/ListBox.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CScrollBar";
// Stands for a missing part in the stored section, where nothing more follows it.
constexpr int32_t kNoPart = 0;
// The order in which the parts are stored, which is not that of their numbers. Changing it would
// make LoadSection assign stored parts to the wrong places.
constexpr ScrollbarButton kStoredParts[] = {ScrollbarButton::Thumb, ScrollbarButton::Increase,
                                            ScrollbarButton::Decrease};

constexpr uint32_t kRepeatTime = 100;

int32_t HeightOf(CBase* part)
{
    // A missing part counts as 0, so without buttons the track takes up the bar's full height.
    const CBoundingInterface* bounding = BoundingOf(part);
    return bounding ? bounding->GetViewRect().GetHeight() : 0;
}

/// `value` x `numerator` / `denominator`, cut toward zero. The denominator is positive.
int32_t Scale(int32_t value, int32_t numerator, int32_t denominator)
{
    // The product is formed in 64 bits, since two large 32-bit values would overflow: 100 x 300 /
    // 1000 gives 30.
    return Saturate(int64_t{value} * numerator / denominator);
}

} // namespace

CScrollBar::CScrollBar(CGlobalData* context, int foid, CDataStorage* properties) : CGUIObject(context, foid, properties)
{
    // Only reads the parts here. Attaching them and binding the target wait for Initialize.
    LoadSection(properties);
}

CScrollBar::~CScrollBar()
{
    // The target holds handlers made for this bar, which have to be taken off before it goes.
    ReleaseTarget();
    DeleteParts();
}

CReferenceGuard<CFunctionObject> CScrollBar::CloneBody() const
{
    return MakeReference<CScrollBar>(this);
}

void CScrollBar::Initialize()
{
    CGUIObject::Initialize();
    RegisterMessageProc(MSG_MOVE_SCROLLBAR, this, &CScrollBar::MoveScrollBarHandler);
    // Comes before Prepare, because a list box may announce its viewport right there, and sizing
    // the thumb needs the part and the track.
    AttachParts();
    Prepare();
}

// Properties

Result CScrollBar::LoadProperty(CDataStorage* storage)
{
    const CDeletionPin pin;
    const Result result = CGUIObject::LoadProperty(storage);
    LoadSection(storage);
    return result;
}

void CScrollBar::LoadSection(CDataStorage* storage)
{
    // Without a section the present target and parts stay as they are.
    CParamSet* section = storage ? storage->ReadSection(kSection) : nullptr;
    if (!section)
        return;

    // Has to run before m_target is overwritten, as it finds the old target by that id.
    ReleaseTarget();
    DeleteParts();
    *section >> m_target >> m_freeMode >> m_lineStep;
    // Holds only until SetDocumentSize replaces it with the size of the viewport.
    m_pageStep = Saturate(2 * int64_t{m_lineStep});
    for (const ScrollbarButton part : kStoredParts) {
        if (const auto kind = section->Read<int32_t>(FOID_GUI_OBJECT); kind != kNoPart)
            m_parts[static_cast<size_t>(part)] = ReadPart(GetGlobalData(), *section, kind);
    }
    // During construction this is skipped, and Initialize does both steps. A later load has to do
    // them itself.
    if (IsInitialized()) {
        AttachParts();
        Prepare();
    }
}

Result CScrollBar::SaveProperty(CDataStorage* storage) const
{
    if (storage) {
        // Writes the mark for a missing part three times, so the section keeps the layout that
        // LoadSection reads, and loads as a bar without parts.
        storage->WriteSection(kSection, "1") << m_target << m_freeMode << m_lineStep << kNoPart << kNoPart << kNoPart;
        Verify(false);
    }
    return CGUIObject::SaveProperty(storage);
}

// The parts

CGeneralID<1000> CScrollBar::GetButton(ScrollbarButton which) const
{
    // The unsigned comparison also catches negative numbers, which a script could pass.
    if (Verify(static_cast<uint32_t>(which) < kScrollbarButtonCount))
        return m_parts[static_cast<size_t>(which)];
    LogDebug("CScrollBar::GetButton - invalid index");
    return {};
}

CGraphicObject* CScrollBar::FindButton(ScrollbarButton which) const
{
    return FindPart(GetGlobalData(), GetButton(which));
}

void CScrollBar::AttachParts()
{
    for (const ScrollbarButton which : kStoredParts) {
        CGraphicObject* part = FindButton(which);
        if (!part || !Verify(GetNodeObject() && part->GetPositionObject()))
            continue;
        // The increase button sticks to the bottom, where the track ends. The others get no such
        // anchor.
        const unsigned anchor = which == ScrollbarButton::Increase ? LAYOUT_BOTTOM : 0;
        GetNodeObject()->Attach(part);
        part->GetPositionObject()->GetLayoutObject(true)->SetFlag(LAYOUT_CENTER_X | LAYOUT_KEEP_IN_PARENT_Y | anchor);

        const auto listen = [&](int message, auto method) {
            part->RegisterMessageProc(message, MakeBaseHandler(this, method), GetHandlerKey());
        };
        if (which == ScrollbarButton::Thumb) {
            listen(MSG_LBUTTON_DOWN, &CScrollBar::GrabThumbHandler);
            listen(MSG_MOUSE_MOVE, &CScrollBar::DragThumbHandler);
            listen(MSG_LBUTTON_UP, &CScrollBar::ReleaseThumbHandler);
            m_thumbPosition = 0; // Where a new thumb is.
        } else {
            listen(MSG_LBUTTON_DOWN, which == ScrollbarButton::Increase ? &CScrollBar::PressIncreaseHandler
                                                                        : &CScrollBar::PressDecreaseHandler);
            listen(MSG_LBUTTON_UP, &CScrollBar::ReleaseButtonHandler);
            // Leaving the button ends the press like a release does, or the steps would go on with
            // the pointer elsewhere.
            listen(MSG_MOUSE_LEAVE, &CScrollBar::ReleaseButtonHandler);
        }
    }
    // The track depends on the heights of the parts, so it is measured once they are all attached.
    CalcThumbStartEndPosition();
}

void CScrollBar::DeleteParts()
{
    // The grab and the repeated steps belong to the old thumb and must not act on its successor.
    m_grab.reset();
    SetPressTimer(false);
    // The ids are cleared before the first deletion, so a lookup during the loop no longer finds
    // the old parts.
    for (const CGeneralID<1000>& part : std::exchange(m_parts, {})) {
        if (GetMainManager() && !part.IsNull())
            GetMainManager()->DeleteThisLater(part);
    }
}

// The target

CBase* CScrollBar::GetTarget() const
{
    return m_target.IsNull() ? nullptr : FindObject(GetGlobalData(), m_target);
}

void CScrollBar::Prepare()
{
    CBase* target = GetTarget();
    // A target that cannot be found yet is no error. SetOwnerDataHandler tries again when an owner
    // is set.
    if (!target)
        return;
    // A wheel turn over the target thus scrolls the bar as if the pointer were on it.
    target->RegisterMessageProc(MSG_MOUSE_WHEEL, MakeBaseHandler(this, &CScrollBar::MouseEvent), GetHandlerKey());
    // A list box tells only itself that it has scrolled, also when the target is its owner.
    CBase* scrolled = GraphicOf(target) ? GraphicOf(target) : target;
    scrolled->RegisterMessageProc(MSG_SCROLL, MakeBaseHandler(this, &CScrollBar::ChangeContentsViewportHandler),
                                  GetHandlerKey());
    // A list that has laid itself out already would tell its extent only when that next changes.
    const CDeletionPin pin;
    if (auto* list = dynamic_cast<CListBox*>(scrolled))
        list->AnnounceViewport();
}

void CScrollBar::ReleaseTarget()
{
    // Prepare may have put its handlers on two objects, the target and its graphic, so both are
    // cleared by the bar's key.
    if (CBase* target = GetTarget())
        target->UnregisterAllProcByKey(GetHandlerKey());
    if (CBase* graphic = GraphicOf(GetTarget()))
        graphic->UnregisterAllProcByKey(GetHandlerKey());
}

Result CScrollBar::SetOwnerDataHandler(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const Result result = CGUIObject::SetOwnerDataHandler(sender, message, data);
    // A document size of 0 means that no extent has arrived so far, so the binding is tried again.
    // Releasing first keeps handlers from being registered twice.
    if (GetOwner() && m_documentSize <= 0) {
        ReleaseTarget();
        Prepare();
    }
    return result;
}

/// The text is the target's viewport and then its whole content, each as left, top, right and bottom.
Result CScrollBar::ChangeContentsViewportHandler(CMessageData* data)
{
    const STRING* text = PayloadOf<STRING>(data);
    if (!Verify(text))
        return RESULT_INVALID_CALL;
    int32_t edges[8];
    ParseCoordinates(*text, edges);
    // Shifting by one selects y instead of x, so 0 and 2 are then the viewport's edges, and 4 and
    // 6 the content's. For "0 200 100 500 0 0 100 1000" a vertical bar reads offset 200, viewport
    // 300 and document 1000.
    const int32_t* along = IsHorizontal() ? edges : edges + 1;
    const int32_t offset = along[0];
    const int32_t viewportSize = Saturate(int64_t{along[2]} - offset);
    const int32_t documentSize = Saturate(int64_t{along[6]} - along[4]);

    // Has to come first, because it sets the thumb's length and so the range that the offset is
    // scaled to.
    SetDocumentSize(viewportSize, documentSize);
    if (viewportSize < documentSize && offset >= 0) {
        // With offset 200, 700 hidden and a thumb range of 70, the thumb goes 70 x 200 / 700 = 20
        // past the start.
        const int32_t way = Scale(m_thumbRange.GetLength(), offset, Saturate(int64_t{documentSize} - viewportSize));
        // Not reported, or the target would be scrolled in answer to its own message.
        MoveThumb(Saturate(int64_t{m_thumbRange.start} + way), false, false);
    }
    return RESULT_OK;
}

// Geometry

bool CScrollBar::IsHorizontal() const
{
    // Measured in the window, because a turned bar is still upright in its own coordinates.
    const CRect4 rect = Verify(GetBoundingInterface()) ? GetBoundingInterface()->GetWindowRect() : CRect4();
    return rect.GetWidth() > rect.GetHeight();
}

void CScrollBar::CalcThumbStartEndPosition()
{
    if (!Verify(GetBoundingInterface()))
        return;
    const CRect4 bar = GetBoundingInterface()->GetViewRect();
    m_track = {Saturate(int64_t{bar.top} + HeightOf(FindButton(ScrollbarButton::Decrease))),
               Saturate(int64_t{bar.bottom} - HeightOf(FindButton(ScrollbarButton::Increase)))};
    m_thumbLength = HeightOf(FindButton(ScrollbarButton::Thumb));
    // A track from 20 to 120 and a thumb of 30 let its top go from 20 to 90. A thumb longer than
    // the track gets an empty range instead of a reversed one, which std::clamp could not take.
    m_thumbRange = {m_track.start, std::max(Saturate(int64_t{m_track.end} - m_thumbLength), m_track.start)};
    // A move by 0 only brings the position back into the new range, and reports if that changed
    // it.
    MoveThumb(0, true, true);
}

void CScrollBar::SetDocumentSize(int viewportSize, int documentSize)
{
    if (!Verify(viewportSize >= 0 && documentSize >= 0))
        return LogDebug("CScrollBar::SetDocumentSize - viewportSize or docuSize is under zero.");
    // A press on the track moves by one whole viewport.
    m_viewportSize = m_pageStep = viewportSize;
    m_documentSize = documentSize;
    // A free slider keeps the thumb's own length. An empty document would also make Scale divide
    // by zero.
    if (m_freeMode || documentSize < 1)
        return;

    const CDeletionPin pin;
    if (CBoundingInterface* thumb = BoundingOf(FindButton(ScrollbarButton::Thumb))) {
        CRect4 rect = thumb->GetViewRect();
        // The thumb covers the share of the track that the viewport covers of the document: 300 of
        // 1000 on a track of 100 gives 30. The smaller size is taken so that a short document
        // fills the track and no more.
        const int length = Scale(std::max(m_track.GetLength(), 0), std::min(viewportSize, documentSize), documentSize);
        rect.bottom = Saturate(int64_t{rect.top} + length);
        thumb->SetViewRect(rect);
    }
    CalcThumbStartEndPosition();
}

float CScrollBar::GetPositionByRatio() const
{
    const int32_t range = m_thumbRange.GetLength();
    const int32_t way = WrappingSubtract(m_thumbPosition, m_thumbRange.start);
    // A thumb that fills the track has no way to go, and counts as being at the start.
    return range > 0 ? static_cast<float>(way) / static_cast<float>(range) : 0.0f;
}

int CScrollBar::GetPositionOfRatio(float ratio) const
{
    return TruncateToInt(static_cast<float>(m_thumbRange.start) + static_cast<float>(m_thumbRange.GetLength()) * ratio);
}

int CScrollBar::ConvertDocumentToPosition(int amount) const
{
    if (m_freeMode)
        return amount;
    const int32_t hidden = m_documentSize - m_viewportSize;
    // With a range of 70 and 700 hidden, 50 of the document is 5 of the thumb's way. When nothing
    // is hidden there is no way at all.
    return hidden > 0 ? Scale(m_thumbRange.GetLength(), amount, hidden) : 0;
}

// Moving

void CScrollBar::MoveThumb(int value, bool relative, bool notify, std::optional<float> ratio)
{
    const CDeletionPin pin;
    // Taken before the position changes, to tell below whether a given ratio is news.
    const float oldRatio = GetPositionByRatio();
    const int32_t wanted = relative ? Saturate(int64_t{m_thumbPosition} + value) : value;
    const int32_t position = std::clamp(wanted, m_thumbRange.start, m_thumbRange.end);
    const bool moved = std::exchange(m_thumbPosition, position) != position;

    if (CPositionObject* thumb = moved ? PositionOf(FindButton(ScrollbarButton::Thumb)) : nullptr) {
        // Only y follows the scrolling, so the x that the layout chose is kept.
        const float x = thumb->GetMotionData(MotionType::Position).x;
        thumb->SetMotionData(MotionType::Position, CVector3(x, static_cast<float>(position), 0.0f));
    }
    // A given ratio can be finer than a pixel: on a range of 70, 0.505 leaves the thumb at 35,
    // which is 0.5. The thumb has not moved, yet the new ratio is reported.
    if (notify && (moved || ratio.value_or(oldRatio) != oldRatio))
        Report(ratio.value_or(GetPositionByRatio()), moved);
}

void CScrollBar::Report(float ratio, bool moved)
{
    CTemplateMessageData<float> position(ratio);
    if (!m_freeMode) {
        // Outside free mode, nobody is told when there is no target or nothing is hidden.
        if (!GetTarget() || m_documentSize <= m_viewportSize)
            return;
        // A ratio of 0.5 with 700 hidden gives offset 350.
        const int32_t offset = TruncateToInt(ratio * static_cast<float>(m_documentSize - m_viewportSize));
        CTemplateMessageData<CPoint2> point(IsHorizontal() ? CPoint2(offset, 0) : CPoint2(0, offset));
        if (moved)
            GetTarget()->MessageProc(GetID(), MSG_SCROLL_POINT, &point);
        // Looked up again, since handling the scroll point may have removed the target.
        if (CBase* target = GetTarget())
            target->MessageProc(GetID(), MSG_SCROLL_POSITION, &position);
    }
    SendToSelf(MSG_SCROLL_POSITION, &position);
}

Result CScrollBar::MoveScrollBarHandler(CMessageData* data)
{
    const STRING* text = PayloadOf<STRING>(data);
    if (!Verify(text))
        return RESULT_INVALID_CALL;
    const float number = text->ToFloat();
    // std::clamp lets a NaN through, so that becomes 0 first. Infinity is cut to a finite value,
    // because times a range of 0 it would turn into a NaN again.
    const float ratio = std::isnan(number) ? 0.0f : std::clamp(number, -FLT_MAX, FLT_MAX);
    MoveThumb(GetPositionOfRatio(ratio), false, true, ratio);
    return RESULT_OK;
}

// The pointer

std::optional<int> CScrollBar::GetLocalY(const CMessageData* data) const
{
    const auto* input = dynamic_cast<const CWindowMessageData*>(data);
    if (!Verify(input && GetBoundingInterface()))
        return std::nullopt;
    // In the bar's own coordinates the parts lie along y even when the bar is turned, so the
    // callers need no case for horizontal bars.
    return GetBoundingInterface()->GetWindow2Local(input->GetMousePoint()).y;
}

Result CScrollBar::MouseEvent(const CGeneralID<1000>& /*sender*/, int message, CMessageData* data)
{
    const std::optional<int> y = GetLocalY(data);
    if (!y || !Verify(GetNodeObject()) || GetNodeObject()->HasFlag(NODE_IGNORE_INPUT))
        return RESULT_INVALID_CALL;
    // The cast holds because GetLocalY gives no value for data of another type.
    const auto& input = static_cast<const CWindowMessageData&>(*data);

    if (message == MSG_MOUSE_LEAVE || message == MSG_LBUTTON_UP) {
        SetPressTimer(false);
    } else if (message == MSG_MOUSE_WHEEL) {
        // The divisor is negative, so a positive turn moves the thumb toward the start. A turn of
        // less than one notch is cut to 0.
        const int notches = input.GetWheelTurn() / -CWindowMessageData::kWheelNotch;
        MoveThumb(Saturate(int64_t{ConvertDocumentToPosition(m_lineStep)} * notches), true, true);
    } else if (message == MSG_LBUTTON_DOWN) {
        // The track on either side of the thumb: in free mode the thumb jumps to the pointer,
        // otherwise it pages toward it.
        const bool above = m_track.start < *y && *y < m_thumbPosition;
        const bool below = int64_t{m_thumbPosition} + m_thumbLength < *y && *y < m_track.end;
        if ((above || below) && m_freeMode)
            MoveThumb(*y, false, true);
        else if (above || below)
            Press(m_pageStep, above ? -1 : 1, input.GetMousePoint());
    }
    return RESULT_OK;
}

Result CScrollBar::GrabThumbHandler(CMessageData* data)
{
    const std::optional<int> y = GetLocalY(data);
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    if (!y || !Verify(manager))
        return RESULT_INVALID_CALL;
    // Remembers both the pointer and the thumb at the start of the drag, so each move is worked
    // out from there.
    m_grab = SGrab{*y, m_thumbPosition};
    // The focus brings the moves and the release to the thumb, wherever the pointer goes.
    manager->SetFocus(GetButton(ScrollbarButton::Thumb));
    return RESULT_OK;
}

Result CScrollBar::DragThumbHandler(CMessageData* data)
{
    const std::optional<int> y = GetLocalY(data);
    if (!y)
        return RESULT_INVALID_CALL;
    // Without a grab the pointer is merely passing over the thumb.
    if (!m_grab)
        return RESULT_FAIL;
    // Grabbed at 40 with the thumb at 20, a pointer at 55 puts it at 35. Counting from the grab
    // means that a pointer that overshoots the end and comes back finds the thumb where it held
    // it.
    MoveThumb(Saturate(int64_t{*y} - m_grab->y + m_grab->thumbPosition), false, true);
    return RESULT_OK;
}

Result CScrollBar::ReleaseThumbHandler()
{
    m_grab.reset();
    // A press on the track ends here too, when the thumb has come under the pointer.
    SetPressTimer(false);
    CWindowManagerBase* manager = GetWindowManager(GetGlobalData());
    if (!Verify(manager))
        return RESULT_INVALID_CALL;
    manager->ResetFocus(GetButton(ScrollbarButton::Thumb));
    return RESULT_OK;
}

Result CScrollBar::ReleaseButtonHandler()
{
    SetPressTimer(false);
    return RESULT_OK;
}

Result CScrollBar::Press(int amount, int direction, const CPoint2& point)
{
    m_pressPoint = point;
    // A step that comes to less than a pixel is 0, and then no timer is started.
    if (const int step = Saturate(int64_t{ConvertDocumentToPosition(amount)} * direction); step != 0) {
        // Started before the move, so a handler that the move reaches can still stop it.
        SetPressTimer(true, step);
        MoveThumb(step, true, true);
    }
    return RESULT_OK;
}

void CScrollBar::SetPressTimer(bool on, int step)
{
    // Stops the old repetition first, so a new press replaces the step instead of adding a second
    // one.
    m_pressTimer.Stop();
    if (on) {
        m_pressTimer.StartRepeating(
            kRepeatTime, WithPayload(MakeBaseHandler(this, &CScrollBar::Pressing), CTemplateMessageData<int>(step)));
    }
}

Result CScrollBar::Pressing(CMessageData* data)
{
    const int* step = PayloadOf<int>(data);
    if (!Verify(step))
        return RESULT_INVALID_CALL;
    const CDeletionPin pin;
    MoveThumb(*step, true, true);
    const CBoundingInterface* thumb = BoundingOf(FindButton(ScrollbarButton::Thumb));
    // The direction is fixed, so without this stop the thumb would pass the pressed point and run
    // on to the end of the track.
    if (thumb && thumb->CheckInRect(m_pressPoint, false))
        SetPressTimer(false);
    return RESULT_OK;
}

} // namespace zarn
