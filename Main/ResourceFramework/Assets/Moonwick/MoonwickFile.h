#pragma once

#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickLayout.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickReader.h"

#include <optional>

// What the three kinds of Moonwick file have in common.

namespace zarn {

/// A mesh record with all that it points to. Its triangles name only vertices that it has.
struct SMoonwickMesh {
    int32_t textureNumber = 0;
    STRING textureName; ///< Wins over the number unless it is empty.
    bool twoSided = false;
    std::vector<int16_t> bones;
    std::vector<CVector3> positions; ///< Each in the space of its bone, like the normals.
    std::vector<CVector3> normals;
    std::vector<CIsotope<float, 2>> texCoords;
    std::vector<uint16_t> indices;
    std::vector<CVector3> faceNormals;
};

namespace Moonwick {

struct SFileKind {
    const char* className; ///< Of its resource, and...
    const char* noun;      ///< ...what that holds, both for the log.
    std::span<const uint32_t> magics;
    size_t prefixSize;
};

/// Reads the file and checks its head. The reader is good while the file stays open.
std::optional<CMoonwickReader> OpenFile(CFile& file, const SFileKind& kind);
/// Logs a line about the read of such a file.
void LogRead(const SFileKind& kind, const STRING& text);

/// Where the records start of the table that a field of `record` describes.
std::vector<int64_t> ListRecords(CMoonwickReader& reader, int64_t record, const STableField& field);

/// Good only while the reader has not failed.
std::vector<SMoonwickMesh> ReadMeshes(CMoonwickReader& reader, int64_t offset, int32_t count, int version,
                                      bool withBones);

} // namespace Moonwick
} // namespace zarn
