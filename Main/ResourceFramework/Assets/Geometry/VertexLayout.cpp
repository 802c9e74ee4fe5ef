// The layout codes of vertices: the engine's own, and the FVF code.

#include "Main/ResourceFramework/Assets/Geometry/VertexLayout.h"

#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"

namespace zarn {
namespace {

struct SLayoutRow {
    uint32_t layout;
    uint32_t format;
};

constexpr uint32_t TexCoordSets(uint32_t count)
{
    return count << kFVFTexCoordCountShift;
}

// FVF keeps two bits for the size of each set, and the codes do not follow the number of floats.
// Two floats have code 0, so such a set adds no bits; four floats in set 1 give 2 <<
// (kFVFTexCoordSizeShift + 2).
constexpr uint32_t TexCoordSizeBits(unsigned set, int floats)
{
    const uint32_t code = floats == 3 ? 1 : floats == 4 ? 2 : floats == 1 ? 3 : 0;
    return code << (kFVFTexCoordSizeShift + 2 * set);
}

// A tangent travels as the second set of texture coordinates and is known by its four floats.
// Lightmap coordinates therefore move from set 1 to set 2 when there is a tangent.
constexpr unsigned kTangentSet = 1;
constexpr int kTangentFloats = 4;
constexpr uint32_t kTangent = TexCoordSizeBits(kTangentSet, kTangentFloats);

// Of each table, the first row whose bit a layout has decides.

constexpr SLayoutRow kPositionForms[] = {
    {LAYOUT_WEIGHT3, FVF_POSITION_BONES_WEIGHT3 | FVF_BYTE_BONE_INDICES},
    {LAYOUT_WEIGHT2, FVF_POSITION_BONES_WEIGHT2 | FVF_BYTE_BONE_INDICES},
    {LAYOUT_WEIGHT1, FVF_POSITION_BONES_WEIGHT1 | FVF_BYTE_BONE_INDICES},
    {LAYOUT_ONE_BONE, FVF_POSITION_BONES | FVF_BYTE_BONE_INDICES},
    {LAYOUT_POSITION, FVF_POSITION},
};

// ConvertDxFVFToMyFVFCode searches this table by format, so no two rows may have the same one.
constexpr SLayoutRow kTextureForms[] = {
    {LAYOUT_TEX0_TANGENT_TEX1, TexCoordSets(3) | kTangent},
    {LAYOUT_TEX0_TANGENT, TexCoordSets(2) | kTangent},
    {LAYOUT_TEX0, TexCoordSets(1)},
    {LAYOUT_TEX0_TEX1_TEX2, TexCoordSets(3)},
    {LAYOUT_TEX0_TEX1, TexCoordSets(2)},
};

constexpr SLayoutRow kPlainElements[] = {{LAYOUT_NORMAL, FVF_NORMAL}, {LAYOUT_COLOR, FVF_COLOR}};

uint32_t FirstFormat(std::span<const SLayoutRow> rows, uint32_t layout)
{
    for (const SLayoutRow& row : rows) {
        if (layout & row.layout)
            return row.format;
    }
    return 0;
}

// The count is tested first, so that size bits of a set beyond the count do not pass for a
// tangent.
bool HasTangent(const CVertexFormatHelper& format)
{
    return format.GetTexCoordSetCount() > kTangentSet && format.GetTexCoordSize(kTangentSet) == kTangentFloats;
}

} // namespace

uint32_t CVertexData::ConvertMyFVFToDxFVFCode(uint32_t layout)
{
    // Bone bits have an effect only together with LAYOUT_POSITION. For example, 0xA1 (position,
    // normal, texture with tangent) becomes FVF_POSITION | FVF_NORMAL | TexCoordSets(2) |
    // kTangent.
    uint32_t format = FirstFormat(kTextureForms, layout);
    if (layout & LAYOUT_POSITION)
        format |= FirstFormat(kPositionForms, layout);
    for (const SLayoutRow& row : kPlainElements)
        format |= layout & row.layout ? row.format : 0;
    return format;
}

uint32_t CVertexData::ConvertDxFVFToMyFVFCode(uint32_t format)
{
    // Reduced to what the table rows contain: the sizes of other sets are dropped. A count without
    // a row, such as 0 or 4, leaves the layout without a texture bit.
    const uint32_t textureForm =
        (format & FVF_TEXCOORD_COUNT_MASK) | (HasTangent(CVertexFormatHelper(format)) ? kTangent : 0);

    uint32_t layout = 0;
    for (const SLayoutRow& row : kPositionForms)
        layout |= (row.format & FVF_POSITION_MASK) == (format & FVF_POSITION_MASK) ? row.layout | LAYOUT_POSITION : 0;
    for (const SLayoutRow& row : kTextureForms)
        layout |= row.format == textureForm ? row.layout : 0;
    for (const SLayoutRow& row : kPlainElements)
        layout |= format & row.format ? row.layout : 0;
    return layout;
}

uint32_t CVertexData::GetFVF(bool withTangent, bool withoutBones, int boneForm)
{
    // The index is the number of weights, one less than the bones: `boneForm` 3 gives
    // LAYOUT_WEIGHT2. A number outside 1 to 4 gives a layout without bones.
    constexpr uint32_t kBoneForms[] = {LAYOUT_ONE_BONE, LAYOUT_WEIGHT1, LAYOUT_WEIGHT2, LAYOUT_WEIGHT3};
    const bool hasBones = !withoutBones && boneForm >= 1 && boneForm <= std::ssize(kBoneForms);
    return LAYOUT_POSITION | LAYOUT_NORMAL | (withTangent ? LAYOUT_TEX0_TANGENT : LAYOUT_TEX0) |
           (hasBones ? kBoneForms[boneForm - 1] : 0);
}

uint32_t CVertexData::GetNextTexCoordType(uint32_t format, int floats, uint32_t* out)
{
    const unsigned sets = CVertexFormatHelper(format).GetTexCoordSetCount();
    if (!Verify(sets < kFVFMaxTexCoordSets))
        return 0;
    // Sets count from 0, so the present count is also the index of the new set.
    const uint32_t next = TexCoordSets(sets + 1) | TexCoordSizeBits(sets, floats);
    // The old count must be cleared, because 1 and 2 combined by OR would read as 3. The size bits
    // of the earlier sets stay.
    if (out)
        *out = (format & ~FVF_TEXCOORD_COUNT_MASK) | next;
    return next;
}

uint32_t CVertexData::GetVertexDataTypeAddLightmapTex1() const
{
    const CVertexFormatHelper helper(m_format);
    const unsigned sets = helper.GetTexCoordSetCount();
    uint32_t format = m_format;
    // One set, or two of which the second is a tangent, leave room for the lightmap. Two plain
    // sets or three already include it, so the format comes back unchanged, as it also does after
    // the failed check for no set.
    if (Verify(sets >= 1 && sets <= 3) && (sets == 1 || (sets == 2 && HasTangent(helper))))
        GetNextTexCoordType(m_format, 2, &format);
    return format;
}

} // namespace zarn
