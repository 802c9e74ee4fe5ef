/*
 * Builds small models in memory and writes them in the layout of a chosen file version. The Make
 * functions fill plain structures with a quad, a cube or a skinned strip, and WriteModel puts
 * skeleton, materials, groups, meshes and box one after the other into a tagged writer. Nothing in
 * the stream marks where a part ends, so each count must match what follows it, and the order of
 * the calls is the file format. Smaller writers are shared with lightmaps, material libraries and
 * animations.
 */
#include "tests/Support/Assets/ModelFiles.h"

#include <algorithm>
#include <utility>

namespace zarn {
namespace {

// Version 4 files identify a variable by its number alone, older ones by number and name.
struct SVariable {
    int32_t number;
    const char* name;
};

constexpr SVariable kAmbientColor{12, "AMBIENT_COLOR"};
constexpr SVariable kDiffuseColor{13, "DIFFUSE_COLOR"};
constexpr SVariable kDiffuseTexture{20, "DIFFUSE_TEXTURE"};
constexpr SVariable kMirrorTexture{21, "MIRROR_TEXTURE"};
constexpr SVariable kOpacityTexture{27, "OPACITY_TEXTURE"};

enum ParamKind : int32_t { kColorParam = 4, kImageParam = 5, kTextureIDParam = 6 };
enum ElementBit : uint32_t { kDiffuseElement = 0x1, kOpacityElement = 0x4, kAmbientElement = 0x200 };

int32_t Count(const auto& list)
{
    return static_cast<int32_t>(list.size());
}

// The caller must write exactly as many parameters after this as it announces in params.
void StartElement(CTaggedWriter& out, uint32_t bit, uint32_t params, int version)
{
    out.UInt(bit);
    if (version == 4)
        out.Text("2");
    out.UInt(params);
}

CTaggedWriter& StartParam(CTaggedWriter& out, ParamKind kind, SVariable variable, int version)
{
    out.Int(kind);
    return version == 4 ? out.Text("3").Bool(true).Int(variable.number) : out.Int(variable.number).Text(variable.name);
}

void WriteImage(CTaggedWriter& out, SVariable variable, const std::string& file, int32_t props, int version)
{
    StartParam(out, kImageParam, variable, version).Text(file).Int(props).Text("").Floats({1, 1, 1, 1});
    if (version == 4)
        out.Bool(true).Bool(false);
}

// The bone bit moves with the number of weights. A vertex with two bones, one weight, a normal and
// two texture coordinates gives 0x1 | 0x4 | 0x20 | 0x40 = 0x65.
int32_t LayoutOf(const STestVertex& vertex)
{
    const int32_t bones = vertex.bones.empty() ? 0 : 0x2 << vertex.weights.size();
    const int32_t textures = vertex.texCoords.empty() ? 0 : vertex.texCoords.size() == 2 ? 0x40 : 0x800;
    return 0x1 | bones | (vertex.normal.empty() ? 0 : 0x20) | textures | (vertex.color.empty() ? 0 : 0x400);
}

void WriteBox(CTaggedWriter& out, const std::vector<STestMesh>& meshes)
{
    std::vector<float> least(3), most(3);
    bool first = true;
    for (const STestMesh& mesh : meshes) {
        for (const STestVertex& vertex : mesh.vertices) {
            // The first vertex sets both corners. Starting from zero instead would stretch the box
            // to the origin for a mesh that lies away from it. Without any vertices the box stays
            // all zero.
            if (std::exchange(first, false))
                least = most = vertex.position;
            for (size_t axis = 0; axis < least.size(); ++axis) {
                least[axis] = std::min(least[axis], vertex.position[axis]);
                most[axis] = std::max(most[axis], vertex.position[axis]);
            }
        }
    }
    out.Floats(least).Floats(most);
}

void WriteMeshes(CTaggedWriter& out, const std::vector<STestMesh>& meshes, int version)
{
    out.Int(Count(meshes));
    for (const STestMesh& mesh : meshes)
        WriteMesh(out, mesh, version);
}

} // namespace

// The corners run counter-clockwise as seen from +z, which agrees with the normal. The second
// texture coordinate is 1 at the bottom and 0 at the top.
STestMesh MakeQuadMesh(float left, float bottom, float right, float top, float z, int32_t slot)
{
    const std::vector<float> up = {0, 0, 1};
    return {slot,
            {{{left, bottom, z}, up, {0, 1}},
             {{right, bottom, z}, up, {1, 1}},
             {{right, top, z}, up, {1, 0}},
             {{left, top, z}, up, {0, 0}}},
            {0, 1, 2, 0, 2, 3},
            {up, up}};
}

STestModel MakeQuadModel(const STestMaterial& material)
{
    return {.materials = {material}, .meshes = {MakeQuadMesh(-0.5f, -0.5f, 0.5f, 0.5f)}};
}

// Each side is the same quad at z = half, turned into place. Sides 0, 1 and 2 face +z, +y and +x,
// and sides 3 to 5 the opposite ways. Corners are not shared, since each side needs its own
// normals, so there are 24 vertices and 36 indices.
STestModel MakeCubeModel(const STestMaterial& material, float half)
{
    STestMesh cube;
    for (int side = 0; side < 6; ++side) {
        // Cycling the axes and half a turn about x both keep the winding.
        const auto turn = [side](std::vector<float>& vector) {
            if (side >= 3)
                vector = {vector[0], -vector[1], -vector[2]};
            std::rotate(vector.begin(), vector.begin() + side % 3, vector.end());
        };
        STestMesh quad = MakeQuadMesh(-half, -half, half, half, half);
        // Must run before this side's vertices are added, while the size still is the index of its
        // first one: 4 for side 1.
        for (const uint16_t index : quad.indices)
            cube.indices.push_back(static_cast<uint16_t>(cube.vertices.size() + index));
        for (STestVertex& vertex : quad.vertices) {
            turn(vertex.position);
            turn(vertex.normal);
            cube.vertices.push_back(vertex);
        }
        // Uses the normal after the loop has turned it, once for each of the side's two triangles.
        cube.faceNormals.insert(cube.faceNormals.end(), 2, quad.vertices[0].normal);
    }
    return {.materials = {material}, .meshes = {cube}};
}

// Three rows of two vertices go up along y from -0.5 to 0.5. Only the root's weight is given: 1 in
// the lowest row, 0.5 in the middle and 0 at the top, where the tip has taken over.
STestModel MakeSkinnedStripModel(const STestMaterial& material)
{
    STestMesh strip{.indices = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}};
    for (const float along : {0.0f, 0.5f, 1.0f}) {
        for (const float across : {0.0f, 1.0f})
            strip.vertices.push_back(
                {{across / 2 - 0.25f, along - 0.5f, 0}, {0, 0, 1}, {across, 1 - along}, {0, 1}, {1 - along}});
    }
    return {.bones = {{"root"}, {"tip", 0, {0, 0.5f, 0}}}, .materials = {material}, .meshes = {strip}};
}

void WriteSkeleton(CTaggedWriter& out, const std::vector<STestBone>& bones, int version)
{
    if (version == 4)
        out.Text("1");
    out.Int(Count(bones));
    for (int16_t index = 0; index < Count(bones); ++index) {
        const auto& [name, parent, position] = bones[index];
        std::array<float, 3> back{};
        // Sums the way up to the root with its sign turned, which undoes the bone's whole
        // position: a bone at (0, 2, 0) below one at (1, 0, 0) gets (-1, -2, 0). This is enough
        // because bones here have no rotation. The parents must end in a negative index, or the
        // loop would not stop.
        for (int bone = index; bone >= 0; bone = bones[bone].parent) {
            for (size_t axis = 0; axis < back.size(); ++axis)
                back[axis] -= bones[bone].position[axis];
        }
        out.Short(index).Text(name).Short(parent);
        out.Translation(position[0], position[1], position[2]).Translation(back[0], back[1], back[2]);
    }
}

void WriteMaterial(CTaggedWriter& out, const STestMaterial& material, int version)
{
    const std::vector<float>& ambient = material.ambient.empty() ? material.diffuse : material.ambient;
    // The old record is flat and has no place for an opacity map or a mirror, so these are
    // dropped.
    if (version <= 2) {
        constexpr int32_t kDiffuseOnlyType = 1;
        out.Text(material.name).Int(kDiffuseOnlyType).Floats(ambient);
        out.Floats(material.diffuse).Text(material.texture).Int(material.textureProps).Floats({0, 0, 0, 0});
        return;
    }

    if (version == 4)
        out.Text("CMaterialData-v001");
    // Diffuse and ambient are always there, and an opacity map and a mirror add one each. The
    // number must match the elements started below.
    out.Text(material.name).UInt(2 + !material.opacityMap.empty() + (material.mirror != material.kNoMirror));
    StartElement(out, kDiffuseElement, 1 + !material.texture.empty(), version);
    StartParam(out, kColorParam, kDiffuseColor, version).Floats(material.diffuse);
    if (!material.texture.empty())
        WriteImage(out, kDiffuseTexture, material.texture, material.textureProps, version);
    if (!material.opacityMap.empty()) {
        StartElement(out, kOpacityElement, 1, version);
        WriteImage(out, kOpacityTexture, material.opacityMap, 0, version);
    }
    if (material.mirror != material.kNoMirror) {
        // The mirror's value is itself the element bit.
        StartElement(out, material.mirror, 1, version);
        StartParam(out, kTextureIDParam, kMirrorTexture, version);
        if (version == 4)
            out.UInt(material.mirror == material.kCubeMirror ? 2 : 0);
    }
    StartElement(out, kAmbientElement, 1, version);
    StartParam(out, kColorParam, kAmbientColor, version).Floats(ambient);
    if (version == 4)
        out.Bool(false);
}

// The first vertex decides the layout for all of them, so every vertex in a mesh must fill the
// same fields with the same sizes.
void WriteVertices(CTaggedWriter& out, const std::vector<STestVertex>& vertices, int version)
{
    if (version > 3)
        out.Text("1");
    out.Int(vertices.empty() ? 0 : LayoutOf(vertices.front())).UInt(Count(vertices));
    for (const STestVertex& vertex : vertices) {
        out.Floats(vertex.position).Floats(vertex.weights);
        uint32_t packed = 0;
        // One byte for each bone, the first in the lowest: bones 0 and 1 give 0x100. There is room
        // for four, each below 256.
        for (size_t i = 0; i < vertex.bones.size(); ++i)
            packed |= uint32_t{vertex.bones[i]} << (8 * i);
        if (!vertex.bones.empty())
            out.ULong(packed);
        out.Floats(vertex.normal);
        for (const uint32_t color : vertex.color)
            out.ULong(color);
        out.Floats(vertex.texCoords);
    }
}

void WriteMesh(CTaggedWriter& out, const STestMesh& mesh, int version)
{
    constexpr int32_t kVerticesAndFaces = 3;
    if (version > 3)
        out.Text("1");
    out.Int(mesh.slot).Int(kVerticesAndFaces);
    WriteVertices(out, mesh.vertices, version);

    if (version == 4)
        out.Text("CFaceData-2");
    if (version > 3)
        out.UShort(0);
    // Faces are counted in triangles, so the indices must come in threes; a cube's 36 make 12.
    out.UInt(Count(mesh.indices) / 3).UInt(Count(mesh.vertices));
    for (const uint16_t index : mesh.indices)
        out.UShort(index);
    // May be zero, as for the skinned strip, which has no face normals.
    out.UInt(Count(mesh.faceNormals));
    for (const std::vector<float>& normal : mesh.faceNormals)
        out.Floats(normal);
}

CTaggedWriter WriteModel(const STestModel& model, int version)
{
    CTaggedWriter out;
    out.Int(version);
    if (version == 4)
        out.Text("CModel-3").Int(model.resourceVersion);
    WriteSkeleton(out, model.bones, version);
    out.Int(Count(model.materials));
    for (const STestMaterial& material : model.materials)
        WriteMaterial(out, material, version);
    out.Int(Count(model.groups));
    for (const int32_t slot : model.groups)
        out.Int(slot);
    WriteMeshes(out, model.meshes, version);
    // The box came with version 2 and the heightmap with version 4, so older files end earlier.
    if (version >= 2)
        WriteBox(out, model.meshes);
    if (version >= 4)
        out.Text(model.heightmap);
    return out;
}

// The header is always that of version 4, so the meshes must be written for 4 as well.
CTaggedWriter WriteLightmapMeshes(const std::vector<STestMesh>& meshes, uint32_t width, uint32_t height)
{
    CTaggedWriter out;
    out.Int(4).Text("CLightmapUVObject-2").UInt(width).UInt(height);
    WriteMeshes(out, meshes, 4);
    return out;
}

std::string WriteMaterialLibrary(const std::string& name, const std::vector<STestMaterial>& materials)
{
    std::string script = name + " = {\n";
    for (const STestMaterial& material : materials) {
        CTaggedWriter record;
        WriteMaterial(record.Int(4), material, 4);
        // Each material appears twice: its name in the list part, which keeps the order, and its
        // record under that name. Names go between single quotes as they are, so they must not
        // contain one.
        script += "'" + material.name + "', ['" + material.name + "'] = { " + record.LuaList() + "},\n";
    }
    return script + "}\n";
}

} // namespace zarn
