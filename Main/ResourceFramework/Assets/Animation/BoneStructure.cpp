/*
 * Keeps a skeleton as a flat list in which bones name their parents by index, and builds its pose
 * in a palette beside that list. AddBone, Merge and LoadData put a parent in front of its
 * children, which lets CalcBoneMatrix finish a pose in one pass. Names go through a separate map
 * that is rebuilt after renames and moves. Skeletons exchange bones by name, because the same bone
 * can have a different index in each.
 */
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/ResourceFramework/Assets/Animation/AnimationStream.h"

#include <algorithm>

namespace zarn {
namespace {

// Loading and saving must share this test, or the values behind the text would be read one place
// off.
bool HasVersionText(int formatVersion)
{
    return !IsUnversionedAnimationFormat(formatVersion) && formatVersion != FORMAT_OF_2009_08_14;
}

STRING ParentName(std::span<const CBone> bones, const CBone& bone)
{
    return bone.parent == kNoBone ? STRING() : bones[bone.parent].name;
}

} // namespace

CBoneStructure& CBoneStructure::operator=(const CBoneStructure& other)
{
    m_bones = other.m_bones;
    m_indexOfName = other.m_indexOfName;
    m_structureVersion = other.m_structureVersion;
    m_maskVersion = other.m_maskVersion;
    return *this;
}

// The bones

const CBone* CBoneStructure::FindBone(int index) const
{
    return Verify(index >= 0 && index < GetTotalBone()) ? &m_bones[index] : nullptr;
}

BoneIndex CBoneStructure::GetBoneIndex(const STRING& name) const
{
    const auto entry = m_indexOfName.find(name);
    return entry != m_indexOfName.end() ? entry->second : kNoBone;
}

BoneIndex CBoneStructure::GetParentIndex(int index) const
{
    const CBone* bone = FindBone(index);
    return bone ? bone->parent : kNoBone;
}

STRING CBoneStructure::GetBoneName(int index) const
{
    const CBone* bone = FindBone(index);
    return bone ? bone->name : STRING();
}

const CMatrix4* CBoneStructure::GetDefMatrix(int index) const
{
    const CBone* bone = FindBone(index);
    return bone ? &bone->defaultMatrix : nullptr;
}

const CMatrix4* CBoneStructure::GetBoneOffsetMatrix(int index) const
{
    const CBone* bone = FindBone(index);
    return bone ? &bone->offsetMatrix : nullptr;
}

// Building

void CBoneStructure::IndexNames()
{
    // try_emplace keeps the first entry, so of two bones with one name the earlier is found; the
    // index advances for both. A rename or a move needs a new run, since the map stores plain
    // indices.
    m_indexOfName.clear();
    for (BoneIndex index = 0; const CBone& bone : m_bones)
        m_indexOfName.try_emplace(bone.name, index++);
}

BoneIndex CBoneStructure::AddBone(const STRING& parentName, const STRING& name, const CMatrix4& defaultMatrix,
                                  const CMatrix4& offsetMatrix)
{
    if (!Verify(GetTotalBone() < kMaxBones)) {
        LogDebug("You can not add more bones over MAX_BONE_INDEX");
        return kNoBone;
    }
    // An unknown parent is an error and not a root. A parent that is found already stands in the
    // list, so its index is below the new one.
    const BoneIndex parent = parentName.empty() ? kNoBone : GetBoneIndex(parentName);
    if (!Verify(parentName.empty() || parent != kNoBone)) {
        LogDebug("there's no parent with same name");
        return kNoBone;
    }

    const auto index = static_cast<BoneIndex>(m_bones.size());
    m_bones.push_back({parent, name, defaultMatrix, offsetMatrix});
    // If the name is taken, the bone is added all the same, but lookups still find the earlier
    // one.
    m_indexOfName.try_emplace(m_bones.back().name, index);
    ++m_structureVersion;
    return index;
}

Result CBoneStructure::ChangeBoneName(int index, const STRING& name)
{
    if (!FindBone(index))
        return RESULT_INVALID_CALL;
    m_bones[index].name = name;
    // The map is rebuilt as a whole, because another bone may share the old name and must now be
    // found under it. Children refer to the bone by index and the places stay, so the structure
    // version does not change.
    IndexNames();
    return RESULT_OK;
}

Result CBoneStructure::EraseAndInsertForward(int existedBoneInd, int insertBeforeBoneInd)
{
    if (!Verify(insertBeforeBoneInd >= 0 && insertBeforeBoneInd < existedBoneInd && existedBoneInd < GetTotalBone())) {
        LogDebug("existedBoneInd or insertBeforeBoneInd is out of range.");
        return RESULT_FAIL;
    }
    MoveForward(existedBoneInd, insertBeforeBoneInd);
    IndexNames();
    return RESULT_OK;
}

/// Leaves the name map to the caller.
void CBoneStructure::MoveForward(int from, int to)
{
    // Moving 4 to 1 puts the old bones 1, 2 and 3 at 2, 3 and 4. The loop mends the parents to
    // match: 4 becomes 1, 2 becomes 3, while 0 and kNoBone lie below `to` and stay.
    std::rotate(m_bones.begin() + to, m_bones.begin() + from, m_bones.begin() + from + 1);
    for (CBone& bone : m_bones) {
        if (bone.parent == from)
            bone.parent = static_cast<BoneIndex>(to);
        else if (bone.parent >= to && bone.parent < from)
            ++bone.parent;
    }
    ++m_structureVersion;
}

Result CBoneStructure::Merge(const CBoneStructure& other, std::span<BoneIndex> indexMap, AniSlot slot,
                             bool markEssential, bool* changed)
{
    if (!Verify(indexMap.size() >= other.m_bones.size()))
        return RESULT_FAIL;
    for (const CBone& bone : other.m_bones) {
        if (IsBoneInSlot(slot, bone.name) && IsFailed(MergeBone(other, bone)))
            return RESULT_FAIL;
    }

    if (!m_mask.empty())
        SetEssentialBoneMask();
    // Indices are looked up only after all bones are merged, since AttachRoot can still move bones
    // that were placed earlier. `changed` stands last in the condition below, so a null pointer
    // does not stop the marking.
    for (size_t index = 0; index < other.m_bones.size(); ++index) {
        const STRING& name = other.m_bones[index].name;
        indexMap[index] = IsBoneInSlot(slot, name) ? GetBoneIndex(name) : kNoBone;
        if (markEssential && !m_mask.empty() && SetEssentialBoneMask(indexMap[index], true, false) && changed)
            *changed = true;
    }
    return RESULT_OK;
}

Result CBoneStructure::MergeBone(const CBoneStructure& other, const CBone& bone)
{
    const STRING parentName = ParentName(other.m_bones, bone);
    const BoneIndex index = GetBoneIndex(bone.name);
    if (index == kNoBone) {
        if (AddBone(parentName, bone.name, bone.defaultMatrix, bone.offsetMatrix) != kNoBone)
            return RESULT_OK;
        LogDebug("can not add bone");
        return RESULT_FAIL;
    }

    // A root in `other` agrees with the bone here whatever its parent, so a partial skeleton can
    // be merged into a fuller one.
    if (bone.parent == kNoBone)
        return RESULT_OK;
    if (m_bones[index].parent == kNoBone)
        return AttachRoot(index, GetBoneIndex(parentName));

    const STRING& parentNameHere = m_bones[m_bones[index].parent].name;
    if (Verify(parentName == parentNameHere))
        return RESULT_OK;
    LogDebug("new bone[%s] has a different parent[%s vs %s].", bone.name.c_str(), parentName.c_str(),
             parentNameHere.c_str());
    return RESULT_FAIL;
}

Result CBoneStructure::AttachRoot(BoneIndex root, BoneIndex parent)
{
    if (!Verify(parent != kNoBone))
        return RESULT_FAIL;
    // Runs before anything is changed: if the parent descended from the root, the new link would
    // close a ring, and walks up the parents would not end.
    for (BoneIndex ancestor = parent; ancestor != kNoBone; ancestor = m_bones[ancestor].parent) {
        if (!Verify(ancestor != root)) {
            LogDebug("CBoneStructure::Merge - bone[%s] would be its own ancestor.", m_bones[root].name.c_str());
            return RESULT_FAIL;
        }
    }

    // Each ancestor that stands behind the bone goes to its place, and so in front of the one moved before.
    m_bones[root].parent = parent;
    // `root` is a place and not a bone once the first move is done. With root 2, parent 5 and its
    // parent 4, the first move puts 5 at 2, the root at 3 and 4 at 5; the second puts 4 at 2, 5 at
    // 3 and the root at 4.
    while (m_bones[root].parent > root)
        MoveForward(m_bones[root].parent, root);
    IndexNames();
    return RESULT_OK;
}

Result CBoneStructure::GetUsedBoneStructure(std::span<const BoneIndex> usedBones, CBoneStructure& target,
                                            std::span<BoneIndex> indexMap) const
{
    if (usedBones.empty()) {
        LogDebug("CBoneStructure::GetUsedBoneStructure - no used bone.");
        return RESULT_OK;
    }
    if (!Verify(indexMap.size() == m_bones.size())) {
        LogDebug("CBoneStructure::GetUsedBoneStructure - pBoneMap is wrong.");
        return RESULT_FAIL;
    }

    // A copy's mask marks the ancestors along with each bone.
    CBoneStructure marked = *this;
    marked.SetEssentialBoneMask();
    for (const BoneIndex index : usedBones)
        marked.SetEssentialBoneMask(index, true, false);

    CBoneStructure used;
    std::vector<size_t> origins;
    // Ascending order adds a parent before its children, as AddBone requires. For used bone 3 with
    // ancestors 1 and 0, `used` holds 0, 1 and 3, `origins` is {0, 1, 3}, and the last loop copies
    // merged[2] to indexMap[3].
    for (size_t index = 0; index < m_bones.size(); ++index) {
        const CBone& bone = m_bones[index];
        if (marked.m_mask[index] &&
            used.AddBone(ParentName(m_bones, bone), bone.name, bone.defaultMatrix, bone.offsetMatrix) != kNoBone)
            origins.push_back(index);
    }

    std::vector<BoneIndex> merged(origins.size(), kNoBone);
    if (const Result result = target.Merge(used, merged, 0, true); IsFailed(result)) {
        LogDebug("CBoneStructure::GetUsedBoneStructure - can not merge.");
        return result;
    }
    for (size_t index = 0; index < origins.size(); ++index)
        indexMap[origins[index]] = merged[index];
    return RESULT_OK;
}

void CBoneStructure::Reset()
{
    *this = CBoneStructure();
    m_palette.clear();
    m_weights.clear();
    m_mask.clear();
}

// The pose

void CBoneStructure::InitializeBoneMatrix()
{
    if (m_bones.empty())
        return;
    // With an unchanged bone count the palette keeps the last pose; the zero weights alone tell
    // which entries are still to be written.
    if (m_palette.size() != m_bones.size()) {
        m_palette.assign(m_bones.size(), kIdentityMatrix);
        if (!m_mask.empty())
            SetEssentialBoneMask();
    }
    InitializeSetMatrixMask();
}

void CBoneStructure::InitializeSetMatrixMask()
{
    m_weights.assign(m_palette.size(), 0.0f);
}

/// None while the mask and the palette were made for different lists.
size_t CBoneStructure::CountPosedBones() const
{
    if (m_palette.empty() || !Verify(m_mask.empty() || m_mask.size() == m_palette.size()))
        return 0;
    return std::min(m_palette.size(), m_bones.size());
}

void CBoneStructure::FillEmptyBoneMatrix()
{
    const size_t count = CountPosedBones();
    for (size_t index = 0; index < count; ++index) {
        if (IsEssential(index) && m_weights[index] == 0.0f)
            m_palette[index] = m_bones[index].defaultMatrix;
    }
}

// Works in place from front to back, so a parent's entry is in model space by the time a child
// uses it: in a chain 0, 1, 2, entry 2 is multiplied by an entry 1 that already includes 0. A
// second run on the same pose would apply the parents twice.
void CBoneStructure::CalcBoneMatrix()
{
    const size_t count = CountPosedBones();
    for (size_t index = 0; index < count; ++index) {
        const BoneIndex parent = m_bones[index].parent;
        if (IsEssential(index) && parent != kNoBone && Verify(static_cast<size_t>(parent) < index))
            m_palette[index] = m_palette[parent] * m_palette[index];
    }
}

const CMatrix4* CBoneStructure::GetMatrixFromBoneName(const STRING& name) const
{
    const BoneIndex index = GetBoneIndex(name);
    return index != kNoBone && static_cast<size_t>(index) < m_palette.size() ? &m_palette[index] : nullptr;
}

// The essential bones

void CBoneStructure::SetEssentialBoneMask()
{
    // Never empty, which would mean that there is no mask.
    const size_t length = std::max<size_t>(m_bones.size(), 1);
    if (m_mask.size() == length)
        return;
    m_mask.resize(length);
    ++m_maskVersion;
}

bool CBoneStructure::SetEssentialBoneMask(int index, bool on, bool grow)
{
    if (grow)
        SetEssentialBoneMask();
    // The cast turns kNoBone into a huge value, so this one test refuses negative indices and also
    // ends the walk up to the root.
    const auto isInMask = [this](int bone) { return static_cast<size_t>(bone) < m_mask.size(); };
    if (!Verify(isInMask(index)))
        return false;

    bool changed = std::exchange(m_mask[index], on) != on;
    // An empty skeleton still has a mask of one entry, so index 0 can pass the test above without
    // a bone behind it.
    if (on && index < GetTotalBone()) {
        for (int bone = m_bones[index].parent; isInMask(bone); bone = m_bones[bone].parent)
            changed |= !std::exchange(m_mask[bone], true);
    }
    if (changed)
        ++m_maskVersion;
    return changed;
}

// Streams

Result CBoneStructure::LoadData(int formatVersion, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    if (HasVersionText(formatVersion))
        set->Read<STRING>();

    const auto count = set->Read<int32_t>();
    if (!set->CheckCount(count, 2 * CMatrix4::kElementCount) || !Verify(count <= kMaxBones))
        return RESULT_FAIL;

    std::vector<CBone> bones(count);
    for (int index = 0; index < count; ++index) {
        CBone& bone = bones[index];
        const auto storedIndex = set->Read<BoneIndex>();
        *set >> bone.name >> bone.parent >> bone.defaultMatrix >> bone.offsetMatrix;
        // This is where a loaded list gets its parents-first order; bone 0 can only be a root.
        if (set->IsWrongFormat() || !Verify(bone.parent >= kNoBone && bone.parent < index))
            return RESULT_FAIL;
        Verify(storedIndex == index);
    }

    m_bones = std::move(bones);
    IndexNames();
    ++m_structureVersion;
    return RESULT_OK;
}

Result CBoneStructure::SaveData(int formatVersion, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    if (HasVersionText(formatVersion))
        *set << "1";

    set->WriteTag("nodes");
    *set << GetTotalBone();
    set->WriteTag("");
    for (BoneIndex index = 0; const CBone& bone : m_bones) {
        *set << index++ << bone.name << bone.parent << bone.defaultMatrix << bone.offsetMatrix;
        set->WriteTag("");
    }
    set->WriteTag("end");
    return RESULT_OK;
}

} // namespace zarn
