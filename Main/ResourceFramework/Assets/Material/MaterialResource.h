#pragma once

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <map>
#include <memory>

namespace zarn {

/// A material library: a Lua file that defines a table of named materials, as docs/formats/materials.md describes.
/// Its materials are replaced by changes and reloads, so users keep names and not pointers.
class CMaterialResource final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MATERIAL;

    CMaterialResource(CGlobalData* context, const STRING& fileName) : CResourceObject(context, fileName) {}
    /// Has the changes of `source`, and no materials yet.
    explicit CMaterialResource(const CMaterialResource* source) : CResourceObject(source), m_changes(source->m_changes)
    {}
    ~CMaterialResource() override;

    /// An empty name stands for the first material in the order of names.
    CMaterialData* GetMaterialData(const STRING& name) const;
    /// RESULT_EXISTS when the name is taken and not to be replaced.
    Result RegisterMaterial(const STRING& name, std::unique_ptr<CMaterialData> material, bool replace);
    /// Replaces a material by the one in the storage's first section: now, or when the file has been read, and again
    /// whenever it is read anew. With `force` it happens now, and the material need not exist.
    Result ChangeMaterialData(const STRING& name, const CDataStorage& storage, bool force);

    /// Builds a material from a format version followed by a record. Null when that is refused.
    static std::unique_ptr<CMaterialData> LoadWithParam(CResourceManager* manager, CParamSet* set, unsigned flags,
                                                        int& version, const STRING& folder);
    static Result SaveToParam(const CMaterialData* material, CParamSet* set, int version);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }
    /// The images of its materials.
    void GatherResourceFiles(FileMap& files) override;
    Result SetVariableDataFrom(CResourceObject* other) override;

private:
    using Materials = std::map<STRING, std::unique_ptr<CMaterialData>>;

    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    /// The file is a script, not a stream.
    Result PrepareToLoadBody(unsigned, CBinarySet*) override { return RESULT_OK; }
    Result LoadBody(unsigned flags, CParamSet*) override;
    Result UnloadBody(unsigned flags) override;

    Result ReadTable(CDataStorage& table) const;
    Result ReadMaterials();
    void ApplyChanges();

    Materials m_materials;
    std::map<STRING, CDataStorage> m_changes;
};

} // namespace zarn
