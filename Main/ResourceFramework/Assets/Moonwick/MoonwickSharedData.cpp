/*
 * Reads the textures, skin groups and skeleton of a main file, then fills animations from them.
 * The order matters: texture flags and opacity maps refer to the texture list by number, and the
 * bind pose can be decoded only once the bones are known. LoadOneAnimation decodes its sequence
 * against those same bones, one frame after another. While the main file is read, errors gather in
 * the reader for the caller to ask about; LoadOneAnimation returns a result instead.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickSharedData.h"

#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickFile.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickImagePath.h"

namespace zarn {

using namespace Moonwick;

void CMoonwickSharedData::Read(CMoonwickReader& reader)
{
    ReadTextures(reader);
    // Two steps: the record holds an offset, and the texture number is read from there. If either
    // read falls outside the file it gives 0 and the reader is marked as failed.
    for (const int64_t record : ListRecords(reader, 0, MainFile::kSkinGroups))
        m_skinGroups.push_back(reader.Read<int16_t>(reader.Read<int32_t>(record + SkinGroupRecord::kDefaultTexture)));

    // The bind pose is the first frame of the first sequence; a file without sequences has no skeleton.
    const std::vector<int64_t> sequences = ListRecords(reader, 0, MainFile::kSequences);
    if (sequences.empty())
        return;
    ReadBones(reader);
    BuildSkeleton(reader, reader.Read<int32_t>(sequences.front() + SequenceRecord::kChannels));
}

void CMoonwickSharedData::ReadTextures(CMoonwickReader& reader)
{
    for (const int64_t record : ListRecords(reader, 0, MainFile::kTextures)) {
        const STRING name = reader.ReadName(record, MainFile::kTextures.recordSize);
        // The size before the push is the new texture's number. When two textures share an image
        // file name, the later one is found.
        m_textureNumbers[GetImageFileName(name)] = static_cast<int>(m_textures.size());
        m_textures.push_back({name, {}, false});
    }
    for (const int64_t record : ListRecords(reader, 0, MainFile::kFlaggedTextures)) {
        // A number outside the list is skipped without failing the reader.
        if (const auto number = reader.Read<int32_t>(record); FindTexture(number))
            m_textures[number].twoSided = true;
    }
    for (const int64_t record : ListRecords(reader, 0, MainFile::kOpacityMaps)) {
        using namespace OpacityMapRecord;
        if (const auto number = reader.Read<int32_t>(record + kTexture); Verify(FindTexture(number)))
            m_textures[number].opacityMapName = reader.ReadName(record + kName, kNameSize);
    }
}

void CMoonwickSharedData::ReadBones(CMoonwickReader& reader)
{
    using namespace BoneRecord;
    for (const int64_t record : ListRecords(reader, 0, MainFile::kBones)) {
        SMoonwickBone bone;
        bone.name = reader.ReadName(record, kNameSize);
        bone.parent = reader.Read<int32_t>(record + kParent);
        bone.mirrored = reader.Read<uint32_t>(record + kFlags) & kMirroredFlag;
        bone.defaults = reader.Read<SMoonwickBone::Channels>(record + kDefaults);
        bone.scales = reader.Read<SMoonwickBone::Channels>(record + kScales);
        // A parent must come before its children: when bone 3 is read, m_bones holds three, so its
        // parent is kNoBone or 0 to 2. BuildSkeleton relies on this when it looks up the parent's
        // matrix.
        reader.Require(bone.parent >= kNoBone && bone.parent < std::ssize(m_bones));
        m_bones.push_back(std::move(bone));
    }
    reader.Require(std::ssize(m_bones) <= CBoneStructure::kMaxBones);
}

void CMoonwickSharedData::BuildSkeleton(CMoonwickReader& reader, int64_t channels)
{
    CMoonwickPoseDecoder pose(reader, m_bones, channels);
    // Without a first frame the skeleton stays empty, and HasBones answers false.
    if (!pose.DecodeNextFrame())
        return;

    std::vector<CMatrix4> inModelSpace;
    for (size_t index = 0; index < m_bones.size(); ++index) {
        CMatrix4 local = pose.GetRotations()[index].ConvertToMatrix();
        local.Scale(pose.GetScales()[index]);
        local.Translate(pose.GetPositions()[index]);

        const SMoonwickBone& bone = m_bones[index];
        const bool isRoot = bone.parent == kNoBone;
        // The parent's matrix is already in the list because parents come first. Multiplying by it
        // chains the local matrix up to model space; the inverse handed to AddBone leads from
        // model space back to the bone.
        inModelSpace.push_back(isRoot ? local : inModelSpace[bone.parent] * local);
        m_skeleton.AddBone(isRoot ? STRING() : m_bones[bone.parent].name, bone.name, local,
                           inModelSpace.back().Invert());
    }
    m_skeleton.InitializeBoneMatrix();
    m_skeleton.FillEmptyBoneMatrix();
    m_skeleton.CalcBoneMatrix();
}

const SMoonwickTextureData* CMoonwickSharedData::FindTexture(int number) const
{
    // A negative number becomes huge in the cast and so gives null too.
    return static_cast<size_t>(number) < m_textures.size() ? &m_textures[number] : nullptr;
}

int CMoonwickSharedData::GetTextureNumber(const STRING& fileName) const
{
    const auto entry = m_textureNumbers.find(fileName);
    return entry != m_textureNumbers.end() ? entry->second : -1;
}

Result CMoonwickSharedData::LoadOneAnimation(CFrameAnimation* animation, int version, const SMoonwickTiming& timing,
                                             CMoonwickReader& reader, int64_t channels) const
{
    if (!Verify(animation && animation->GetResourceManager()))
        return RESULT_FAIL;
    animation->SetBoneDataForExporter(m_skeleton);
    if (IsFailed(animation->SetTotalFrameForExporter(timing.frameCount, false)))
        return RESULT_FAIL;

    CMoonwickPoseDecoder pose(reader, m_bones, channels);
    // The decoder only steps forward, so the frames must be taken in order from 0.
    for (int frame = 0; frame < timing.frameCount; ++frame) {
        if (!pose.DecodeNextFrame()) {
            // Drops the frames inserted so far, so that a failed load leaves the animation empty
            // rather than cut short.
            animation->SetTotalFrameForExporter(0, false);
            return RESULT_FAIL;
        }
        animation->InsertSampleDataForExporter(
            frame, CSampleData(m_skeleton.GetTotalBone(), frame, pose.GetPositions().data(), pose.GetRotations().data(),
                               nullptr, pose.GetScales().data(), nullptr));
    }

    animation->SetFormatVersionForExporter(CResourceObject::kCurrentFormatVersion, version);
    animation->OptimizeForExporter();
    // The settings not named here keep the defaults of SAniInfo.
    animation->SetDefaultAniInfoForExporter({.fps = timing.fps, .looping = timing.looping});
    animation->FinishInsertData();
    return RESULT_OK;
}

} // namespace zarn
