/*
 * Loads a model from a Moonwick body file. PrepareToLoadBody and LoadBody take LOAD_FILE out of
 * the flags before they call CModel, because ReadBodyFile does that part itself. It reads the mesh
 * records, turns their bone numbers into those of the skeleton where the version calls for it, and
 * lets the shared data fill this model. The shared data must therefore be set before the file is
 * read.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternModelResource.h"

#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

using namespace Moonwick;

constexpr SFileKind kBodyFile{"CMoonwickExternModelResource", "model", BodyFile::kMagics, 0};

/// From the numbers of the body file's own name table to those of the skeleton.
bool RenumberBones(CMoonwickReader& reader, const CBoneStructure& skeleton, std::span<SMoonwickMesh> meshes)
{
    const auto names = reader.Read<int32_t>(BodyFile::kBoneNames);
    std::map<int16_t, BoneIndex> numbers;
    for (SMoonwickMesh& mesh : meshes) {
        for (int16_t& bone : mesh.bones) {
            // Each number is looked up by name once and then taken from the map. With the names at
            // 1000, bone 3 has its name at 1000 + 3 * 36 = 1108.
            const auto [entry, isNew] = numbers.try_emplace(bone);
            if (isNew) {
                entry->second = skeleton.GetBoneIndex(
                    reader.ReadName(names + bone * BodyFile::kBoneNameSize, BodyFile::kBoneNameSize));
            }
            // Require also answers false after an earlier failure, so a name that could not be
            // read stops here, before its lookup counts.
            if (!reader.Require(names >= 0 && bone >= 0))
                return false;
            if (!Verify(entry->second != kNoBone)) {
                LogRead(kBodyFile, "new bone added. it's abnormal.");
                return false;
            }
            bone = entry->second;
        }
    }
    return true;
}

} // namespace

CMoonwickExternModelResource* CResourceManager::GetMoonwickExternModelResource(const STRING& path, ResourceFlag request)
{
    return GetResource<CMoonwickExternModelResource>(path, request);
}

CMoonwickExternModelResource* CResourceManager::GetMoonwickExternModelResource(CGeneralID<2> id)
{
    return GetResource<CMoonwickExternModelResource>(id);
}

std::unique_ptr<CResourceObject> CMoonwickExternModelResource::CloneBody(CloneType) const
{
    return std::make_unique<CMoonwickExternModelResource>(this);
}

Result CMoonwickExternModelResource::SetVariableDataFrom(CResourceObject* other)
{
    // CModel knows nothing of the shared data, so it is carried over here; if the cast gives
    // nothing, m_shared stays as it is.
    if (const auto* replaced = ResourceCast<CMoonwickExternModelResource>(other))
        m_shared = replaced->m_shared;
    return CModel::SetVariableDataFrom(other);
}

/// The read appends to the model, which keeps its meshes when only its file data is unloaded.
void CMoonwickExternModelResource::BeforeRead()
{
    if (GetTotalMesh() > 0)
        UnloadBody(LOAD_ALL);
}

Result CMoonwickExternModelResource::PrepareToLoadBody(unsigned flags, CBinarySet* set)
{
    return CModel::PrepareToLoadBody(flags & ~LOAD_FILE, set);
}

Result CMoonwickExternModelResource::LoadBody(unsigned flags, CParamSet* set)
{
    // The file comes first, so that CModel handles the other flags with the meshes in place.
    if ((flags & LOAD_FILE) && !Verify(IsSucceeded(ReadBodyFile())))
        return RESULT_FAIL;
    return CModel::LoadBody(flags & ~LOAD_FILE, set);
}

Result CMoonwickExternModelResource::ReadBodyFile()
{
    if (!m_shared) {
        LogRead(kBodyFile, "no shared data.");
        return RESULT_FAIL;
    }
    CFile file(GetLocalPath());
    std::optional<CMoonwickReader> reader = OpenFile(file, kBodyFile);
    if (!reader)
        return RESULT_FAIL;

    const auto version = reader->Read<int32_t>(Head::kVersion);
    const bool namesBones = version >= kNamedBonesVersion;
    // From version 18 on the bones are read in any case, for RenumberBones. Version 17 bones
    // already have the skeleton's numbers, and are read only if it has bones.
    std::vector<SMoonwickMesh> meshes =
        ReadMeshes(*reader, BodyFile::kMeshes, reader->Read<int32_t>(BodyFile::kMeshCount), version,
                   namesBones || m_shared->HasBones());
    if (namesBones && !RenumberBones(*reader, m_shared->GetBoneStructure(), meshes))
        return RESULT_FAIL;
    return reader->HasFailed() ? RESULT_FAIL : m_shared->LoadOneModel(this, version, meshes);
}

} // namespace zarn
