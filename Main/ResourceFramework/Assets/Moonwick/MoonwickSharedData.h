#pragma once

#include "Include/Reference.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickPoseDecoder.h"

#include <map>

namespace zarn {

class CFrameAnimation;
class CModel;
struct SMoonwickMesh;

struct SMoonwickTextureData {
    STRING name;
    STRING opacityMapName; ///< Empty for none.
    bool twoSided = false;
};

/// How a sequence is played.
struct SMoonwickTiming {
    float fps = 30.0f;
    bool looping = true;
    int frameCount = 0;
};

/// What a Moonwick main file gives to every model and animation that is built from it, its companions' too.
/// It never changes once it is read, so any thread may build from it. Its references are counted on the main thread.
class CMoonwickSharedData : public CReference<CMoonwickSharedData> {
public:
    /// `boneLimit` is the most bones that the device draws a model with; 0 when that is not known.
    explicit CMoonwickSharedData(int boneLimit) : m_boneLimit(boneLimit) {}

    /// Takes the textures, the skin groups and the skeleton of a main file. Good only if the reader does not fail.
    void Read(CMoonwickReader& reader);

    /// Its palette is the bind pose.
    const CBoneStructure& GetBoneStructure() const { return m_skeleton; }
    bool HasBones() const { return m_skeleton.GetTotalBone() > 0; }
    /// The FVF code of the models' vertices.
    uint32_t GetVertexDataType() const;

    /// Null for a number outside the list.
    const SMoonwickTextureData* FindTexture(int number) const;
    /// By the name of its image file. -1 when there is none.
    int GetTextureNumber(const STRING& fileName) const;
    /// Each skin group's default texture number, which need not be in the list.
    std::span<const int16_t> GetSkinGroups() const { return m_skinGroups; }

    /// Both fill an empty resource, or leave it empty. `version` becomes its resource version.
    Result LoadOneModel(CModel* model, int version, std::span<const SMoonwickMesh> meshes) const;
    /// `channels` is the offset of the sequence's data.
    Result LoadOneAnimation(CFrameAnimation* animation, int version, const SMoonwickTiming& timing,
                            CMoonwickReader& reader, int64_t channels) const;

private:
    void ReadTextures(CMoonwickReader& reader);
    void ReadBones(CMoonwickReader& reader);
    void BuildSkeleton(CMoonwickReader& reader, int64_t channels);

    bool CanBuildFrom(const SMoonwickMesh& mesh) const;
    std::map<int, int> InsertMaterials(CModel& model, std::span<const SMoonwickMesh> meshes) const;

    CBoneStructure m_skeleton;
    std::vector<SMoonwickBone> m_bones;
    std::vector<SMoonwickTextureData> m_textures;
    std::map<STRING, int> m_textureNumbers;
    std::vector<int16_t> m_skinGroups;
    int m_boneLimit;
};

} // namespace zarn
