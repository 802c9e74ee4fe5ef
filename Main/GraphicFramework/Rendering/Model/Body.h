#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFramework/Objects/PoolAllocator.h"
#include "Main/GraphicFramework/Rendering/Model/ModelProxy.h"

#include <memory>
#include <span>
#include <vector>

namespace zarn {

class CAnimationPlayer;
class CParamSet;
class CProxyManager;

/// The models that one render component draws, in numbered slots. One that is taken out is kept for three minutes, with
/// all that was set on it, in case it is put back. Owned by its CRenderResource, GL thread only.
class CBody final : public CCommon {
public:
    /// The number beside the flag, where they leave no hole.
    struct SSlot {
        std::unique_ptr<CModelProxy> proxy; ///< Never null.
        int number;
        bool late = false; ///< Put off to the end of the draw that is under way.
    };

    /// `player` may be null.
    CBody(CGlobalData* context, CAnimationPlayer* player);
    ~CBody() override;

    Result LoadProperty(CDataStorage* storage);
    Result SaveProperty(CDataStorage* storage) const;
    /// The short form, which tells a lightmap tool whether the models have changed.
    Result SavePropertyForLightmap(CDataStorage* storage);

    void SetAnimationPlayer(CAnimationPlayer* player);

    /// By ascending slot, but translucent models last. A model that fails stops none of the others.
    Result Render(CWindowManagerBase* manager, const CMatrix4* cullingMatrix, SResourceStatusData* status,
                  uint32_t renderFlags);

    // The slots. RESULT_BAD_DATA stands for an empty one.

    Result SetModel(int slot, const STRING& path, int modelIndex);
    Result ResetModel(int slot);
    Result ShowModel(int slot, bool show);
    /// Shows that one, and hides the others.
    void SelectModelToRender(int slot);

    /// In ascending order.
    std::span<const SSlot> GetSlots() const { return m_slots; }
    CModelProxy* GetModelProxy(int slot) const;
    STRING GetModelNameInSlot(int slot) const;
    /// Compares file names, not folders.
    bool HasModel(const STRING& path, int modelIndex) const;

    // For the proxy of one slot: see CModelProxy.

    Result SetMaterial(int slot, const SMaterialGroup& group, const STRING& materialName, const STRING& libraryPath,
                       int pass, const CGeneralID<1000>& frame);
    Result SetMaterial(int slot, const SMaterialGroup& group, CDataStorage& material, bool replace, int pass,
                       const CGeneralID<1000>& frame);
    Result SetMaterial(int slot, const SMaterialGroup& group, const CGeneralID<1000>& target);
    Result SetMaterialByRenderTarget(int slot, const SMaterialGroup& group, const CGeneralID<1000>& frame);
    Result ResetMaterial(int slot, const SMaterialGroup& group, int pass);
    Result SetCustomShaderParam(int slot, int group, int pass, const STRING& paramName, int kind, const double* values);
    /// These two answer RESULT_NOT_HANDLED for an empty slot.
    Result SetColorAdjust(int slot, int group, const CVector3* color, bool flag, const STRING& maskPath);
    Result SetPatchDataForRender(int slot, const SPatchDataForRender* patch);
    CImage* GetDiffuseImage(int slot, const SMaterialGroup& group);
    /// An empty slot has no image to replace, which is no failure.
    Result ReplaceImage(int slot, const CGeneralID<1>& from, const CGeneralID<1>& to);
    void SetEnvironmentMap(const CGeneralID<1000>& camera, int slot, int meshIndex, const CGeneralID<1>& texture);

    // For all of them

    void SetCubeMap(const STRING& path);
    void SetCubeMap(const CGeneralID<1>& texture);
    void ResetCubeMap() { SetCubeMap(STRING()); }
    void RefreshTextures();
    void GatherResourceFiles(CModelProxy::FileMap& files);
    void GetEnvironmentMapData(const CGeneralID<1000>& object, CMessageHandler* handler, unsigned environmentType);

    /// With `perSlot`, each model makes a file name of its own from the path and its slot.
    Result UseBakedLightmap(const STRING& path, float intensity, bool perSlot);
    Result GenerateLightmap(CWindowManagerBase* manager, CBase* owner, const CMatrix4& world,
                            const SLightmapParameters& parameters, float intensity, bool perSlot);
    int GetGeneratingLightmapProgress(STRING* text) const;

    Result CheckCollisionWithLine(SCheckCollisionWithLine* query);
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB* query);
    CGeneralID<1000> GetMouseEventTarget(int& x, int& y);

    // Morphing, for the first model with the file name of `path`

    /// Borrowed. It can be created only for a model that has loaded.
    CMorphingData* GetMorphingData(const STRING& path, bool create);
    Result SetMorphingData(const STRING& path, CMorphingData* data);
    Result ResetMorphingData(const STRING& path);
    /// Reads `count` saved morph parts. Without `hasModes` they lack their last field, and all are static.
    void LoadMorphingData(CParamSet& section, const STRING& path, int count, bool hasModes);

private:
    using Slots = std::vector<SSlot, CPoolAllocator<SSlot>>;

    Slots::const_iterator FindPlace(int slot) const;
    CModelProxy* FindByFileName(const STRING& path) const;
    template <class Visit>
    void ForEachProxy(Visit visit);
    template <class Query>
    Result CheckCollision(Query* query, Result (CModelProxy::*test)(Query*, int));
    bool MergeSkeletons();

    Slots m_slots;
    std::unique_ptr<CProxyManager> m_collector; ///< Made for the first model that is taken out.
    CReferenceGuard<CAnimationPlayer> m_player;
};

} // namespace zarn
