#pragma once

#include "tests/Support/Assets/TaggedWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Small models for tests, and their files, written without the engine's help:
//     folder.Write("cube.hwm", WriteModel(MakeCubeModel({.diffuse = {1, 0, 0, 1}})).Bytes());
//     folder.Write("cube.hwms", WriteModel(MakeCubeModel()).LuaTable("cube"));

namespace zarn {

struct STestMaterial {
    enum Mirror : uint32_t { kNoMirror = 0, kCubeMirror = 0x10, kPlanarMirror = 0x20 };

    std::string name = "plain";
    std::vector<float> diffuse = {1, 1, 1, 1};
    std::vector<float> ambient = {}; ///< Empty for the diffuse colour.
    std::string texture = {};
    int32_t textureProps = 0;
    std::string opacityMap = {}; ///< From format version 3 on, like the mirror.
    Mirror mirror = kNoMirror;
};

/// Every vertex of a mesh has the same parts. One that is empty is left out.
struct STestVertex {
    std::vector<float> position;
    std::vector<float> normal = {};
    std::vector<float> texCoords = {}; ///< Two, or four with those of the lightmap.
    std::vector<uint8_t> bones = {};
    std::vector<float> weights = {}; ///< One fewer than the bones.
    std::vector<uint32_t> color = {};
};

struct STestMesh {
    int32_t slot = 0;
    std::vector<STestVertex> vertices = {};
    std::vector<uint16_t> indices = {};
    std::vector<std::vector<float>> faceNormals = {};
};

/// A bone whose bind pose is its default pose, and only moves.
struct STestBone {
    std::string name;
    int16_t parent = -1;
    std::array<float, 3> position = {}; ///< From its parent.
};

struct STestModel {
    std::vector<STestBone> bones = {};
    std::vector<STestMaterial> materials = {};
    std::vector<int32_t> groups = {0};
    std::vector<STestMesh> meshes = {};
    std::string heightmap = {};
    int32_t resourceVersion = 7;
};

/// Faces +z, counter-clockwise, with the texture's (0, 0) at its least x and greatest y.
STestMesh MakeQuadMesh(float left, float bottom, float right, float top, float z = 0, int32_t slot = 0);
/// One quad from -0.5 to 0.5 in x and y.
STestModel MakeQuadModel(const STestMaterial& material = {});
/// From -half to half, with the whole texture on each side.
STestModel MakeCubeModel(const STestMaterial& material = {}, float half = 0.5f);
/// Faces +z, from -0.25 to 0.25 in x and from -0.5 to 0.5 in y. Its lower edge follows the bone "root" at the origin,
/// its upper edge the child "tip" at y = 0.5, and the row between them both alike.
STestModel MakeSkinnedStripModel(const STestMaterial& material = {});

/// The whole stream, with a bounding box around the vertices.
CTaggedWriter WriteModel(const STestModel& model, int version = 4);
/// The ".uv" file of a lightmap of that size.
CTaggedWriter WriteLightmapMeshes(const std::vector<STestMesh>& meshes, uint32_t width, uint32_t height);
/// The script of a material library, for the file `name`.lua.
std::string WriteMaterialLibrary(const std::string& name, const std::vector<STestMaterial>& materials);

// The records that other files hold too.
void WriteSkeleton(CTaggedWriter& out, const std::vector<STestBone>& bones, int version);
void WriteMaterial(CTaggedWriter& out, const STestMaterial& material, int version);
void WriteVertices(CTaggedWriter& out, const std::vector<STestVertex>& vertices, int version);
void WriteMesh(CTaggedWriter& out, const STestMesh& mesh, int version);

} // namespace zarn
