#pragma once

#include "Main/GraphicFramework/Scene/Host/BrowserNotifier.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DObject.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <memory>

namespace zarn {

/// A window manager without windows: it borrows a device, and one object at a time has the focus.
class CSceneHost final : public CWindowManagerBase {
public:
    using CWindowManagerBase::ClearRecordedCameras;
    using CWindowManagerBase::CWindowManagerBase;
    using CWindowManagerBase::GetCubeMapRenderObjects;
    using CWindowManagerBase::GetRecordedCameraViews;
    using CWindowManagerBase::SetGraphicAPI;

    bool SetFocus(const CGeneralID<1000>& object) override;
    bool ResetFocus(const CGeneralID<1000>& object) override;
    bool IsFocused(const CGeneralID<1000>& object) const override { return object == m_focus; }

private:
    CGeneralID<1000> m_focus;
};

/// Global data with the scene's factory and a host. A test may put its own notifier into GLOBAL_APPLICATION.
class CSceneGlobalData : public CLoadingGlobalData {
public:
    explicit CSceneGlobalData(CDataStorage* configuration);
    ~CSceneGlobalData() override;

    CSceneHost& Host() const { return *m_host; }

    void* GetData(int slot) override;
    void SetData(int slot, void* value) override;

private:
    std::unique_ptr<CSceneHost> m_host;
    void* m_application = nullptr;
};

/// A context in which scenes can be built, moved and given input. It has no device: CSceneTest adds one.
/// What it makes is initialised, stands alone, and belongs to the context.
class CSceneContext : public CLoadingContext<CSceneGlobalData> {
public:
    static constexpr int kBlockSize = 100;

    CSceneHost& Host() const { return GetContext()->Host(); }

    /// A graphic object of any kind, below `parent` if there is one.
    template <class T = C3DObject>
    T* Make(int kind = FOID_3D_OBJECT, CBase* parent = nullptr, CDataStorage* properties = nullptr)
    {
        return static_cast<T*>(MakeGraphic(kind, parent, properties));
    }

    /// The root of a scene: it owns a block index, and cameras do not see it.
    C3DObject* MakeWorld(int blockSize = kBlockSize);
    /// A filled cube that does not fade in.
    C3DObject* AddBox(CBase* parent, const CVector3& position, uint32_t color = 0xFFFFFFFF, float halfSize = 1.0f);
    /// An object in window coordinates that covers `rect` of its parent. It draws that in `color`, unless that is 0.
    CGraphicObject* MakeGUIObject(const CRect4& rect, CBase* parent = nullptr, uint32_t color = 0);

private:
    CGraphicObject* MakeGraphic(int kind, CBase* parent, CDataStorage* properties);
};

} // namespace zarn
