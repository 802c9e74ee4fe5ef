#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Text/TextLayout.h"
#include "Main/GraphicAPI/Text/TextManager.h"
#include "Main/GraphicFramework/GUI/Frame/FrameViewportGuard.h"
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include <utility>

namespace zarn {

namespace {

/// A segment is measured by its characters, each in whole pixels, and can come out wider when it is drawn as one text.
constexpr unsigned kMaxSegmentWidth = kMaxTextWidth * 3 / 4;
constexpr uint32_t kBlinkTime = 500;

STRING Masked(const STRING& text, const STRING& mask)
{
    STRING masked;
    for (size_t count = text.size() / mask.size(); count > 0; --count)
        masked += mask;
    return masked;
}

} // namespace

// Geometry

CRect4 CEditBox::GetOffsetRect() const
{
    return {m_gap.x, m_gap.y, WrappingSubtract(0, m_gap.x), WrappingSubtract(0, m_gap.y)};
}

CRect4 CEditBox::GetEditBoxRect(bool local) const
{
    if (!Verify(GetBoundingInterface()))
        return {0, 0, 1, 1};
    CRect4 area = GetBoundingInterface()->GetViewRect();
    area.AdjustRect(GetOffsetRect());
    return local ? CRect4(0, 0, area.GetWidth(), area.GetHeight()) : area;
}

CRect4 CEditBox::ToLocal(const CRect4& rect) const
{
    const CRect4 area = GetEditBoxRect(false);
    const CPoint2 offset = CPoint2(area.left, area.top) - m_origin;
    return rect.MoveRect(offset.x, offset.y);
}

CRect4 CEditBox::GetCaretRect() const
{
    return m_layout.GetCharacterPos(m_caret).rect.Enlarge(m_caret < 0 ? 0 : 1, 0);
}

bool CEditBox::SetViewportOrigin(CPoint2 origin)
{
    origin.ArrangeViewportToFullRect(GetEditBoxRect(true), m_layout.GetFullViewport());
    return std::exchange(m_origin, origin) != origin;
}

void CEditBox::RecalcEditBox()
{
    RecalcTextPosition();
    RecalcCaretPosition();
    RecalcCulledText();
}

tagSIZE CEditBox::GetCharSize(const CTextManager& texts, const STRING& character)
{
    const auto [entry, isNew] = m_characterSizes.try_emplace(character);
    if (isNew)
        entry->second = texts.GetTextSizeOnSingleLine(character);
    return entry->second;
}

void CEditBox::RecalcTextPosition()
{
    if (!m_layoutStale)
        return;
    CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
    CTextManager* texts = device ? device->GetTextManager() : nullptr;
    if (!Verify(texts))
        return;

    const FontHandle previous = texts->SetFont(m_font.name, m_font.size, static_cast<uint32_t>(m_font.style));
    // A masked text takes the room of the mask that is drawn in its place, and so tells nothing of its characters.
    const tagSIZE mask = m_mask.empty() ? tagSIZE() : GetCharSize(*texts, m_mask);
    m_maskByteWidth = m_mask.empty() ? 0 : mask.cx / static_cast<int>(m_mask.size());
    m_layout.LayOut(m_text, m_layoutSettings, [&](const STRING& character) {
        if (m_mask.empty())
            return GetCharSize(*texts, character);
        return tagSIZE{
            Saturate(int64_t{mask.cx} * static_cast<int64_t>(character.size()) / static_cast<int64_t>(m_mask.size())),
            mask.cy};
    });
    texts->RestoreFont(previous);

    m_caret = m_layout.Clamp(m_caret);
    if (const std::optional<int> anchor = std::exchange(m_anchor, {}))
        StartSelection(*anchor);
    m_layoutStale = false;
    m_caretStale = true;
    m_culledViewport.reset();
}

/// Scrolls by as little as shows the caret.
void CEditBox::RecalcCaretPosition()
{
    if (!std::exchange(m_caretStale, false))
        return;
    const CRect4 caret = GetCaretRect();
    const CRect4 viewport = GetCurrentViewport();
    const CPoint2 far = CPoint2(caret.right, caret.bottom) - CPoint2(viewport.right, viewport.bottom) + m_origin;

    CPoint2 origin = m_origin;
    if (caret.left < viewport.left)
        origin.x = caret.left;
    else if (viewport.right < caret.right)
        origin.x = far.x;
    if (caret.top < viewport.top)
        origin.y = caret.top;
    else if (viewport.bottom < caret.bottom && far.y <= caret.top)
        origin.y = far.y;
    SetViewportOrigin(origin);
}

void CEditBox::RecalcCulledText()
{
    const CRect4 viewport = GetCurrentViewport();
    const CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
    if (m_culledViewport == viewport || !Verify(device))
        return;
    m_layout.Cull(viewport, static_cast<int>(std::min(device->GetMaxTextureSize(), kMaxSegmentWidth)), m_maskByteWidth);
    m_culledViewport = viewport;
}

// The frame

CGraphicObject* CEditBox::GetCaretForRender() const
{
    return IsInsertingCharacters() ? nullptr : GetIcon(EditBoxIcon::Caret);
}

CGraphicObject* CEditBox::GetSelectionForRender() const
{
    return IsSelectionMode() || IsInsertingCharacters() ? GetIcon(EditBoxIcon::Selection) : nullptr;
}

Result CEditBox::InnerRun(const SRunTimeData& time)
{
    if (m_running)
        return RESULT_OK;
    const CScopedValue running(m_running, true);
    CFrameBase::InnerRun(time);
    RecalcEditBox();
    RunPart(GetSelectionForRender(), time);
    RunPart(GetCaretForRender(), time);
    return RESULT_OK;
}

Result CEditBox::InnerRender(CWindowManagerBase* manager)
{
    if (m_drawing)
        return RESULT_OK;
    const CScopedValue drawing(m_drawing, true);
    const Result result = CFrameBase::InnerRender(manager);
    if (IsFailed(result))
        return result;
    const CFrameViewportGuard clip(manager, this, GetOffsetRect());
    if (!clip.IsDrawing())
        return result;

    RecalcEditBox();
    manager->GetGraphicAPI()->EndShaderAfterRender3D();
    // By index: a handler on the selection icon may edit the text.
    for (size_t index = 0; index < m_layout.GetSegments().size(); ++index) {
        const SEntryRange segment = m_layout.GetSegments()[index];
        RenderSegment(*manager->GetGraphicAPI(), segment);
        RenderSelection(*manager, segment);
    }
    RenderCaret(*manager);
    return RESULT_OK;
}

void CEditBox::RenderSegment(CGraphicAPI& device, SEntryRange segment) const
{
    STRING text = m_layout.GetSegmentText(segment);
    if (!m_mask.empty())
        text = Masked(text, m_mask);
    if (!text.empty()) {
        device.DrawText(text, ToLocal(m_layout.GetRect(segment)), m_font.name, m_font.size, m_font.color, 0,
                        static_cast<unsigned>(m_font.style), TEXT_DYNAMIC, kTransparentTextBackground, 0);
    }
}

void CEditBox::RenderSelection(CWindowManagerBase& manager, SEntryRange segment)
{
    CGraphicObject* icon = GetSelectionForRender();
    if (!icon)
        return;
    SEntryRange range = GetSelectionRange();
    if (IsInsertingCharacters())
        range = {m_caret, m_layout.FindCharacterPosIndex(GetCaretByte() + m_composingLength) - 1};
    range = {std::max(range.first, segment.first), std::min(range.last, segment.last)};
    if (range.IsEmpty() || !Verify(icon->GetBoundingInterface()))
        return;

    const CRect4 rect = ToLocal(m_layout.GetRect(range));
    icon->GetBoundingInterface()->SetViewRect({0, 0, rect.GetWidth(), rect.GetHeight()});
    const CAttributeGuard keepWorld(manager.GetGraphicAPI(), PUSH_WORLD);
    if (PlacePart(*this, *icon, {rect.left, rect.top}))
        icon->Render(&manager, false, true);
}

void CEditBox::RenderCaret(CWindowManagerBase& manager)
{
    CGraphicObject* icon = GetCaretForRender();
    const bool blinksOn = GetTimeManager() && GetTimeManager()->GetCurrentTime() / kBlinkTime % 2 != 0;
    if (!icon || !blinksOn)
        return;
    const CRect4 caret = ToLocal(GetCaretRect());
    if (PlacePart(*this, *icon, {caret.left, caret.top}))
        icon->Render(&manager, false, true);
}

} // namespace zarn
