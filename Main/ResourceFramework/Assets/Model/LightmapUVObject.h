#pragma once

#include "Main/ResourceFramework/Assets/Geometry/MeshData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <optional>

namespace zarn {

class CModel;

struct SUVConstructorData {
    const CModel* model = nullptr;
    unsigned width = 0; ///< Of the lightmap; 0 takes what the file has.
    unsigned height = 0;
};

/// A model's meshes once more, with the coordinates for a lightmap of one size. They are read from a ".uv" file, and
/// its device load hands them to the model in place of its own.
class CLightmapUVObject final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_LIGHTMAPUV;

    CLightmapUVObject(CGlobalData* context, const STRING& path, const SUVConstructorData* data = nullptr);
    explicit CLightmapUVObject(const CLightmapUVObject* source);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }

    /// Main thread only.
    CModel* GetTargetModel() const;
    /// Empty again once the model has them.
    const MeshList& GetMeshes() const { return m_meshes; }

    unsigned GetLightmapWidth() const { return m_width; }
    unsigned GetLightmapHeight() const { return m_height; }
    /// True when that is another size; the object is then unloaded.
    bool SetLightmapSize(unsigned width, unsigned height);

    /// Generating the coordinates is the tools' work: here it fails.
    Result MakeUVData();
    /// Drops the bone indices of the meshes that follow a single bone.
    void Optimize();

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    void BeforeRead() override;
    Result PrepareToLoadBody(unsigned flags, CBinarySet* set) override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    Result UnloadBody(unsigned flags) override;
    Result SaveBody(CParamSet* set, const STRING& path) override;

    bool ReadFile(CParamSet& set);
    Result LoadData_FORMAT_OF_2009_08_28(CParamSet& set);
    Result SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const;
    void HandMeshesToModel();

    CGeneralID<2> m_model;
    std::optional<size_t> m_modelMeshCount; ///< Noted before the read, which cannot ask the model.
    MeshList m_meshes;
    unsigned m_width = 0;
    unsigned m_height = 0;
};

} // namespace zarn
