#pragma once

#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"

namespace zarn {

/// The frame that shows what a camera sees, and hands that camera the input which reaches it.
/// MSG_ATTACH_CAMERA binds the camera; the binding is not saved.
class CView : public CFrameBase {
public:
    explicit CView(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr)
        : CFrameBase(context, foid, properties)
    {}
    explicit CView(const CView* source) : CFrameBase(source) {}

    int GetFOID() const override { return FOID_VIEW; }
    bool IsFOMember(int kind) const override { return kind == FOID_VIEW || CFrameBase::IsFOMember(kind); }

    CGeneralID<1000> GetShownCamera() const override { return m_camera; }

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// Sends the message on, with the view as its sender.
    Result RedirectToCamera(const CGeneralID<1000>& sender, int message, CMessageData* data);

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    Result InnerRender(CWindowManagerBase* manager) override;
    bool IsClearBuffer(CWindowManagerBase* manager) override;

private:
    Result SendToCamera(int message, CMessageData* data) { return RedirectToCamera(GetID(), message, data); }
    Result SendPointerToCamera(int message, CMessageData* data);
    Result AttachCamera(CMessageData* data);
    Result StartControl();
    Result NotifySetFocused();
    Result NotifyResetFocused();

    CGeneralID<1000> m_camera;
    bool m_underControl = false; ///< It has the focus, so that the camera can follow a drag beyond its edges.
};

} // namespace zarn
