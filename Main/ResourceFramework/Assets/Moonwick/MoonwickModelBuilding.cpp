// How CMoonwickSharedData makes a model of mesh records.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickImagePath.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickSharedData.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"

#include <algorithm>
#include <numeric>

namespace zarn {
namespace {

/// Position, normal, texture coordinates and tangent; the second with a bone index too.
constexpr uint32_t kRigidFormat = 0x80212;
constexpr uint32_t kSkinnedFormat = 0x81216;

constexpr CVector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Mesh records bring no tangents, so every vertex gets this one.
constexpr CVector4 kTangent{1.0f, 0.0f, 0.0f, 1.0f};

/// The part of the file's skeleton that one model needs.
struct SModelBones {
    CBoneStructure skeleton;
    // It is kNoBone for a bone that the model leaves out.
    std::vector<BoneIndex> numbers; ///< The new number of each of the file's bones.
};

/// The used bones and their ancestors, from the deepest one that has them all below it, or is one of them.
SModelBones SelectBones(const CBoneStructure& whole, std::span<const SMoonwickMesh> meshes)
{
    const std::span<const CBone> bones = whole.GetBones();
    // Starts as 1 for a bone that some vertex uses, and grows in the backward walk to the number
    // of used bones in its whole subtree. The indexing below has no check of its own: CanBuildFrom
    // must have passed the meshes.
    std::vector<int> usedBelow(bones.size());
    for (const SMoonwickMesh& mesh : meshes) {
        for (const int16_t bone : mesh.bones)
            usedBelow[bone] = 1;
    }
    const int usedCount = std::reduce(usedBelow.begin(), usedBelow.end());

    SModelBones selected{{}, std::vector<BoneIndex>(bones.size(), kNoBone)};
    // When every bone is used, all keep their numbers. A skeleton without bones ends here too, as
    // 0 equals 0.
    if (usedCount == whole.GetTotalBone()) {
        selected.skeleton = whole;
        std::iota(selected.numbers.begin(), selected.numbers.end(), BoneIndex{0});
        return selected;
    }

    // Children come after their parents, so going backwards meets the deepest common ancestor first.
    size_t first = 0;
    // Say bone 1 hangs from 0, and 2 and 3 hang from 1, with only 2 and 3 used. Bones 3 and 2 each
    // add 1 to bone 1, which reaches the full count of 2 and becomes the first; bone 0 is dropped.
    // If the used bones hang from separate roots, none reaches the count and the first stays 0.
    for (size_t index = bones.size(); index-- > 0;) {
        if (usedBelow[index] == usedCount) {
            first = index;
            break;
        }
        if (bones[index].parent != kNoBone)
            usedBelow[bones[index].parent] += usedBelow[index];
    }

    for (size_t index = first; index < bones.size(); ++index) {
        // Neither this bone nor any below it is used.
        if (usedBelow[index] == 0)
            continue;
        const CBone& bone = bones[index];
        // The parent of the topmost bone kept has no new number, so that bone is added without a
        // parent. For the others the parent came earlier and has its number by now.
        const bool keepsParent = bone.parent != kNoBone && selected.numbers[bone.parent] != kNoBone;
        selected.numbers[index] = selected.skeleton.AddBone(keepsParent ? bones[bone.parent].name : STRING(), bone.name,
                                                            bone.defaultMatrix, bone.offsetMatrix);
    }
    return selected;
}

/// Requests no image: that waits for the model's device load, on the main thread.
std::shared_ptr<CMaterialData> MakeMaterial(const SMoonwickTextureData& texture, const STRING& modelPath)
{
    auto material = std::make_shared<CMaterialData>(texture.name);
    material->SetPath(modelPath.GetPath());
    material->InsertMaterialElementDirectly(std::make_unique<CMaterialAmbientData>(kWhite));

    SImageProp properties;
    // The flag travels with the diffuse image only; the opacity image gets plain properties.
    if (texture.twoSided)
        properties.props = TEXTURE_TWO_SIDED;
    material->InsertMaterialElementDirectly(std::make_unique<CMaterialDiffuseData>(
        nullptr, kWhite, Moonwick::GetImagePath(texture.name, modelPath), properties));

    // GetImagePath does not accept an empty name, so a texture without an opacity map must not get
    // that far.
    if (!texture.opacityMapName.empty()) {
        material->InsertMaterialElementDirectly(std::make_unique<CMaterialOpaData>(
            nullptr, Moonwick::GetImagePath(texture.opacityMapName, modelPath), SImageProp()));
    }
    material->MergeAlphaImages();
    return material;
}

/// In the model's space, at the bind pose.
std::unique_ptr<CVertexData> MakeVertices(const SMoonwickMesh& mesh, uint32_t format,
                                          std::span<const CMatrix4> bindPose, std::span<const BoneIndex> boneNumbers)
{
    auto vertices = std::make_unique<CVertexData>(static_cast<uint32_t>(mesh.positions.size()), format);
    for (uint32_t vertex = 0; vertex < mesh.positions.size(); ++vertex) {
        CVector3 position = mesh.positions[vertex];
        CVector3 normal = mesh.normals[vertex];
        // A rigid mesh has no bind pose and no bone list to index, and its vertices are taken as
        // they are.
        if (!bindPose.empty()) {
            // The bind pose is the whole skeleton's and goes by the file's number, while the
            // vertex must store the number in the model's own skeleton. If bone 3 became bone 2,
            // the vertex is moved by bindPose[3] but stores 2.
            const int16_t bone = mesh.bones[vertex];
            position = bindPose[bone] * position;
            normal = bindPose[bone].TransformDirection(normal).Normalized();
            vertices->SetOneBoneIndex(vertex, boneNumbers[bone]);
        }
        vertices->SetOnePosition(vertex, position);
        vertices->SetOneNormal(vertex, normal);
        vertices->SetOneTangent(vertex, kTangent);
        vertices->SetOneTexCoord0(vertex, mesh.texCoords[vertex]);
    }
    vertices->CalcSomePosition();
    return vertices;
}

} // namespace

uint32_t CMoonwickSharedData::GetVertexDataType() const
{
    // This goes by the whole skeleton, not by the bones one model uses, so all models built from
    // this shared data have the same format.
    return HasBones() ? kSkinnedFormat : kRigidFormat;
}

// Guards the unchecked indexing in SelectBones and MakeVertices: each vertex needs exactly one
// bone of the skeleton, or none at all if there is no skeleton. A mesh without a texture name must
// have a number from the list, or its material would have nothing to go by.
bool CMoonwickSharedData::CanBuildFrom(const SMoonwickMesh& mesh) const
{
    const auto isBone = [this](int16_t bone) { return bone >= 0 && bone < m_skeleton.GetTotalBone(); };
    return mesh.bones.size() == (HasBones() ? mesh.positions.size() : 0) && std::ranges::all_of(mesh.bones, isBone) &&
           (!mesh.textureName.empty() || FindTexture(mesh.textureNumber));
}

Result CMoonwickSharedData::LoadOneModel(CModel* model, int version, std::span<const SMoonwickMesh> meshes) const
{
    if (!Verify(model)) {
        LogDebug("CMoonwickSharedData::LoadOneModel - no target model.");
        return RESULT_FAIL;
    }
    const auto isSound = [this](const SMoonwickMesh& mesh) { return CanBuildFrom(mesh); };
    // All meshes are checked, and the bone limit below too, before the model is changed, so a
    // refusal leaves it as it was.
    if (!Verify(model->GetResourceManager() && std::ranges::all_of(meshes, isSound)))
        return RESULT_FAIL;

    const SModelBones bones = SelectBones(m_skeleton, meshes);
    const STRING name = MaskAddress(model->GetResourceName());
    const int boneCount = bones.skeleton.GetTotalBone();
    LogDebug("CMoonwickSharedData::LoadOneModel - this model[%s] has bones[%d].", name.c_str(), boneCount);
    // A limit of 0 means none. Only the selected bones count: with a limit of 80, a model that
    // needs 60 of 200 bones passes.
    if (m_boneLimit != 0 && boneCount > m_boneLimit) {
        LogDebug("CMoonwickSharedData::LoadOneModel - this model[%s] has too many bones[%d].", name.c_str(), boneCount);
        return RESULT_FAIL;
    }

    model->SetFormatVersionForExporter(CResourceObject::kCurrentFormatVersion, version);
    model->SetBoneDataForExporter(bones.skeleton);
    // The materials go in first, because each mesh below needs the number of its own.
    std::map<int, int> materialOfTexture = InsertMaterials(*model, meshes);

    CBox bounds;
    for (const SMoonwickMesh& source : meshes) {
        auto vertices = MakeVertices(source, GetVertexDataType(), m_skeleton.GetPalette(), bones.numbers);
        auto faces = std::make_unique<CFaceData>(vertices->GetTotalVertex(), source.indices, source.faceNormals);
        bounds += vertices->GetBoundingBox();

        // By the stored number also when the mesh names its texture; one that no material has gives the first.
        auto mesh = MakeReference<CMesh>();
        mesh->SetDataDirectly(materialOfTexture[source.textureNumber], std::move(vertices), std::move(faces));
        model->InsertMeshForExporter(std::move(mesh));
    }
    model->SetBoundingBox(bounds);
    model->FinishInsertData();
    return RESULT_OK;
}

/// One for each mesh. Answers the last material of each texture number, where -1 stands for textures not in the list.
std::map<int, int> CMoonwickSharedData::InsertMaterials(CModel& model, std::span<const SMoonwickMesh> meshes) const
{
    const STRING name = MaskAddress(model.GetResourceName());
    std::map<int, int> materialOfTexture;
    int material = 0;
    for (const SMoonwickMesh& mesh : meshes) {
        // A name decides over the stored number, as it does in CanBuildFrom.
        const int number = mesh.textureName.empty() ? mesh.textureNumber : GetTextureNumber(mesh.textureName);
        const SMoonwickTextureData* listed = FindTexture(number);
        if (!listed)
            LogDebug("CMoonwickSharedData::LoadOneModel - new texture addded.");
        // A listed texture brings its own two-sided setting, and the mesh's flag is not looked at.
        // For an unlisted one the mesh's name and flag are all there is, so it has no opacity map.
        const SMoonwickTextureData texture =
            listed ? *listed : SMoonwickTextureData{mesh.textureName, {}, mesh.twoSided};
        LogDebug("CMoonwickSharedData::LoadOneModel - this model[%s] has texture[%s | %s].", name.c_str(),
                 texture.name.c_str(), texture.opacityMapName.c_str());

        model.InsertMaterialDataForExporter(MakeMaterial(texture, model.GetFullPath()), true);
        // If two meshes both have texture number 4 and no name, they add materials 0 and 1, the
        // entry for 4 ends as 1, and both meshes use material 1.
        materialOfTexture[number] = material++;
    }
    model.FinishMaterialDataForExporter();
    return materialOfTexture;
}

} // namespace zarn
