#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Rendering/Passes/PassCamera.h"
#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CMaterialData;
class CParamSet;
class CPostEffector;

/// A camera's shadows from the main light. Ahead of each frame it draws the scene's depth as the light sees it, and
/// lends that map to the device for the camera's views. The shader code that reads it comes with the page.
/// GL thread only.
class CShadowMapManager final : public CShadowMapPass {
public:
    explicit CShadowMapManager(int foid = FOID_SHADOW_MAP_MANAGER, CDataStorage* properties = nullptr);
    /// Starts from the defaults: Clone loads the size and the box, and no material.
    explicit CShadowMapManager(const CShadowMapManager* source);
    ~CShadowMapManager() override;

    int GetFOID() const override { return FOID_SHADOW_MAP_MANAGER; }
    bool IsFOMember(int kind) const override { return kind == FOID_SHADOW_MAP_MANAGER; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    /// Switching off deletes the map.
    void SetEnableRenderShadowMap(bool enabled);

    Result SetShadowMap(CWindowManagerBase* manager) override;
    Result ResetShadowMap(CWindowManagerBase* manager) override;

private:
    static constexpr uint32_t kDefaultSize = 128;

    CReferenceGuard<CFunctionObject> CloneBody() const override;

    void LoadShaders(CParamSet& section, CGlobalData* context);
    void LoadSoftShadow(CParamSet& section, CGlobalData* context);

    Result RenderShadowMap(const CGeneralID<1000>& view, int message, CMessageData* data);
    /// False when the view shows nothing of the scene box.
    bool CalcLispSMProjectionMatrix(const C3DCamera* viewCamera, C3DCamera& lightCamera) const;
    Result RenderDepth(C3DCamera& lightCamera, bool hasCasters, const CGeneralID<1000>& view,
                       CWindowManagerBase& manager);

    CPassCamera m_lightCamera;
    CGeneralID<1> m_shadowTexture;
    uint32_t m_width = kDefaultSize;
    uint32_t m_height = kDefaultSize;
    bool m_enabled = false;
    CBox m_sceneBox; ///< Holds all that casts or receives a shadow.

    // Only their shader descriptions are used.
    std::unique_ptr<CMaterialData> m_makeShadowmapShaderData;
    std::unique_ptr<CMaterialData> m_defaultRenderWithShadowmapShaderData;
    std::unique_ptr<CMaterialData> m_renderSoftShadowShaderData;

    CReferenceGuard<CPostEffector> m_softShadowEffector; ///< Draws the view's shadows alone, and blurs them.
};

} // namespace zarn
