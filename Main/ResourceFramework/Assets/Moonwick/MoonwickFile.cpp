/*
 * Opens Moonwick files and turns their mesh records into SMoonwickMesh values. OpenFile checks the
 * magic and the version and hands out a reader, with which ReadMeshes walks a table of records and
 * follows the offsets in each. A bad offset or index does not stop the walk: the reader remembers
 * the failure, so callers must ask HasFailed before they use the meshes.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"

#include <algorithm>
#include <array>

namespace zarn::Moonwick {
namespace {

// Arrays of these types are read straight from packed floats, so padding in them would shift every
// element after the first.
static_assert(sizeof(CVector3) == 3 * sizeof(float) && sizeof(CIsotope<float, 2>) == 2 * sizeof(float));

SMoonwickMesh ReadMesh(CMoonwickReader& reader, int64_t record, int version, bool withBones)
{
    using namespace MeshRecord;
    const auto field = [&](int64_t offset) { return reader.Read<int32_t>(record + offset); };

    SMoonwickMesh mesh;
    mesh.textureNumber = field(kTexture);
    mesh.textureName = reader.ReadName(record + kTextureName, kTextureNameSize);
    // Records before version 18 have no flags, so their meshes count as one-sided whatever lies
    // there.
    mesh.twoSided = version >= kNamedBonesVersion && (field(kFlags) & kTwoSidedFlag);

    const int32_t vertexCount = field(kVertexCount);
    // Otherwise the list stays empty, which CanBuildFrom demands when the skeleton has no bones.
    if (withBones)
        mesh.bones = reader.ReadArray<int16_t>(field(kBones), vertexCount);
    mesh.positions = reader.ReadArray<CVector3>(field(kPositions), vertexCount);
    mesh.normals = reader.ReadArray<CVector3>(field(kNormals), vertexCount);
    mesh.texCoords = reader.ReadArray<CIsotope<float, 2>>(field(kTexCoords), vertexCount);

    for (const int64_t triangle : ListRecords(reader, record, kTriangles)) {
        for (const uint16_t vertex : reader.Read<std::array<uint16_t, 3>>(triangle)) {
            // With 3 vertices, only 0, 1 and 2 pass. A bad index is still stored, but the failed
            // reader condemns the whole result.
            reader.Require(vertex < vertexCount);
            mesh.indices.push_back(vertex);
        }
    }
    mesh.faceNormals = reader.ReadArray<CVector3>(field(kTriangleNormals), field(kTriangles.count));
    return mesh;
}

} // namespace

void LogRead(const SFileKind& kind, const STRING& text)
{
    LogDebug("%s::LoadBody_DEF_FORMAT_OF_3D_RESOURCE - %s", kind.className, text.c_str());
}

std::optional<CMoonwickReader> OpenFile(CFile& file, const SFileKind& kind)
{
    const char* path = file.GetFilePath().c_str();
    if (!file.Open("rb")) {
        LogRead(kind, STRING::Formatted("can not open resource file [%s].", path));
        return std::nullopt;
    }

    const std::span<const uint8_t> bytes = file.GetContent().value_or(std::span<const uint8_t>());
    // Offsets count from behind the prefix. The minimum keeps subspan in range: a file of 100
    // bytes with a prefix of 256 gives an empty span.
    CMoonwickReader reader(bytes.subspan(std::min(kind.prefixSize, bytes.size())));
    if (std::ranges::count(kind.magics, reader.Read<uint32_t>(Head::kMagic)) == 0) {
        LogRead(kind, STRING::Formatted("this %s is not a moonwick resource. %s", kind.noun, path));
        return std::nullopt;
    }
    if (reader.Read<int32_t>(Head::kVersion) < kOldestVersion) {
        LogRead(kind, STRING::Formatted("this %s is not supported. %s", kind.noun, path));
        return std::nullopt;
    }
    return reader;
}

std::vector<int64_t> ListRecords(CMoonwickReader& reader, int64_t record, const STableField& field)
{
    // The two fields lie relative to the record, but the offset stored in the second counts from
    // the start of the data.
    const auto count = reader.Read<int32_t>(record + field.count);
    return reader.ListRecords(reader.Read<int32_t>(record + field.offset), count, field.recordSize);
}

std::vector<SMoonwickMesh> ReadMeshes(CMoonwickReader& reader, int64_t offset, int32_t count, int version,
                                      bool withBones)
{
    std::vector<SMoonwickMesh> meshes;
    for (const int64_t record : reader.ListRecords(offset, count, MeshRecord::kSize))
        meshes.push_back(ReadMesh(reader, record, version, withBones));
    return meshes;
}

} // namespace zarn::Moonwick
