#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/ResourceFramework/Assets/Geometry/MeshData.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/ModelDataStorage.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zarn {

class CBoneStructure;
class CDataStorage;
class CFrustum;
class CHelperForModelRender;
class CImage;
class CLightmapUVObject;
struct SCheckCollisionWithLine;
struct SCheckCollisionWithOBB;
struct SResourceStatusData;

/// A line query, with the face that it hit last on this model.
struct SModelCollisionData {
    SCheckCollisionWithLine* query = nullptr;
    int meshIndex = -1;
    int faceIndex = -1;
    float tolerance = 1e-6f;
};

/// A 3D model: skeleton, meshes and materials. It is a resource that all the objects which show it share; what differs
/// between them comes with each draw, in a CHelperForModelRender. Its files are described in docs/formats/models.md.
///
/// A mesh names a material slot. The slots of the file come first, and those that a group names are drawn: for each
/// group, an object chooses which slots really draw it, one for each pass. Slots added later keep their numbers for as
/// long as the resource exists.
class CModel : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MODEL;
    static constexpr int kNoSlot = -1;

    CModel(CGlobalData* context, const STRING& path);
    /// For CloneBody: empty, but for its height map.
    explicit CModel(const CModel* source);
    ~CModel() override;

    static bool IsModelResource(const STRING& path);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }
    Result SetVariableDataFrom(CResourceObject* other) override;
    std::unique_ptr<CResourceFileChecker> NewCheckerBeforeLoadingOnDevice() override;
    void GatherResourceFiles(FileMap& files) override;
    CResourceDataStorage* GetResourceDataStorage() override { return m_storage.Get(); }
    int GetMemoryUsed() const override;
    Result CheckForDeviceLost() override;

    /// Replaces the model by that of a stream, which is not on the device yet. A bad stream changes nothing.
    Result LoadWithParam(CParamSet* set);

    // Geometry

    const CBoneStructure& GetBoneStructure() const { return *m_skeleton; }
    const MeshList& GetMeshes() const { return m_meshes; }
    int GetTotalMesh() const { return static_cast<int>(m_meshes.size()); }
    /// Null when there is no such mesh.
    CMesh* GetMesh(int index) const { return index >= 0 && index < GetTotalMesh() ? m_meshes[index].Get() : nullptr; }
    /// Null when it has none.
    const CBox* GetBoundingBox() const { return m_box ? &*m_box : nullptr; }
    void SetBoundingBox(const CBox& box) { m_box = box; }
    const STRING& GetHeightmap() const { return m_heightmap; }
    /// Wins over the one that the file names. An empty path is ignored.
    void SetHeightmap(const STRING& path);

    // Material slots. Those that answer a slot answer kNoSlot when they fail.

    const std::vector<SMaterialData>& GetMaterialSlots() const { return m_slots; }
    int GetTotalMaterialGroup() const { return static_cast<int>(m_groups.size()); }
    int GetDefaultMaterial(int group) const;
    /// For each group, one pass that draws its default slot: the tables of every model proxy that has changed none of
    /// them, shared by all of those. Never changed: when the defaults change, another takes its place here.
    std::shared_ptr<CHelperForModelRender::PassTableList> GetDefaultPassTables();
    /// -1 for a slot that no group names.
    int GetMaterialGroup(int slot) const;
    /// The slots that are not a library's.
    int GetOnlyMaterialCount() const;
    /// The first slot of that name: an own one, or one of the library at that full path.
    int GetMaterialIndex(const STRING& materialName, const STRING& libraryPath) const;

    /// The slot of a library's material, added when there is none.
    int RegisterMaterialData(const STRING& materialName, const STRING& libraryPath);
    /// Adds the material of the first section; with `replace`, an own material of its name becomes it instead.
    int RegisterMaterialData(CDataStorage& materialProp, bool replace);
    int InsertAdditionalMaterial(const SMaterialData& slot);
    int CloneMaterial(int slot);

    /// The material that draws `slot`, brought onto the device; null when there is none, or not yet.
    /// With a helper it is the one chosen for that pass of the slot's group, whose slot goes to `outSlot`.
    CMaterialData* GetCurrentMaterialData(int slot, const CHelperForModelRender* helper = nullptr,
                                          int* outSlot = nullptr, int pass = 0, uint32_t drawFlags = 0);
    int GetTotalPass(int slot, const CHelperForModelRender* helper) const;

    Result SetColorAdjust(int slot, MaterialBit bit, const STRING& paramName, const CVector3* color, bool flag,
                          const STRING& maskImage);
    CImage* GetImage(int slot, MaterialBit bit, const STRING& paramName, const CHelperForModelRender* helper);
    void GatherImageFiles(FileMap& files);

    // Drawing

    /// The opaque meshes first, then the translucent ones, each in their order. `status` may be null.
    Result Render(CGraphicAPI* api, const CHelperForModelRender* helper, SResourceStatusData* status,
                  uint32_t drawFlags);

    // Reflections

    /// Gives all its own cube elements that image, once both are loaded, and again after every reload.
    void SetCubeMap(const STRING& path);
    void ResetCubeMap();
    /// Calls `handler` with an SEnvironmentMapData for each mesh whose material mirrors in that way.
    void GetEnvironmentMapData(const CGeneralID<1000>& object, int passValue, CMessageHandler* handler,
                               const CHelperForModelRender* helper, int environmentType);

    // Lightmaps

    /// The resource whose meshes, which have lightmap coordinates, replace the model's once it is on the device.
    /// A width of 0 leaves the size to the file.
    CLightmapUVObject* GetLightmapUVObject(unsigned width, unsigned height);
    Result SetLightmapUVData(const MeshList& meshes);
    /// By as many others, which go onto the device.
    Result ReplaceMeshData(const MeshList& meshes);
    /// FLAG_PINNED, counted: with the last release it is again what the first holder found.
    void AddPin();
    void ReleasePin();
    STRING GetDefaultShadowmapFullPath() const;
    /// Makes, once, the ids of the resources that are made from the model, all none. The first is its lightmap UV
    /// object; the engine sets no other, yet the model gathers and closes them all.
    void CreateStaticDataIDs();
    /// Appends all the meshes of `source` as one.
    Result MergeMeshesFromForLightmap(const CModel* source);

    // Building a model from another format

    void InsertMeshForExporter(CReferenceGuard<CMesh> mesh) { m_meshes.push_back(std::move(mesh)); }
    /// An `own` material goes when the model is unloaded, and receives its cube map.
    void InsertMaterialDataForExporter(std::shared_ptr<CMaterialData> material, bool own);
    /// Gives each material a group.
    void FinishMaterialDataForExporter();
    void SetBoneDataForExporter(const CBoneStructure& skeleton);
    /// The resource version -1 stands for the present time.
    Result SetFormatVersionForExporter(int formatVersion, int resourceVersion);
    void FinishInsertData() { ReplaceFlags(FLAG_FILE_LOADING | FLAG_FILE_LOADED, FLAG_FILE_LOADED); }

    // The tools' operations, terrain and exact collision, which this engine lacks. Each fails a check.

    Result TestModelLoad() { return Unsupported(RESULT_FAIL); }
    Result RemoveUnusedBone(std::map<int, int>& /*newBones*/) { return Unsupported(RESULT_FAIL); }
    Result SplitByBone(int /*maxBones*/, std::vector<CModel*>& /*models*/) { return Unsupported(RESULT_FAIL); }
    Result ToolConvertToMoonwickBin(const STRING& /*path*/) { return Unsupported(RESULT_FAIL); }
    bool Optimize(const STRING& /*path*/, bool /*save*/) { return Unsupported(false); }
    Result SplitIntoEachMesh() { return Unsupported(RESULT_FAIL); }
    Result SplitOpaqueMesh(int /*parts*/) { return Unsupported(RESULT_FAIL); }
    Result ChangeFaceRenderOrder(const CVector3& /*point*/, bool /*farFirst*/) { return Unsupported(RESULT_FAIL); }
    Result CheckCollisionWithLine(SModelCollisionData*, const CHelperForModelRender*)
    {
        return Unsupported(RESULT_NOT_HANDLED);
    }
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB*, const CHelperForModelRender*)
    {
        return Unsupported(RESULT_NOT_HANDLED);
    }
    CImage* GetAlphamap() { return Unsupported(nullptr); }
    bool ChangeMultiTex(MaterialBit, int /*variable*/, const STRING& /*name*/) { return Unsupported(false); }
    bool GenerateIndex(const CVector3&, const CMatrix4&, const CMatrix4&, const CFrustum*)
    {
        return Unsupported(false);
    }
    const float* GetHeightmapData() { return Unsupported(nullptr); }
    bool MakeMeshFromHeightmap() { return Unsupported(false); }

protected:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    Result PrepareToLoadBody(unsigned flags, CBinarySet* set) override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    /// Only with LOAD_DEVICE, and then everything goes.
    Result UnloadBody(unsigned flags) override;
    Result SaveBody(CParamSet* set, const STRING& path) override;

private:
    static constexpr size_t kStaticDataCount = 4;
    static constexpr size_t kLightmapUVObject = 0;

    struct SFileData;
    struct SDraw;
    struct STempOpaMeshData;

    template <class T>
    static T Unsupported(T answer, int line = __builtin_LINE())
    {
        Verify(false, line);
        return answer;
    }

    Result ReadScriptForm(CBinarySet& set) const;
    Result ReadFile(CParamSet& set, bool unloadFirst);
    Result ReadBody(CParamSet& set, SFileData& file) const;
    Result LoadBody_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set, SFileData& file) const;
    Result LoadBody_FORMAT_OF_2008_09_16(CParamSet& set, SFileData& file) const;
    Result LoadBody_FORMAT_OF_2009_08_14(CParamSet& set, SFileData& file) const;
    Result LoadBody_FORMAT_OF_2009_08_28(CParamSet& set, SFileData& file) const;
    Result ReadMaterials(CParamSet& set, SFileData& file) const;
    void TakeFileData(SFileData& file);
    Result SaveBody_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const;
    Result SaveBody_FORMAT_OF_2008_09_16(CParamSet& set) const;
    Result SaveBody_FORMAT_OF_2009_08_14(CParamSet& set) const;
    Result SaveBody_FORMAT_OF_2009_08_28(CParamSet& set) const;

    CResourceDevice* FindModelDevice() const;
    Result LoadOntoDevice();
    void ReleaseMeshes(CResourceDevice* device, const char* caller);
    void ReleaseOwnMaterials();
    void CloseHeldResources();

    CModelDataStorage& GetStorage();
    void RestoreAddedSlots();
    static CMaterialData* GetSlotMaterial(const SMaterialData& slot, CResourceManager* manager);
    CMaterialData* FindMaterial(CResourceManager* manager, int slot, const CHelperForModelRender* helper, int* outSlot,
                                int pass, uint32_t drawFlags);

    void RenderMesh(SDraw& draw, int meshIndex);
    static void RenderBody(const SDraw& draw, const STempOpaMeshData& entry);

    Result SetCubeMapDelayHandler(CMessageData* data);
    Result SetCubeMapImageDelayHandler(CMessageData* data);
    void SetCubeTexture(const CGeneralID<1>& texture);
    void CheckCubeMapForDeviceLost(CResourceManager& manager);
    STRING GetDerivedFilePath(const char* ending) const;

    MeshList m_meshes;
    std::vector<SMaterialData> m_slots;
    std::vector<int> m_groups;                                                 ///< The default slot of each.
    std::vector<int> m_groupOfSlot;                                            ///< For the file's slots only.
    std::shared_ptr<CHelperForModelRender::PassTableList> m_defaultPassTables; ///< Null until asked for.
    std::optional<CBox> m_box;
    std::unique_ptr<CBoneStructure> m_skeleton;
    std::vector<std::shared_ptr<CMaterialData>> m_ownMaterials;
    CReferenceGuard<CModelDataStorage> m_storage;

    const HandlerKey m_handlerKey = NewHandlerKey();
    STRING m_heightmap;
    CGeneralID<2> m_cubeMapImage;
    /// Null until first needed, and again after an unload.
    std::optional<std::array<CGeneralID<2>, kStaticDataCount>> m_staticDataIDs;
    bool m_takesHeightmapFromFile = true;
    bool m_loadedFromStream = false;
    bool m_lightmapUVApplied = false;
};

} // namespace zarn
