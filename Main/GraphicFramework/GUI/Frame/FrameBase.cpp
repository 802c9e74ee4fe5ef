/*
 * Sets up and undoes the drawing state of a rectangular container. BeforeRender leads to
 * BeforeRenderBody, which saves the device state, sets the viewport, clip, projection and world
 * matrix, and clears; AfterRenderBody restores what was saved once the subtree is drawn. The two
 * share the stack m_savedStates, so nested pairs unwind in reverse order. CSurface lets the rest
 * of the code work in window coordinates, and turns rectangles round for a texture whose rows
 * count from below.
 */
#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicFramework/GUI/Frame/RenderOnTexture.h"
#include "Main/GraphicFramework/GUI/Window/PixelProjection.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CFrameBase";
constexpr const char* kVersionWithAdjustment = "CFrameBase-2";
constexpr const char* kVersionWithClearMode = "CFrameBase-v001";

// What BeforeRenderBody changes on each surface. A state that it sets in addition needs its bit
// here, or it would leak into whatever is drawn after the frame.
constexpr uint32_t kFrameAttributes = PUSH_PROJECTION | PUSH_VIEWPORT | PUSH_CLEAR_COLOR | PUSH_WORLD;

/// The surface that is being drawn into, in window coordinates: the window, or the texture of an enclosing frame.
class CSurface {
public:
    // The manager must have a device, as the pointer is dereferenced unchecked; callers test
    // DeviceOf first. With a manager of another kind the texture height reads as 0, which means
    // the window.
    explicit CSurface(CWindowManagerBase& manager)
        : m_device(*manager.GetGraphicAPI()), m_manager(dynamic_cast<CWindowManager*>(&manager))
    {}

    int GetTextureHeight() const { return m_manager ? m_manager->GetFrameTextureHeight() : 0; }
    void SetTextureHeight(int height)
    {
        if (m_manager)
            m_manager->SetFrameTextureHeight(height);
    }

    /// Without width, nothing is known to limit the drawing.
    CRect4 GetVisibleRect() const
    {
        // The device holds these rectangles as SetViewport stored them, perhaps mirrored.
        // Mirroring a second time gives window coordinates again.
        CRect4 visible = m_device.GetViewport();
        if (m_device.GetClipRect().GetWidth() > 0)
            visible.PlaceOn(m_device.GetClipRect());
        return MirrorInTexture(visible);
    }

    CRect4 ClipToVisible(CRect4 rect) const
    {
        const CRect4 visible = GetVisibleRect();
        if (visible.GetWidth() == 0)
            return rect;
        // With no overlap the whole visible part is used, so the clip never reaches beyond what
        // the enclosing frame allows.
        if (!Verify(rect.PlaceOn(visible)))
            rect = visible;
        // The window's size says nothing about a texture, so it limits only what is drawn into the
        // window itself.
        if (GetTextureHeight() == 0)
            rect.PlaceOn(*m_device.GetWindowSize());
        return rect;
    }

    void SetViewport(const CRect4& rect, const CRect4& clip)
    {
        // Only the device's rectangles are mirrored. The projection takes `rect` as it is, since
        // the content is placed in window coordinates.
        m_device.SetViewport(MirrorInTexture(rect), MirrorInTexture(clip));
        m_device.SetProjectionMatrix(MakePixelProjection(rect));
    }

private:
    /// GL counts the rows of a texture from the lower edge of the projection.
    CRect4 MirrorInTexture(const CRect4& rect) const
    {
        // In a texture 256 high, top 10 and bottom 50 become top 206 and bottom 246. Top and
        // bottom change places, so that top stays the smaller; the same step again gives 10 and
        // 50.
        const int height = GetTextureHeight();
        if (height == 0 || m_device.IsDirectXStandard())
            return rect;
        return {rect.left, WrappingSubtract(height, rect.bottom), rect.right, WrappingSubtract(height, rect.top)};
    }

    CGraphicAPI& m_device;
    CWindowManager* m_manager;
};

} // namespace

CFrameBase::CFrameBase(CGlobalData* context, int foid, CDataStorage* properties) : CGUIObject(context, foid, properties)
{
    LoadSection(properties);
}

CFrameBase::CFrameBase(const CFrameBase* source) : CGUIObject(source) {}

CFrameBase::~CFrameBase() = default;

CReferenceGuard<CFunctionObject> CFrameBase::CloneBody() const
{
    return MakeReference<CFrameBase>(this);
}

void CFrameBase::Initialize()
{
    CGUIObject::Initialize();
    // A virtual call from the constructor does not reach a derived IsFixedWholeBounding, and there
    // may have been no bounds then either. So the setting is applied again here.
    SetViewport(HasOwnViewport(), true);
}

void CFrameBase::LoadSection(CDataStorage* storage)
{
    STRING version;
    CParamSet* section = storage ? storage->ReadSection(kSection, &version) : nullptr;
    if (!section)
        return;

    *section >> m_settings.ownViewport;
    // Versions compare as strings, and "CFrameBase-2" sorts before "CFrameBase-v001". A section of
    // the former thus holds a bool here, where true becomes CLEAR_COLOR, and still has the
    // adjustment at its end. The order of the reads is the stored format, and must match
    // SaveProperty.
    if (version < kVersionWithClearMode)
        m_settings.clearMode = section->Read(false) ? int32_t{CLEAR_COLOR} : 0;
    else
        *section >> m_settings.clearMode;
    *section >> AsULong(m_clearColor);
    if (version >= kVersionWithAdjustment)
        *section >> m_settings.adjustment;
    SetViewport(HasOwnViewport(), true);
}

Result CFrameBase::LoadProperty(CDataStorage* storage)
{
    LoadSection(storage);
    return CGUIObject::LoadProperty(storage);
}

Result CFrameBase::SaveProperty(CDataStorage* storage) const
{
    if (storage) {
        storage->WriteSection(kSection, kVersionWithClearMode)
            << m_settings.ownViewport << m_settings.clearMode << ULong(m_clearColor) << m_settings.adjustment;
    }
    return CGUIObject::SaveProperty(storage);
}

void CFrameBase::SetViewport(bool on, bool apply)
{
    m_settings.ownViewport = on;
    CBoundingInterface* bounding = GetBoundingInterface();
    if (!bounding || !apply)
        return;
    if (on && IsFixedWholeBounding())
        bounding->SetFlag(BOUNDING_IGNORE_CHILDREN);
    else
        bounding->ResetFlag(BOUNDING_IGNORE_CHILDREN, true);
}

bool CFrameBase::SetRenderOnTexture(const CGeneralID<1000>& object)
{
    if (!m_renderOnTexture)
        m_renderOnTexture = std::make_unique<CRenderOnTexture>();
    m_renderOnTexture->Reset(GetWindowManager(GetGlobalData()));
    if (!Verify(GetBoundingInterface()))
        return false;
    m_renderOnTexture->Init(GetBoundingInterface()->GetWindowRect(), object);
    return true;
}

void CFrameBase::ResetRenderOnTexture()
{
    m_renderOnTexture.reset();
}

// Drawing

CRect4 CFrameBase::GetViewportRect() const
{
    // The edges are in the frame's own pixels, as its content is, so they shrink with it when the window is scaled.
    CRect4 rect = GetBoundingInterface()->GetViewRect();
    // Adjusted before the matrix is applied: under a world scale of 0.5, an adjustment of 10 moves
    // that edge by 5 window pixels. Callers make sure that there are bounds.
    rect.AdjustRect(m_settings.adjustment);
    const CPositionObject* position = GetPositionObject();
    return position ? position->GetWorldMatrix() * rect : rect;
}

Result CFrameBase::CanRender(CWindowManagerBase* manager)
{
    // A frame with a texture does not draw on the present surface, so the clipping there is nothing to it.
    if (HasOwnViewport() && GetRenderTarget().IsNull() && Verify(DeviceOf(manager) && GetBoundingInterface())) {
        const CRect4 visible = CSurface(*manager).GetVisibleRect();
        // A visible width of 0 means that no limit is known, and so refuses nothing.
        if (visible.GetWidth() != 0 && !GetViewportRect().PlaceOn(visible))
            return RESULT_FAIL;
    }
    return CGUIObject::CanRender(manager);
}

Result CFrameBase::BeforeRender(CWindowManagerBase* manager)
{
    CGUIObject::BeforeRender(manager);
    return BeforeRenderBody(manager, GetRenderTarget());
}

Result CFrameBase::AfterRender(CWindowManagerBase* manager)
{
    AfterRenderBody(manager);
    return CGUIObject::AfterRender(manager);
}

Result CFrameBase::BeforeRenderBody(CWindowManagerBase* manager, const CGeneralID<1>& target)
{
    // Pushed before any early return, so that AfterRenderBody finds an entry for each call.
    // Attributes left at 0 mean that there is nothing to undo. The reference is good only until
    // the vector grows, so it must not be used once the subtree is drawing.
    SSavedState& saved = m_savedStates.emplace_back();
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device && GetBoundingInterface() && GetPositionObject()))
        return RESULT_FAIL;
    if (m_renderOnTexture)
        m_renderOnTexture->Start(manager, GetBoundingInterface()->GetWindowRect());
    if (!HasOwnViewport())
        return RESULT_OK;

    CSurface surface(*manager);
    // The height is noted before a texture replaces it below; it may be that of an enclosing
    // frame's texture.
    saved = {target.IsNull() ? kFrameAttributes : kFrameAttributes | PUSH_RENDER_TARGET, surface.GetTextureHeight()};
    device->PushAttribute(saved.attributes);

    const CRect4 rect = GetViewportRect();
    if (target.IsNull()) {
        surface.SetViewport(rect, surface.ClipToVisible(rect));
    } else {
        const CRect4 texture = device->GetTextureSize(target);
        device->SetRenderTarget(target);
        // Has to come before SetViewport, which mirrors by this height. The clip is the whole
        // texture, because the present one belongs to the surface outside.
        surface.SetTextureHeight(texture.GetHeight());
        surface.SetViewport(rect, texture);
        device->ClearScreen(CLEAR_DEPTH); // The buffer is shared, and holds whatever the last target left.
    }
    device->SetWorldMatrix(GetPositionObject()->GetWorldMatrix());
    device->SetClearColor(m_clearColor);
    Clear(*manager);
    return RESULT_OK;
}

void CFrameBase::Clear(CWindowManagerBase& manager)
{
    // Mode 0 clears nothing at all, not even the depth.
    if (m_settings.clearMode == 0)
        return;
    // A background takes the place of the clear colour.
    if (GetRenderObject())
        manager.GetGraphicAPI()->ClearScreen(CLEAR_DEPTH);
    else if (IsClearBuffer(&manager))
        manager.GetGraphicAPI()->ClearScreen(static_cast<uint32_t>(m_settings.clearMode));
}

Result CFrameBase::AfterRenderBody(CWindowManagerBase* manager)
{
    if (m_renderOnTexture)
        m_renderOnTexture->End(manager);
    if (m_savedStates.empty())
        return RESULT_OK;

    // Copied, as pop_back destroys the entry. The saved bits decide what is popped, not the
    // present settings, which may have changed since the push.
    const SSavedState saved = m_savedStates.back();
    m_savedStates.pop_back();
    if (CGraphicAPI* device = DeviceOf(manager); device && saved.attributes != 0) {
        device->PopAttribute(saved.attributes);
        CSurface(*manager).SetTextureHeight(saved.textureHeight);
    }
    return RESULT_OK;
}

} // namespace zarn
