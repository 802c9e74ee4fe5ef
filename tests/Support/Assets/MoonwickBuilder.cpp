/*
 * Lays out model, body and animation files in memory, byte by byte. Each of these builders
 * reserves its fixed header first, then appends records and patches their offsets into fields
 * reserved earlier. CImage holds the growing bytes and notes the place of what goes through
 * Number, and Take hands over both. Positions are kept as offsets, since growing the string may
 * move its storage.
 */
#include "tests/Support/Assets/MoonwickBuilder.h"

#include <cstring>

namespace zarn::moonwick {
namespace {

class CImage {
public:
    // Stored offsets do not count the prefix, but the places in `numbers` do: with a prefix of
    // 256, offset 4 is byte 260.
    explicit CImage(size_t prefix) : m_prefix(prefix) { m_file.bytes.assign(prefix, '?'); }

    /// Appends zeros and answers their offset.
    size_t Reserve(size_t size)
    {
        m_file.bytes.append(size, '\0');
        return m_file.bytes.size() - size - m_prefix;
    }

    // The bytes must be reserved already. The full size of T is copied, so callers widen a bool to
    // int32_t to fill its field.
    template <class T>
    void Raw(size_t at, const T& value)
    {
        std::memcpy(&m_file.bytes[m_prefix + at], &value, sizeof value);
    }

    template <class T = int32_t>
    void Number(size_t at, int64_t value)
    {
        Raw(at, static_cast<T>(value));
        m_file.numbers.emplace_back(m_prefix + at, sizeof(T));
    }

    // No terminator is written. The reserved zeros behind the name end it, so it must be shorter
    // than its field.
    void Name(size_t at, const std::string& name) { m_file.bytes.replace(m_prefix + at, name.size(), name); }

    /// Appends a record for each item, and stores where they start at `offsetAt`.
    template <class Items, class Write>
    void Array(size_t offsetAt, size_t recordSize, const Items& items, Write write)
    {
        // Reserving the whole block first keeps the records side by side, as whatever `write`
        // appends lands behind them. An empty list still stores an offset, that of the current
        // end.
        size_t at = Reserve(items.size() * recordSize);
        Number(offsetAt, at);
        for (const auto& item : items)
            write(std::exchange(at, at + recordSize), item);
    }

    template <class Items, class Write>
    void Table(size_t countAt, size_t offsetAt, size_t recordSize, const Items& items, Write write)
    {
        Number(countAt, items.size());
        Array(offsetAt, recordSize, items, write);
    }

    void Mesh(size_t mesh, const SMesh& source)
    {
        Number(mesh + 8, source.texture);
        Name(mesh + 88, source.textureName);
        Raw(mesh + 1108, int32_t{source.flagged});
        // The four vertex arrays run in parallel and share this one count.
        Table(mesh, mesh + 12, 2, source.vertices, [&](size_t at, const SVertex& v) { Number<int16_t>(at, v.bone); });
        Array(mesh + 16, 12, source.vertices, [&](size_t at, const SVertex& v) { Raw(at, v.position); });
        Array(mesh + 20, 12, source.vertices, [&](size_t at, const SVertex& v) { Raw(at, v.normal); });
        Array(mesh + 24, 8, source.vertices, [&](size_t at, const SVertex& v) { Raw(at, v.uv); });
        Table(mesh + 32, mesh + 44, 64, source.triangles, [&](size_t at, const auto& corners) {
            for (size_t corner = 0; corner < 3; ++corner)
                Number<int16_t>(at + 2 * corner, corners[corner]);
        });
        Array(mesh + 56, 12, source.triangles, [&](size_t at, const auto&) { Raw(at + 8, 1.0f); });
    }

    // Each bone has six 16-bit offsets, one per channel, counted from its own 12 bytes and left
    // zero without a track. With three bones the table takes 36 bytes, so a first track, for bone
    // 0, has offset 36. If that takes 6 bytes, the next, for bone 1, has 36 + 6 - 12 = 30. Bones
    // in `tracks` must be below `boneCount`.
    size_t Channels(size_t boneCount, const Tracks& tracks)
    {
        const size_t start = Reserve(12 * boneCount);
        for (const auto& [target, runs] : tracks) {
            const size_t bone = start + 12 * target.first;
            Number<uint16_t>(bone + 2 * target.second, Reserve(0) - bone);
            for (const SRun& run : runs) {
                // The low byte counts the values and the high byte the frames, so both must stay
                // below 256. Two values over three frames give 2 + 3 * 256 = 770.
                Number<uint16_t>(Reserve(2), run.values.size() | run.frames << 8);
                for (const int16_t value : run.values)
                    Raw(Reserve(2), value);
            }
        }
        return start;
    }

    SBuiltFile Take() { return std::move(m_file); }

private:
    size_t m_prefix;
    SBuiltFile m_file;
};

void WriteBodyParts(CImage& image, const std::vector<SBodyPart>& parts)
{
    image.Table(208, 212, 76, parts, [&](size_t part, const SBodyPart& source) {
        image.Name(part, source.name);
        image.Table(part + 64, part + 72, 1104, source.models, [&](size_t at, const SModel& model) {
            image.Name(at, model.name);
            // A companion claims one mesh but leaves the offset at zero.
            if (model.meshes.empty())
                image.Number(at + 64, 1);
            else
                image.Table(at + 64, at + 68, 1112, model.meshes, [&](size_t mesh, auto& m) { image.Mesh(mesh, m); });
        });
    });
}

} // namespace

SBuiltFile BuildMain(const SMainFile& file)
{
    CImage image(256);
    image.Name(image.Reserve(268), "ZOST");
    image.Number(4, file.version);
    image.Number(180, file.animationGroups);
    image.Number(264, file.contentVersion);

    image.Table(140, 144, 112, file.bones, [&](size_t at, const SBone& bone) {
        image.Name(at, bone.name);
        image.Number(at + 32, bone.parent);
        image.Raw(at + 36, int32_t{bone.mirrored});
        image.Raw(at + 64, bone.defaults);
        image.Raw(at + 88, bone.scales);
    });
    image.Table(172, 176, 176, file.sequences, [&](size_t at, const SSequence& sequence) {
        image.Name(at, sequence.name);
        image.Raw(at + 32, sequence.fps);
        image.Raw(at + 36, int32_t{sequence.looping});
        image.Number(at + 56, sequence.frames);
        // A companion's tracks are ignored and its offset is 0. Other channels land behind all the
        // sequence records, which are reserved by now.
        image.Number(at + 124, sequence.companion ? 0 : image.Channels(file.bones.size(), sequence.tracks));
    });
    image.Table(188, 192, 80, file.textures, [&](size_t at, const std::string& name) { image.Name(at, name); });
    image.Table(200, 204, 84, file.skinGroups, [&](size_t at, int texture) {
        // The record holds only an offset, so the texture index gets two bytes of its own.
        const size_t value = image.Reserve(2);
        image.Number(at + 76, value);
        image.Number<int16_t>(value, texture);
    });
    image.Table(248, 252, 208, file.opacityMaps, [&](size_t at, const auto& map) {
        image.Number(at, map.first);
        image.Name(at + 4, map.second);
    });
    image.Table(256, 260, 4, file.flaggedTextures, [&](size_t at, int texture) { image.Number(at, texture); });
    WriteBodyParts(image, file.bodyParts);
    return image.Take();
}

SBuiltFile BuildBody(const std::vector<SMesh>& meshes, const std::vector<std::string>& boneNames, int version)
{
    CImage image(0);
    // The meshes follow the 84-byte header in the same block, so their place is fixed and needs no
    // stored offset.
    image.Name(image.Reserve(84 + 1112 * meshes.size()), "XVDB");
    image.Number(4, version);
    image.Number(8, meshes.size());
    image.Array(76, 36, boneNames, [&](size_t at, const std::string& name) { image.Name(at, name); });
    for (size_t index = 0; index < meshes.size(); ++index)
        image.Mesh(84 + 1112 * index, meshes[index]);
    return image.Take();
}

SBuiltFile BuildAnimation(int boneCount, const Tracks& tracks, int version)
{
    CImage image(0);
    image.Name(image.Reserve(80), "XVNA");
    image.Number(4, version);
    image.Channels(boneCount, tracks);
    return image.Take();
}

std::string BuildImage(const std::string& image)
{
    return std::string(261, '\0') + image;
}

SMesh Square(int bone, float side, int texture)
{
    const float half = side / 2;
    // Both triangles share the diagonal from corner 0 to corner 2 and turn the same way.
    return {{{bone, {-half, -half, 0}}, {bone, {half, -half, 0}}, {bone, {half, half, 0}}, {bone, {-half, half, 0}}},
            {{0, 1, 2}, {0, 2, 3}},
            texture};
}

} // namespace zarn::moonwick
