#pragma once

#include <cstddef>
#include <cstdint>

/// Where things lie in Moonwick files, as docs/formats/moonwick.md describes them. Offsets count from their record.
namespace zarn::Moonwick {

constexpr int32_t kOldestVersion = 15;
/// From this version on, meshes have flags and body files name their bones.
constexpr int32_t kNamedBonesVersion = 18;
constexpr int32_t kExternal = 0; ///< As an offset: the item is in a companion file.

/// Two fields that hold the length and the offset of a table.
struct STableField {
    int64_t count;
    int64_t offset;
    size_t recordSize;
};

namespace Head {
constexpr int64_t kMagic = 0;
constexpr int64_t kVersion = 4;
} // namespace Head

namespace MainFile {
constexpr size_t kPrefixSize = 256;
constexpr uint32_t kMagics[] = {0x54534F5A, 0x5A41524E};
constexpr STableField kBones{140, 144, 112};
constexpr STableField kSequences{172, 176, 176};
constexpr int64_t kAnimationGroupCount = 180;
constexpr STableField kTextures{188, 192, 80};
constexpr STableField kSkinGroups{200, 204, 84};
constexpr STableField kBodyParts{208, 212, 76};
constexpr STableField kOpacityMaps{248, 252, 208};
constexpr STableField kFlaggedTextures{256, 260, 4};
constexpr int64_t kContentVersion = 264;
} // namespace MainFile

namespace BodyFile {
constexpr uint32_t kMagics[] = {0x42445658};
constexpr int64_t kMeshCount = 8;
constexpr int64_t kBoneNames = 76;
constexpr int64_t kBoneNameSize = 36;
constexpr int64_t kMeshes = 84;
} // namespace BodyFile

namespace AnimFile {
constexpr uint32_t kMagics[] = {0x414E5658};
constexpr int64_t kChannels = 80;
} // namespace AnimFile

namespace BoneRecord {
constexpr size_t kNameSize = 32;
constexpr int64_t kParent = 32;
constexpr int64_t kFlags = 36;
constexpr int64_t kDefaults = 64;
constexpr int64_t kScales = 88;
constexpr uint32_t kMirroredFlag = 0x1;
} // namespace BoneRecord

namespace SequenceRecord {
constexpr size_t kNameSize = 32;
constexpr int64_t kFPS = 32;
constexpr int64_t kFlags = 36;
constexpr int64_t kFrameCount = 56;
constexpr int64_t kChannels = 124;
constexpr uint32_t kLoopingFlag = 0x1;
} // namespace SequenceRecord

namespace SkinGroupRecord {
constexpr int64_t kDefaultTexture = 76;
} // namespace SkinGroupRecord

namespace OpacityMapRecord {
constexpr int64_t kTexture = 0;
constexpr int64_t kName = 4;
constexpr size_t kNameSize = 204;
} // namespace OpacityMapRecord

namespace BodyPartRecord {
constexpr size_t kNameSize = 64;
constexpr STableField kModels{64, 72, 1104};
} // namespace BodyPartRecord

namespace ModelRecord {
constexpr size_t kNameSize = 64;
constexpr int64_t kMeshCount = 64;
constexpr int64_t kMeshes = 68;
} // namespace ModelRecord

/// The `binmesh` record.
namespace MeshRecord {
constexpr size_t kSize = 1112;
constexpr int64_t kVertexCount = 0;
constexpr int64_t kTexture = 8;
constexpr int64_t kBones = 12;
constexpr int64_t kPositions = 16;
constexpr int64_t kNormals = 20;
constexpr int64_t kTexCoords = 24;
constexpr STableField kTriangles{32, 44, 64};
constexpr int64_t kTriangleNormals = 56;
constexpr int64_t kTextureName = 88;
constexpr int64_t kFlags = 1108;
constexpr size_t kTextureNameSize = kFlags - kTextureName;
constexpr uint32_t kTwoSidedFlag = 0x1;
} // namespace MeshRecord

} // namespace zarn::Moonwick
