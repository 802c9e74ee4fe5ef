/*
 * Draws the frame straight onto the present surface or, once AsRenderTarget has run, into a
 * texture that another object shows. The drawing itself is the base class's, which learns of the
 * texture through GetRenderTarget. The texture is filled only while m_updateRender is set: Render
 * checks the flag, and AsRenderTarget, SetRedirectionRender and the redirected pointer messages
 * other than moves raise it. Pointer input from the surface that shows the texture arrives in
 * MouseEvent, which turns it into ordinary messages for the subtree.
 */
#include "Main/GraphicFramework/GUI/Frame/Frame.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"
#include "Main/GraphicFramework/GUI/Frame/MoveHeader.h"
#include "Main/GraphicFramework/GUI/Input/InputMessage.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <algorithm>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CFrame";
constexpr unsigned kMaxTextureSide = 2048;

/// What the pointer does on the surface that shows the texture, and what the subtree is told.
struct SRedirection {
    int received;
    int delivered;
    // Whether the message makes the texture out of date. A move does not, so content that changes
    // under a moving pointer needs a redraw by another way, such as MSG_REDIRECTION_RENDER.
    bool redraw;
};

constexpr SRedirection kRedirections[] = {
    {MSG_REDIRECTED_LBUTTON_DOWN, MSG_LBUTTON_DOWN, true},   {MSG_REDIRECTED_LBUTTON_UP, MSG_LBUTTON_UP, true},
    {MSG_REDIRECTED_MOUSE_MOVE, MSG_MOUSE_MOVE, false},      {MSG_REDIRECTED_MOUSE_WHEEL, MSG_MOUSE_WHEEL, true},
    {MSG_REDIRECTED_LBUTTON_CLICK, MSG_LBUTTON_CLICK, true}, {MSG_REDIRECTED_LBUTTON_DBLCLK, MSG_LBUTTON_DBLCLK, true},
};

// Null for a message that is not in the table, which MouseEvent then declines.
const SRedirection* FindRedirection(int message)
{
    const auto* found = std::find_if(std::begin(kRedirections), std::end(kRedirections),
                                     [&](const SRedirection& entry) { return entry.received == message; });
    return found != std::end(kRedirections) ? found : nullptr;
}

} // namespace

CFrame::CFrame(CGlobalData* context, int foid, CDataStorage* properties) : CFrameBase(context, foid, properties)
{
    // The base constructor has read only its own section, as LoadSection is a separate private
    // function in each of the two classes.
    LoadSection(properties);
    RegisterFunctionObject(FOID_MOVE_HEADER, MakeReference<CMoveHeader>(FOID_MOVE_HEADER, properties).Get());
}

CReferenceGuard<CFunctionObject> CFrame::CloneBody() const
{
    // The copy constructor hands the source to the base alone, so the members of this class start
    // from their defaults: no texture, no target object, and keys not taken.
    return MakeReference<CFrame>(this);
}

void CFrame::Initialize()
{
    CFrameBase::Initialize();
    RegisterMessageProc(MSG_GROUP_TOUCH, this, &CFrame::InputEvent);
    RegisterMessageProc(MSG_REDIRECTION_RENDER, this, &CFrame::SetRedirectionRender);
}

void CFrame::LoadSection(CDataStorage* storage)
{
    if (CParamSet* section = storage ? storage->ReadSection(kSection) : nullptr)
        *section >> m_takeKeys;
}

Result CFrame::LoadProperty(CDataStorage* storage)
{
    LoadSection(storage);
    return CFrameBase::LoadProperty(storage);
}

Result CFrame::SaveProperty(CDataStorage* storage) const
{
    if (storage)
        storage->WriteSection(kSection, "1") << m_takeKeys;
    return CFrameBase::SaveProperty(storage);
}

// The texture

bool CFrame::AsRenderTarget(const CGeneralID<1000>& target, int slot)
{
    if (!Verify(GetBoundingInterface() && GetPositionObject()))
        return false;
    CRect4 rect = GetBoundingInterface()->GetViewRect();
    rect.AdjustRect(GetViewportAdjustment());
    // The checks that can refuse stand before the first change, so that a false answer leaves the
    // frame as it was. FillTexture also divides by this width and height.
    if (!Verify(rect.GetWidth() > 0 && rect.GetHeight() > 0))
        return false;

    // The header moves its target, by default this frame, by writing the world position. From here
    // on that position places the content within the texture.
    if (auto* header = GetFO<CMoveHeader>(FOID_MOVE_HEADER); Verify(header))
        header->Enable(false);
    // Kept even without a device: CheckForDeviceLost needs both, and can then make the texture
    // later.
    m_targetObject = target;
    m_targetSlot = slot;

    const unsigned width = ConvertToAlignedSize(static_cast<unsigned>(rect.GetWidth()), kMaxTextureSide);
    const unsigned height = ConvertToAlignedSize(static_cast<unsigned>(rect.GetHeight()), kMaxTextureSide);
    CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
    if (device) {
        m_renderTarget = device->CreateTexture(nullptr, QUALITY_RGBA8, width, height, QUALITY_RGBA8, TEXTURE_ALPHA,
                                               m_renderTarget, TEX_USAGE_RENDERTARGET);
        m_updateRender = true;
    }
    FillTexture(rect, width, height, device && !device->IsDirectXStandard());
    return true;
}

/// Stretches the content from `rect` to that size; with `flip` upside down, for textures whose first row is the lowest.
void CFrame::FillTexture(const CRect4& rect, unsigned width, unsigned height, bool flip) const
{
    const CVector3 size(static_cast<float>(width), static_cast<float>(height), 1.0f);
    // A 300 by 200 rectangle in a 600 by 400 texture gets the scale 2, 2. With `flip` it is 2, -2
    // and the position moves to y = 400, so that row 0 lands at 400 and row 200 at 0. Without the
    // shift the content would lie at negative y, outside the texture.
    const CVector3 scale(size.x / static_cast<float>(rect.GetWidth()),
                         (flip ? -size.y : size.y) / static_cast<float>(rect.GetHeight()), 1.0f);

    const CDeletionPin pin;
    CPositionObject& position = *GetPositionObject();
    position.SetMotionData(MotionType::Scale, scale);
    if (flip)
        position.SetMotionData(MotionType::Position, CVector3(0.0f, size.y, 1.0f));
}

Result CFrame::CheckForDeviceLost()
{
    if (m_targetObject.IsNull() || m_targetSlot == kNoSlot)
        return RESULT_OK;

    const CDeletionPin pin;
    // AsRenderTarget overwrites m_renderTarget, and ReplaceImage has to be told which image the
    // new one replaces.
    const CGeneralID<1> lost = m_renderTarget;
    AsRenderTarget(m_targetObject, m_targetSlot);
    if (CBody* body = BodyOf(FindObject(GetGlobalData(), m_targetObject)); Verify(body))
        body->ReplaceImage(m_targetSlot, lost, m_renderTarget);
    return RESULT_OK;
}

void CFrame::GetViewportSize(int& width, int& height) const
{
    const CRect4 rect = GetBoundingInterface() ? GetBoundingInterface()->GetWindowRect() : CRect4();
    width = rect.GetWidth();
    height = rect.GetHeight();
}

Result CFrame::SetRedirectionRender(CMessageData* data)
{
    auto* request = PayloadOf<CWindowManagerBase*, CGeneralID<1>>(data);
    if (!Verify(request))
        return RESULT_INVALID_CALL;
    m_updateRender = true;
    request->second = m_renderTarget;
    return RESULT_OK;
}

Result CFrame::Render(CWindowManagerBase* manager, bool selfOnly, bool noSiblings)
{
    if (m_renderTarget.IsNull())
        return CFrameBase::Render(manager, selfOnly, noSiblings);
    // While the texture is up to date the whole subtree is passed over, and the call still counts
    // as a success.
    if (m_updateRender) {
        const CDeletionPin pin;
        CFrameBase::Render(manager, selfOnly, noSiblings);
        m_updateRender = false;
    }
    return RESULT_OK;
}

Result CFrame::AfterRender(CWindowManagerBase* manager)
{
    // Without a viewport of its own, BeforeRenderBody returns before it sets the render target.
    // Such a pass has not filled the texture, so the flag stays up here.
    if (!m_renderTarget.IsNull() && HasOwnViewport())
        m_updateRender = false;
    return CFrameBase::AfterRender(manager);
}

// Input

bool CFrame::IsRunGroupMessageHandler(Result result, int message) const
{
    // True only for input that has failed so far; a message that has been taken, or is not input,
    // gives false.
    return IsInputMessage(message) && IsFailed(result);
}

Result CFrame::KeyEvent(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* data)
{
    if (!Verify(dynamic_cast<CWindowMessageData*>(data)))
        return RESULT_INVALID_CALL;
    return m_takeKeys ? RESULT_OK : RESULT_NOT_HANDLED;
}

Result CFrame::MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // An ordinary frame takes the pointer whatever the message is. Only one with a texture goes on
    // to the table.
    if (m_renderTarget.IsNull())
        return RESULT_OK;
    const auto* input = dynamic_cast<CWindowMessageData*>(data);
    if (!Verify(input))
        return RESULT_INVALID_CALL;
    const SRedirection* redirection = FindRedirection(message);
    if (!redirection)
        return RESULT_NOT_HANDLED;
    if (redirection->redraw)
        m_updateRender = true;

    // A message of its own for the subtree, so that the changed point does not show in the one
    // that the sender still holds.
    CWindowMessageData inside(input->window, input->wparam, input->lparam, nullptr, input->flag);
    const CGraphicAPI* device = GetGraphicAPI(GetGlobalData());
    if (device && !device->IsDirectXStandard() && GetBoundingInterface()) {
        // Where the rows of the texture count from below, y is turned round as the picture was: in
        // a frame 200 high, a pointer at y = 30 is passed on as 170. x stays.
        const CPoint2 point = input->GetMousePoint();
        const int height = GetBoundingInterface()->GetWindowRect().GetHeight();
        inside.lparam = CWindowMessageData::PackPoint({point.x, WrappingSubtract(height, point.y)});
    }
    CGraphicNodeObject* node = GetNodeObject();
    if (!node)
        return RESULT_OK;
    // A picture of the frame inside the frame would hand the pointer straight back, and round again without end.
    if (std::exchange(m_passingPointer, true))
        return RESULT_NOT_HANDLED;
    // The subtree's answer becomes the frame's own, so the sender learns whether anything inside
    // took the pointer.
    const Result result = node->TraverseProcess(TRAVERSE_POINTER_AND_KEYS, sender, redirection->delivered, &inside);
    m_passingPointer = false;
    return result;
}

} // namespace zarn
