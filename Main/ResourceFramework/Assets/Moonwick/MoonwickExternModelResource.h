/*
 * Declares a model resource that refers to the shared data of its main file, which does the
 * building. The reference may be null at first and be set later with SetSharedData, but it must be
 * there when LoadBody is asked for the file. The load overrides handle the file themselves and
 * leave the other flags to CModel.
 */
#pragma once

#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickSharedData.h"

namespace zarn {

/// A model in a Moonwick body file. It cannot be read without the shared data of its main file.
class CMoonwickExternModelResource final : public CModel {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE;

    CMoonwickExternModelResource(CGlobalData* context, const STRING& path, CMoonwickSharedData* shared = nullptr)
        : CModel(context, path), m_shared(ShareReference(shared))
    {}
    explicit CMoonwickExternModelResource(const CMoonwickExternModelResource* source)
        : CModel(source), m_shared(source->m_shared)
    {}

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CModel::IsResourceType(type);
    }
    Result SetVariableDataFrom(CResourceObject* other) override;

    void SetSharedData(CMoonwickSharedData* shared) { m_shared = ShareReference(shared); }

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    void BeforeRead() override;
    Result PrepareToLoadBody(unsigned flags, CBinarySet* set) override;
    Result LoadBody(unsigned flags, CParamSet* set) override;

    // Fails without shared data, when the file is rejected or badly formed, or when LoadOneModel
    // refuses the meshes.
    Result ReadBodyFile();

    CReferenceGuard<CMoonwickSharedData> m_shared;
};

} // namespace zarn
