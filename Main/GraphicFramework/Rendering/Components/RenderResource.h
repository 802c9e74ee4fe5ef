#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CAnimationPlayer;
class CBody;
class CGraphicAPI;
class CMaterialData;
class CMatrix4;
class CParamSet;
struct SResourceStatusData;

/// The render component that draws models: those of its body, posed by its animation player. From what they report
/// it keeps the owner's render order and bounds right. Its properties are described in docs/reference/models.md.
class CRenderResource final : public CRenderObject {
public:
    explicit CRenderResource(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr);
    explicit CRenderResource(const CRenderResource* source);
    ~CRenderResource() override;

    int GetFOID() const override { return FOID_RENDER_RESOURCE; }
    bool IsFOMember(int kind) const override { return kind == FOID_RENDER_RESOURCE || kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    Result Render(CWindowManagerBase* manager, bool partlyVisible) override;
    void PrefetchForRender() const override;
    Result Run(const SRunTimeData& time) override;
    Result CheckCollisionWithLine(SCheckCollisionWithLine* query) override;
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB* query) override;

    /// Null unless the properties have asked for one.
    CBody* GetBody() const { return m_body.get(); }
    /// One can be created only while there is an owner.
    CAnimationPlayer* GetAnimationPlayer(bool create);

    /// A transform of the models, applied before the world matrix.
    void SetSelfMatrix(const CMatrix4& matrix);
    /// The outline is drawn with the material of the first section. One that cannot be read leaves the old one.
    void SetSilhouette(bool on, CDataStorage& properties);

    Result UseBakedLightmap(const STRING& path, float intensity);
    /// How the names of its lightmap files start: made of the names of the scene and the object, and its position.
    STRING GetLightmapPath(bool local) const;

    /// Passes a key or pointer message on, as it is, to the frame that the pointer last hit on a model.
    Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);

private:
    /// What few render components have: made on first need, and kept until the component goes.
    struct SRare {
        std::unique_ptr<CMatrix4> selfMatrix;
        std::unique_ptr<CMaterialData> silhouetteMaterial;
        /// Kept here, since only animated models have one; they read it in every frame, one load further.
        CReferenceGuard<CAnimationPlayer> player;
        float lightmapIntensity = 1.0f;
        bool lightmapApplied = false;
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;
    bool UseShader() const override { return true; }

    void LoadSection(CDataStorage& storage, CParamSet& section, const STRING& version);
    void LoadOldContent(CGlobalData* context, CParamSet& section, const STRING& version);
    void LoadSelfMatrix(CParamSet& section);
    void CreatePlayer(CGlobalData* context);
    void DetachPlayer(CBase* owner);
    void NeedToRun(CBase* owner, bool on);

    Result RenderModels(CWindowManagerBase& manager, CGraphicAPI& device, bool partlyVisible);
    void TurnBillboards(const CWindowManagerBase& manager, CGraphicAPI& device);
    void FollowStatus(const SResourceStatusData& status);
    void UpdateRenderOrder();
    void SetBoundingBox();

    SRare& Rare();
    CAnimationPlayer* Player() const { return m_rare ? m_rare->player.Get() : nullptr; }
    const CMatrix4* GetSelfMatrix() const { return m_rare ? m_rare->selfMatrix.get() : nullptr; }
    float GetLightmapIntensity() const { return m_rare ? m_rare->lightmapIntensity : 1.0f; }

    void RegisterHandlers(CBase& owner);
    void CheckToRegisterInputHandler();
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);
    CBase* FindInputTarget(int& x, int& y) const;

    Result GenerateLightmap(CMessageData* data);
    Result GatherResourceFilesHandler(CMessageData* data);
    Result GatherObjectsGeneratingLightmap(CMessageData* data);
    Result SetCubeMap(CMessageData* data);

    // The small members first, where they fill the end of the base's last word. The last three are what the models
    // reported when that last changed.
    bool m_inputHandlersRegistered = false;
    bool m_lastRedirected = false;
    uint32_t m_lastMaterialBits = 0;
    CBox m_lastBox;
    std::unique_ptr<CBody> m_body;
    std::unique_ptr<SRare> m_rare;
};

/// The model component of any engine object, and its body. Each is null when there is none, or no object.
CRenderResource* RenderResourceOf(CBase* object);
CBody* BodyOf(CBase* object);

} // namespace zarn
