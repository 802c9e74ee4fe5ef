#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Objects/Proxy.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/Rendering/Model/MaterialGroup.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CBase;
class CBoneStructure;
class CDataStorage;
class CGraphicAPI;
class CImage;
class CMaterialData;
class CMatrix4;
class CMessageHandler;
class CModel;
class CMorphingData;
class CResourceObject;
class CVector3;
class CWindowManagerBase;
struct SCheckCollisionWithLine;
struct SCheckCollisionWithOBB;
struct SLightmapParameters;
struct SPatchDataForRender;
struct SRedirectionData;
struct SResourceStatusData;

/// One object's view of a model that many share: its materials, lightmap, reflections and morphs, and where its bones
/// lie in the object's skeleton. They are put onto the model for one draw, and taken off again.
/// Its name is the model's path. Owned by a body, or by that body's collector; GL thread only.
class CModelProxy final : public CProxy {
public:
    using FileMap = std::map<STRING, STRING>;

    /// As a model index: the file is a model, and not a Moonwick file with several.
    static constexpr int kPlainModel = -1;
    static constexpr int kMaxPass = 0x7FFF;

    /// Requests the file, and holds it. An index that does not suit the kind of file is corrected.
    CModelProxy(CGlobalData* context, const STRING& path, int modelIndex);
    ~CModelProxy() override;

    static STRING MakeNameForCollector(const STRING& path, int modelIndex);
    STRING GetNameForCollector() const override { return MakeNameForCollector(GetName(), m_modelIndex); }
    int GetModelIndex() const { return m_modelIndex; }

    /// Moves the loading on. With `needLoaded` it is null until the model is on the device.
    /// `resource` receives the file's resource, which for a Moonwick file is not the model.
    CModel* GetLoadedModel(bool needLoaded, CResourceObject** resource = nullptr);
    /// Fits its tables to a model that is on the device.
    Result LoadDataFromResource(CModel* model);
    void GatherResourceFiles(FileMap& files);

    // Drawing

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    /// Whether its last draw in a colour pass used an opacity.
    bool IsTranslucent() const { return m_translucent; }

    /// Merges the model's bones into `skeleton`, unless that is unchanged since the last time.
    Result GetBoneData(CBoneStructure& skeleton, bool* changed);
    void PrefetchForRender() const;
    /// `skeleton`, `cullingMatrix` and `status` may be null. Fails while the model or the merged skeleton is not ready.
    Result Render(CWindowManagerBase* manager, const CBoneStructure* skeleton, const CMatrix4* cullingMatrix,
                  SResourceStatusData* status, uint32_t flags);
    /// Borrowed, for the next draw alone.
    Result SetPatchDataForRender(const SPatchDataForRender* patch);

    CMorphingData* GetMorphingData() const;
    /// Refuses the data of another model.
    Result SetMorphingData(CMorphingData* data);
    Result ResetMorphingData();

    // Queries

    /// The object that is shown where the pointer last hit this model, and that point in its pixels. Or the null id.
    CGeneralID<1000> GetMouseEventTarget(int& x, int& y);
    Result CheckCollisionWithLine(SCheckCollisionWithLine* query, int slot);
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB* query, int slot);

    // Materials. A setter that comes before the model has loaded answers RESULT_OK and is made then; of several for
    // one group and pass, only the last.

    /// A library's material for one pass. With a `frame`, SetMaterialByRenderTarget follows.
    Result SetMaterial(const SMaterialGroup& group, const STRING& materialName, const STRING& libraryPath, int pass,
                       const CGeneralID<1000>& frame);
    /// The material of the first section likewise. With `replace` it takes the place of the model's own of its name.
    Result SetMaterial(const SMaterialGroup& group, CDataStorage& material, bool replace, int pass,
                       const CGeneralID<1000>& frame);
    /// The diffuse texture becomes whatever `target` answers to MSG_REDIRECTION_RENDER.
    Result SetMaterial(const SMaterialGroup& group, const CGeneralID<1000>& target);
    /// The diffuse texture becomes that of a CRenderTargetSource, with its alpha.
    Result SetMaterialByRenderTarget(const SMaterialGroup& group, const CGeneralID<1000>& frame);
    /// Hue in degrees, saturation and intensity for the diffuse image; null takes them off. It waits for the mask too.
    Result SetColorAdjust(int group, const CVector3* color, bool flag, const STRING& maskPath);

    /// Pass 0 goes back to the file's material, and any other draws nothing.
    Result ResetMaterial(const SMaterialGroup& group, int pass);
    /// For all objects that use the material. `kind` is a MaterialParamType, and says how many `values` there are.
    Result SetCustomShaderParam(int group, int pass, const STRING& paramName, int kind, const double* values);

    /// These concern the materials of pass 0.
    CMaterialData* GetCurrentMaterialData(const SMaterialGroup& group);
    CImage* GetDiffuseImage(const SMaterialGroup& group);
    void RefreshTextures();
    Result ReplaceImage(const CGeneralID<1>& from, const CGeneralID<1>& to);

    /// The slot of its private copy of a material slot, or -1. Such a copy is its own copy.
    int GetClonedMaterialIndex(CModel* model, int slot, bool create);

    // Lightmaps

    /// With `makePath`, `path` is only the start of a file name that the model's name and version complete.
    Result UseBakedLightmap(const STRING& path, float intensity, bool makePath);
    void ResetLightmapData();
    /// Baking is the tools' work: here it fails a check.
    Result GenerateLightmap(CWindowManagerBase* manager, CBase* owner, const CMatrix4& world,
                            const SLightmapParameters& parameters, float intensity, bool makePath);
    int GetGeneratingLightmapProgress(STRING* text) const;

    // Reflections

    /// For this object alone.
    void SetCubeMap(const CGeneralID<1>& texture);
    /// For the shared model, though only the objects that have asked for it show it. An empty path takes it off.
    void SetCubeMap(const STRING& path);
    /// What a mesh reflects in the views of one camera. The null id takes it off.
    void SetEnvironmentMap(const CGeneralID<1000>& camera, int meshIndex, const CGeneralID<1>& texture);
    /// Calls `handler` with an SEnvironmentMapData for each mesh that mirrors in that way.
    void GetEnvironmentMapData(const CGeneralID<1000>& object, int slot, CMessageHandler* handler,
                               unsigned environmentType);

private:
    struct SExtras;

    /// What tells the waiting calls for one group apart.
    enum class DelayedCall { Material, ColorAdjust, Lightmap };

    /// The model if it is on the device, and otherwise what to wait for. Neither when there is no such model.
    struct SLoadState {
        CModel* model = nullptr;
        CResourceObject* awaited = nullptr;
    };

    /// The rare part, for what changes how the model is drawn: a proxy that has asked for it draws with its guards.
    SExtras& Extras();
    /// The rare part, for bones and morphs alone, which leaves the way of drawing as it was.
    SExtras& MakeExtras();
    CHelperForModelRender::PassTables PassTables() const
    {
        return m_passTables ? CHelperForModelRender::PassTables(*m_passTables) : CHelperForModelRender::PassTables();
    }
    /// Its own tables, to change: those that it shares with the model are copied first.
    CHelperForModelRender::PassTableList& OwnPassTables();
    void FitPassTables(CModel& model);
    std::span<int16_t> BoneMap() const;
    SLoadState GetLoadState();
    HandlerKey GetDelayKey(DelayedCall kind, const SMaterialGroup& group, int pass);
    template <class Call>
    Result Delay(CResourceObject* awaited, DelayedCall kind, const SMaterialGroup& group, int pass, Call call);

    CHelperForModelRender MakeDrawRecord(const CBoneStructure* skeleton, const CMatrix4* cullingMatrix);
    bool PlayMorphing();
    Result RenderWithExtras(CWindowManagerBase& manager, CModel& model, CHelperForModelRender& record,
                            SResourceStatusData* status, uint32_t flags);
    Result RenderModel(CGraphicAPI* device, CModel& model, const CHelperForModelRender& record,
                       SResourceStatusData* status, uint32_t flags);
    bool RequestRedirectedTextures(CWindowManagerBase& manager, CModel& model);
    bool RequestTexture(CWindowManagerBase& manager, CModel& model, int slot, SRedirectionData& entry);

    bool HasGroup(int group) const;
    std::optional<int> FindGroup(const CModel& model, const SMaterialGroup& group, const char* caller,
                                 const char* rangeSuffix = "") const;
    Result SetPass(int group, int pass, int slot, const CGeneralID<1000>& frame);
    CImage* HoldMask(int group, const STRING& path);
    int CloneFirstPass(CModel& model, int group);
    Result ShowTexture(CModel& model, int group, const SRedirectionData& source);

    Result LoadLightmap(CModel& model, const STRING& path, float intensity);
    void AdoptNamedLightmap(CModel& model, const SResourceStatusData& status);

    CGeneralID<2> m_resource;
    int m_modelIndex;
    int m_mergedSkeletonVersion = -1;
    std::optional<int> m_loadedVersion;
    bool m_visible = true;
    bool m_translucent = false;
    bool m_cubeMapOn = false;

    /// For each group, the material slot of each pass; -1 draws nothing. The model's defaults, and shared with it and
    /// the other proxies, until a material changes here; it is its own when no one else holds it. Null before the load.
    std::shared_ptr<CHelperForModelRender::PassTableList> m_passTables;
    std::unique_ptr<SExtras> m_extras; ///< What few objects ever need, among them bones and morphs.
};

} // namespace zarn
