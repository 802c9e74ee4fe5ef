#pragma once

#include "Include/Reference.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <map>
#include <memory>

namespace zarn {

class CAnimation;
class CModel;
class CMoonwickSharedData;
struct SMoonwickContents;
struct SMoonwickTextureData;

struct SMoonwickModelData {
    STRING name;
    CGeneralID<2> id; ///< Null until a companion is first asked for.
};

struct SMoonwickAnimationData {
    STRING name;
    CGeneralID<2> id; ///< Null until a companion is first asked for.
    float fps = 30.0f;
    bool looping = true;
    int frameCount = 0;
};

/// A Moonwick main file: a character's models and animations, each handed out as a resource of its own.
/// Those inside the file are built when it is read; those in companion files are requested on first use.
/// It holds them all until it is unloaded.
class CMoonwickResource final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_MOONWICKRESOURCE;

    using NameMap = std::map<STRING, int>;

    CMoonwickResource(CGlobalData* context, const STRING& fileName);
    /// For CloneBody: with empty tables.
    explicit CMoonwickResource(const CMoonwickResource* source);
    ~CMoonwickResource() override;

    static bool IsMoonwickResource(const STRING& path);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CResourceObject::IsResourceType(type);
    }
    Result SetVariableDataFrom(CResourceObject* other) override;

    // Models. A key is the body part's number << 16 | the model's number within it.

    int GetTotalModel() const { return static_cast<int>(m_models.size()); }
    /// Null until this resource is on the device. An unknown model stands for the first of its body part.
    CModel* GetModel(int key, ResourceFlag request);
    /// Puts a companion model under `key`, in place of what the file has there, also before the file is read.
    void RegisterModel(int key, const STRING& name);
    /// The number of each body part.
    const NameMap& GetBodyPartNames() const { return m_bodyPartNames; }

    // Animations, by sequence number

    int GetTotalAnimation() const { return static_cast<int>(m_animations.size()); }
    /// Null until this resource is on the device. An unknown sequence stands for the first.
    CAnimation* GetAnimation(int number, ResourceFlag request);
    /// -1 for an unknown name.
    int GetAnimationIndex(const STRING& name) const;
    int GetTotalAnimationGroup() const { return m_animationGroupCount; }
    /// Adds the sequences of one group to `out`.
    void GetAnimationNameList(NameMap& out, int group) const;

    // Skins. Both are empty until this resource is on the device, and for a file that names no companion model.

    /// The name of a skin group's default texture.
    STRING GetMaterialName(int group) const;
    /// The path of the texture's opacity map, or else of that of the group's default texture.
    STRING GetOpamapName(int group, const STRING& textureName) const;

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    void BeforeRead() override;
    Result PrepareToLoadBody(unsigned flags, CBinarySet* set) override;
    Result LoadBody(unsigned flags, CParamSet* set) override;
    void AfterRead() override;
    Result UnloadBody(unsigned flags) override;

    void ReleaseTables();
    STRING GetCompanionPath(const char* method, int key, const STRING& name, const char* folderSuffix) const;
    bool CanAnswerTextures(const char* method) const;
    const SMoonwickTextureData* FindSkinTexture(int number, const char* method, const char* subject) const;

    std::map<int, SMoonwickModelData> m_models;
    std::map<int, STRING> m_registeredModels; ///< They outlast every load and unload.
    std::map<int, SMoonwickAnimationData> m_animations;
    NameMap m_bodyPartNames;
    NameMap m_animationNames;
    CReferenceGuard<CMoonwickSharedData> m_shared;
    int m_animationGroupCount = 0;
    bool m_hasCompanionModels = false;

    /// Filled by the read, which may run on a loader thread, and taken over on the main thread.
    std::unique_ptr<SMoonwickContents> m_contents;
};

} // namespace zarn
