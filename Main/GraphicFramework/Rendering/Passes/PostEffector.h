#pragma once

#include "Main/GraphicFramework/Scene/Host/CameraPasses.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarn {

class CMaterialData;
class CParamSet;
class CResourceManager;
struct SPostEffectData;

/// A camera's full-screen effect. Ahead of each frame it draws the view into a texture and runs its stages on that;
/// the camera then shows the result in the place of the scene. GL thread only.
///
/// Its textures last until it is reloaded or destroyed, and not only while it is attached: soft shadows exchange two
/// effectors on one camera in every frame.
class CPostEffector final : public CPostEffectPass {
public:
    explicit CPostEffector(int foid = FOID_POST_EFFECTOR, CDataStorage* properties = nullptr);
    /// Starts without stages: Clone loads them.
    explicit CPostEffector(const CPostEffector* source);
    ~CPostEffector() override;

    int GetFOID() const override { return FOID_POST_EFFECTOR; }
    bool IsFOMember(int kind) const override { return kind == FOID_POST_EFFECTOR; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;

    bool IsEnabled() const override { return m_enabled; }
    void SetEnable(bool enabled) { m_enabled = enabled; }
    /// Without the view pass, the stages start from whatever the result texture holds.
    void SetViewPass(bool on) { m_viewPass = on; }
    CGeneralID<1> GetScreenTexID() const override { return m_result; }

    /// The material of a stage, counted from 0. Null when it has none.
    CMaterialData* GetCustomShader(int index) const;

    /// The next pass makes new ones.
    void ResetTextures();
    /// Also drops the stages.
    void ResetPostEffect();

private:
    struct SFrame;

    CReferenceGuard<CFunctionObject> CloneBody() const override;

    void LoadStage(CParamSet& section, CResourceManager* resources);
    Result SetEnableHandler(CMessageData* data);

    Result RenderScreen(const CGeneralID<1000>& view, int message, CMessageData* data);
    Result RenderFrame(const SFrame& frame);
    void RenderView(const SFrame& frame) const;
    void RenderTwoPassObjects(const SFrame& frame);
    void RenderStages(const SFrame& frame);

    std::vector<std::unique_ptr<SPostEffectData>> m_stages;
    uint32_t m_stageFlags = 0; ///< Of all stages together.
    CGeneralID<1> m_result;
    CGeneralID<1> m_second;           ///< Where the two-pass objects are drawn over a copy of the view.
    CGlobalData* m_context = nullptr; ///< Of the latest owner, whose device has the textures.
    bool m_enabled = true;
    bool m_viewPass = true;
};

} // namespace zarn
