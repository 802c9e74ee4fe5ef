/*
 * Draws a graphic object and works out its place in the render order. Render either leaves the
 * work to the tree node's traversal, for the subtree and perhaps the siblings, or runs
 * BeforeRender, InnerRender and AfterRender on this object alone. BeforeRender puts a subtree's
 * tint into the device's global colour and saves the former value, which AfterRender restores, so
 * the two must stay paired around the children. InnerRender sets the world matrix, draws the
 * render component, with a stencil outline where a silhouette is wanted, and then the bounds if
 * they are asked for.
 */
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Include/Prefetch.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <utility>

namespace zarn {

namespace {

constexpr uint32_t kSilhouetteClearColor = 0xFF000000;
constexpr unsigned kBodyStencilMark = 1;
constexpr unsigned kAllStencilBits = 0xFFFFFFFF;

bool DrawsBoundsOnly(const CWindowManagerBase& manager)
{
    return manager.GetRenderMode() == CWindowManagerBase::RenderMode::BoundsOnly;
}

void SetStencilTest(CGraphicAPI& device, AlphaFunction function, unsigned reference, StencilOperation onPass)
{
    device.SetStencilBufferParams(function, reference, kAllStencilBits, STENCIL_KEEP, STENCIL_KEEP, onPass);
}

void RenderWithFlags(CRenderObject& render, uint32_t flags, CWindowManagerBase& manager, bool partlyVisible)
{
    // Takes just the bits that the component lacks, so that the reset below leaves alone what was
    // set before. With flags 0b110 on a component that has 0b010, 0b100 is added and removed
    // again.
    const uint32_t added = flags & ~render.GetFlag();
    render.SetFlag(added);
    render.Render(&manager, partlyVisible);
    render.ResetFlag(added);
}

/// The body marks its pixels in the stencil buffer, and the outline, which is larger, is drawn around them.
void RenderWithOutline(CRenderObject& render, uint32_t bodyFlags, uint32_t outlineFlags, CWindowManagerBase& manager,
                       bool partlyVisible)
{
    CGraphicAPI& device = *manager.GetGraphicAPI();
    // The clear is needed for each object: marks left by an earlier body would cut holes in this
    // outline. The call returns the former clear colour, which goes back right afterwards.
    const uint32_t clearColor = device.SetClearColor(kSilhouetteClearColor);
    device.ClearScreen(CLEAR_STENCIL);
    device.SetClearColor(clearColor);

    device.SetStencil(true);
    SetStencilTest(device, COMPARE_ALWAYS, kBodyStencilMark, STENCIL_REPLACE);
    RenderWithFlags(render, bodyFlags, manager, partlyVisible);
    // Passes only where the body has not left its 1, so of the larger outline just the rim
    // remains.
    SetStencilTest(device, COMPARE_NOT_EQUAL, kBodyStencilMark, STENCIL_KEEP);
    RenderWithFlags(render, outlineFlags | RENDER_OUTLINE | RENDER_NO_LIGHTING, manager, partlyVisible);
    device.SetStencil(false);
    SetStencilTest(device, COMPARE_ALWAYS, 0, STENCIL_KEEP);
}

void RenderInColor(CRenderObject& render, CWindowManagerBase& manager, bool partlyVisible)
{
    CGraphicAPI* device = manager.GetGraphicAPI();
    // A colour for the whole subtree is in the global colour already.
    const CVector4& inherited = device->GetGlobalColor();
    const CVector4 color = render.IsColorToSubtree() ? inherited : Modulate(render.GetColor(), inherited);
    // Without a device the guard has nothing to set or undo, which serves the case where the
    // colour is in force already.
    const CGlobalColorGuard colorGuard(color == inherited ? nullptr : device, color);
    const CBlendGuard blendGuard(device, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, color.w < 1.0f);

    // In the silhouette pass an object without a silhouette draws nothing at all.
    if (device->HasEngineFlag(ENGINE_SILHOUETTE_PASS)) {
        if (render.HasSilhouette())
            RenderWithOutline(render, RENDER_OUTLINE_MASK, 0, manager, partlyVisible);
    } else if (render.HasSilhouette() && !device->HasEngineFlag(ENGINE_VIEW_WITHOUT_SILHOUETTE)) {
        RenderWithOutline(render, 0, RENDER_OUTLINE_IN_VIEW, manager, partlyVisible);
    } else {
        render.Render(&manager, partlyVisible);
    }
}

} // namespace

uint32_t CGraphicObject::GetRenderOrder(bool considerAlpha) const
{
    // The stored order is not changed. With alpha 0.5, an order of a lower type and number 7 is
    // reported as RENDER_ORDER_TRANSLUCENT with number 0; a type at or above that keeps its own
    // number.
    const bool isTranslucent = considerAlpha && m_render && m_render->GetColor().w < 1.0f;
    if (isTranslucent && GetRenderOrderType(m_renderOrder) < RENDER_ORDER_TRANSLUCENT)
        return MakeRenderOrder(RENDER_ORDER_TRANSLUCENT, 0);
    return m_renderOrder;
}

void CGraphicObject::SetRenderOrder(RenderOrder type, uint16_t number, bool setNumber)
{
    m_renderOrder = MakeRenderOrder(type, setNumber ? number : GetRenderOrderNumber(m_renderOrder));
}

Result CGraphicObject::Render(CWindowManagerBase* manager, bool selfOnly, bool noSiblings)
{
    const CDeletionPin pin;
    if (m_node && !selfOnly) {
        // MessageProc unpacks the manager from such a payload when a drawing step arrives as a
        // message.
        CTemplateMessageData<CWindowManagerBase*> data(manager);
        return m_node->Traverse(noSiblings ? TRAVERSE_RENDER : TRAVERSE_RENDER | TRAVERSE_WITH_NEXT, {}, 0, &data);
    }
    // Cameras draw every object this way, so the steps are called without their messages.
    if (m_node && (!m_node->IsShown() || IsFailed(CanRender(manager))))
        return RESULT_OK;
    // A handler's screenshot can draw the object in the middle of its own drawing.
    std::optional<CVector4> outerDrawing = TakeSavedColor();
    // The results are ignored on purpose of order: AfterRender must run even if InnerRender fails,
    // or the tint would stay on the device.
    BeforeRender(manager);
    InnerRender(manager);
    AfterRender(manager);
    // If the outer drawing had saved A, the inner one saved and restored its own colour, and A
    // returns here for the outer AfterRender. Otherwise nothing may stay saved after the draw.
    if (outerDrawing)
        SaveColor(*outerDrawing);
    else
        TakeSavedColor();
    return RESULT_OK;
}

void CGraphicObject::PrefetchForRender() const
{
    PrefetchObject(this);
    PrefetchObject(m_node.Get());
    PrefetchObject(m_bounding.Get());
    PrefetchObject(GetPositionObject());
    if (m_render)
        m_render->PrefetchForRender();
}

std::optional<CVector4> CGraphicObject::TakeSavedColor()
{
    // A set flag implies that m_rare exists, because SaveColor makes it before it sets the flag.
    if (!std::exchange(m_colorSaved, false))
        return std::nullopt;
    return std::exchange(m_rare->savedGlobalColor, {});
}

void CGraphicObject::SaveColor(const CVector4& color)
{
    Rare().savedGlobalColor = color;
    m_colorSaved = true;
}

Result CGraphicObject::BeforeRender(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!device || !m_render || !m_render->IsColorToSubtree() || DrawsBoundsOnly(*manager))
        return RESULT_OK;
    // A copy, since the global colour changes two lines below.
    const CVector4 outer = device->GetGlobalColor();
    SaveColor(outer);
    device->SetGlobalColor(Modulate(m_render->GetColor(), outer));
    return RESULT_OK;
}

Result CGraphicObject::InnerRender(CWindowManagerBase* manager)
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device))
        return RESULT_FAIL;
    // Without a position the device keeps the world matrix that was set last.
    if (const CPositionObject* position = GetPositionObject())
        device->SetWorldMatrix(position->GetWorldMatrix());

    const bool boundsOnly = DrawsBoundsOnly(*manager);
    if (m_render && !boundsOnly)
        RenderInColor(*m_render, *manager, m_bounding && m_bounding->HasFlag(BOUNDING_PARTLY_VISIBLE));
    if (m_bounding && (boundsOnly || m_bounding->HasFlag(BOUNDING_DRAW))) {
        device->EndShaderAfterRender3D();
        m_bounding->Render(manager);
    }
    return RESULT_OK;
}

Result CGraphicObject::AfterRender(CWindowManagerBase* manager)
{
    // By now a handler may have replaced the render component that asked for the tint.
    if (const std::optional<CVector4> saved = TakeSavedColor()) {
        // The colour counts as taken even when there is no device to give it back to.
        if (CGraphicAPI* device = DeviceOf(manager))
            device->SetGlobalColor(*saved);
        DropRareIfUnused();
    }
    return RESULT_OK;
}

} // namespace zarn
