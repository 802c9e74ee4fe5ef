#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// Writes Moonwick files, and shares nothing with the engine's reader.
namespace zarn::moonwick {

enum Channel { kX, kY, kZ, kTurnX, kTurnY, kTurnZ };

struct SBone {
    std::string name;
    int parent = -1;
    std::array<float, 6> defaults = {};
    std::array<float, 6> scales = {1, 1, 1, 1, 1, 1};
    bool mirrored = false;
};

/// The last value is repeated until `frames` are covered.
struct SRun {
    std::vector<int16_t> values;
    int frames = 0;
};

/// By bone and channel. The others keep their defaults.
using Tracks = std::map<std::pair<int, Channel>, std::vector<SRun>>;

struct SSequence {
    std::string name;
    float fps = 30;
    bool looping = true;
    int frames = 1;
    Tracks tracks = {};
    bool companion = false;
};

struct SVertex {
    int bone = 0;
    std::array<float, 3> position = {};
    std::array<float, 3> normal = {0, 0, 1};
    std::array<float, 2> uv = {0.5f, 0.5f};
};

struct SMesh {
    std::vector<SVertex> vertices;
    std::vector<std::array<int, 3>> triangles;
    int texture = 0;
    std::string textureName = {};
    bool flagged = false;
};

struct SModel {
    std::string name;
    std::vector<SMesh> meshes = {}; ///< None makes it a companion.
};

struct SBodyPart {
    std::string name;
    std::vector<SModel> models;
};

struct SMainFile {
    std::vector<SBone> bones = {};
    std::vector<SSequence> sequences = {};
    std::vector<std::string> textures = {};
    std::vector<SBodyPart> bodyParts = {};
    std::vector<int> skinGroups = {}; ///< The default texture of each.
    std::vector<std::pair<int, std::string>> opacityMaps = {};
    std::vector<int> flaggedTextures = {};
    int animationGroups = 1;
    int version = 15;
    int contentVersion = 18;
};

struct SBuiltFile {
    std::string bytes;
    /// The place and the size of every count, index and offset, for tests that spoil them.
    std::vector<std::pair<size_t, size_t>> numbers;
};

SBuiltFile BuildMain(const SMainFile& file);
SBuiltFile BuildBody(const std::vector<SMesh>& meshes, const std::vector<std::string>& boneNames, int version = 18);
/// It ends with the last value of the last run.
SBuiltFile BuildAnimation(int boneCount, const Tracks& tracks, int version = 18);
/// A texture's file, around the bytes of an image file. Its head says BMP, but the reader goes by the bytes.
std::string BuildImage(const std::string& image);

/// A square of that side around the bone's origin in its xy plane, anticlockwise seen from +z.
SMesh Square(int bone, float side, int texture = 0);

} // namespace zarn::moonwick
