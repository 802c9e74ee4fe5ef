#pragma once

#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"
#include "Main/GraphicFramework/Rendering/Model/RenderTargetSource.h"

namespace zarn {

/// The plain container. It can be dragged, takes the pointer and the touches that reach it, and can draw its subtree
/// into a texture that a 3D object shows.
class CFrame : public CFrameBase, public CRenderTargetSource {
public:
    /// Also makes its CMoveHeader, from the same properties.
    explicit CFrame(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CFrame(const CFrame* source) : CFrameBase(source) {}

    int GetFOID() const override { return FOID_FRAME; }
    bool IsFOMember(int kind) const override { return kind == FOID_FRAME || CFrameBase::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    /// From now on the frame fills a texture, which `target` shows in that model slot. There is no way back, and the
    /// texture outlives the frame. False, and nothing changes, for a frame without an area.
    bool AsRenderTarget(const CGeneralID<1000>& target, int slot);
    CGeneralID<1> GetRenderTarget() const override { return m_renderTarget; }
    /// Whether it has a texture that is out of date.
    bool UpdateRender() const { return !m_renderTarget.IsNull() && m_updateRender; }
    /// Makes the texture anew, and gives it to the object that shows it.
    Result CheckForDeviceLost();
    /// The size of the window rectangle.
    void GetViewportSize(int& width, int& height) const override;

    Result Render(CWindowManagerBase* manager, bool selfOnly, bool noSiblings) override;

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    bool IsRunGroupMessageHandler(Result result, int message) const override;

    Result AfterRender(CWindowManagerBase* manager) override;
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// Answers MSG_REDIRECTION_RENDER with the texture, and has it drawn again.
    virtual Result SetRedirectionRender(CMessageData* data);

private:
    static constexpr int kNoSlot = -1;

    void LoadSection(CDataStorage* storage);
    void FillTexture(const CRect4& rect, unsigned width, unsigned height, bool flip) const;
    Result InputEvent() { return RESULT_OK; }

    bool m_takeKeys = false;
    bool m_updateRender = true;
    CGeneralID<1> m_renderTarget;
    CGeneralID<1000> m_targetObject;
    int m_targetSlot = kNoSlot;
    /// While the subtree is given redirected pointer input, which the frame does not take a second time.
    bool m_passingPointer = false;
};

} // namespace zarn
