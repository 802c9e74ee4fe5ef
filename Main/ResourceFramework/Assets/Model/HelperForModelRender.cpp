/*
 * Answers what a draw needs to know about one object: its passes, the extra streams of a mesh, and
 * the bone matrices. SetBoneMatrix walks the model's bones, takes each pose from the palette or,
 * for a bone without an entry, from GetCalculatedMatrixOfLocalBone, and sends it to the device.
 * GetPaletteEntry decides between the two; with an empty palette it reports each bone as unmapped,
 * which leaves the default pose.
 */
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Geometry/MeshData.h"

namespace zarn {

int CHelperForModelRender::GetTotalPass(int group) const
{
    return Verify(group >= 0 && group < std::ssize(m_passTables)) ? static_cast<int>(m_passTables[group].size()) : 0;
}

int CHelperForModelRender::GetChangedMaterialIndex(int group, int pass) const
{
    // GetTotalPass gives 0 for a bad group, so no pass gets through and the table is not indexed.
    return Verify(pass >= 0 && pass < GetTotalPass(group)) ? m_passTables[group][pass] : -1;
}

SMeshStreams CHelperForModelRender::GetStreamsOfMesh(size_t mesh) const
{
    const auto entryOf = [mesh](MeshVertices list) { return mesh < list.size() ? list[mesh] : nullptr; };
    return {entryOf(m_extraStreams), entryOf(m_morphTargetsA), entryOf(m_morphTargetsB), m_morphRatio, m_patch};
}

int CHelperForModelRender::GetPaletteEntry(int bone) const
{
    return !m_palette.empty() && bone >= 0 && bone < std::ssize(m_boneMap) ? m_boneMap[bone] : kUnmapped;
}

Result CHelperForModelRender::SetBoneMatrix(CGraphicAPI* api, const CBoneStructure& skeleton) const
{
    if (!Verify(api))
        return RESULT_FAIL;
    const int boneCount = static_cast<int>(m_boneMap.size());
    api->SetTotalBoneMatrix(boneCount);
    if (boneCount > api->GetMaxBoneMatrix())
        return RESULT_FAIL;

    Result result = RESULT_OK;
    for (int bone = 0; bone < boneCount; ++bone) {
        const int entry = GetPaletteEntry(bone);
        const CMatrix4* offset = skeleton.GetBoneOffsetMatrix(bone);
        if (!offset || !Verify(entry >= kUnmapped && entry < std::ssize(m_palette))) {
            // The bone is skipped but the rest are still sent; the failure is kept for the return
            // value.
            result = RESULT_FAIL;
            continue;
        }

        CMatrix4 matrix;
        if (entry == kUnmapped)
            GetCalculatedMatrixOfLocalBone(bone, skeleton, matrix);
        matrix = (entry == kUnmapped ? matrix : m_palette[entry]) * *offset;
        api->SetBoneMatrix(bone, &matrix);
    }
    return result;
}

bool CHelperForModelRender::GetCalculatedMatrixOfLocalBone(int bone, const CBoneStructure& skeleton,
                                                           CMatrix4& out) const
{
    const CMatrix4* local = skeleton.GetDefMatrix(bone);
    if (!local || !Verify(GetPaletteEntry(bone) == kUnmapped))
        return false;

    out = *local;
    // Multiplies parents on from the left until one has a palette entry, which stands for all
    // above it. If bone 2 hangs under 1 and 1 under 0, and only 0 is mapped, bone 2 gets the
    // palette matrix of 0 * default of 1 * default of 2.
    for (int parent = skeleton.GetParentIndex(bone); parent >= 0; parent = skeleton.GetParentIndex(parent)) {
        const int entry = GetPaletteEntry(parent);
        if (entry == kUnmapped) {
            out = *skeleton.GetDefMatrix(parent) * out;
            continue;
        }
        if (Verify(entry >= 0 && entry < std::ssize(m_palette)))
            out = m_palette[entry] * out;
        break;
    }
    return true;
}

} // namespace zarn
