#pragma once

#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicFramework/GUI/Window/GUIObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class CRenderOnTexture;

/// Base of the rectangular containers. With a viewport of its own it clips its subtree and can clear its area.
class CFrameBase : public CGUIObject {
public:
    explicit CFrameBase(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CFrameBase(const CFrameBase* source);
    ~CFrameBase() override;

    int GetFOID() const override { return FOID_FRAME_BASE; }
    bool IsFOMember(int kind) const override { return kind == FOID_FRAME_BASE || CGUIObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    bool HasOwnViewport() const { return m_settings.ownViewport; }
    /// With `apply` the bounds follow: those of a frame that clips leave its children out.
    void SetViewport(bool on, bool apply);
    /// What is added to the four edges of the window rectangle to give the viewport.
    const CRect4& GetViewportAdjustment() const { return m_settings.adjustment; }

    bool SetRenderOnTexture(const CGeneralID<1000>& object);
    void ResetRenderOnTexture();

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    /// Refuses when its viewport lies outside the present clip rectangle.
    Result CanRender(CWindowManagerBase* manager) override;
    Result BeforeRender(CWindowManagerBase* manager) override;
    Result AfterRender(CWindowManagerBase* manager) override;

    /// False when something else is going to cover the whole frame.
    virtual bool IsClearBuffer(CWindowManagerBase* /*manager*/) { return true; }
    virtual bool IsFixedWholeBounding() const { return true; }
    /// The texture that the frame draws into; the null id for the present surface.
    virtual CGeneralID<1> GetRenderTarget() const { return {}; }

private:
    friend class CFrameViewportGuard;

    struct SSettings {
        bool ownViewport = false;
        int32_t clearMode = 0; ///< ClearBit values.
        CRect4 adjustment;
    };

    /// What BeforeRenderBody has changed.
    struct SSavedState {
        uint32_t attributes = 0; ///< PushBit values.
        int textureHeight = 0;
    };

    void LoadSection(CDataStorage* storage);

    /// Each call of the first is matched by one of the second, whatever it answers. The pairs may nest.
    Result BeforeRenderBody(CWindowManagerBase* manager, const CGeneralID<1>& target = {});
    Result AfterRenderBody(CWindowManagerBase* manager);
    CRect4 GetViewportRect() const;
    void Clear(CWindowManagerBase& manager);

    SSettings m_settings;
    uint32_t m_clearColor = 0xFF000000;
    std::unique_ptr<CRenderOnTexture> m_renderOnTexture;
    /// Of each open pair: a handler may change the settings while the subtree is drawn.
    std::vector<SSavedState> m_savedStates;
};

} // namespace zarn
