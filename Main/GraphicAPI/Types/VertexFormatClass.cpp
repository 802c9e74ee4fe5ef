#include "Main/GraphicAPI/Types/VertexFormatClass.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Types/VertexDataSet.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zarn {
namespace {

constexpr unsigned kWordSize = 4; ///< Of a float, a colour and a set of bone indices alike.
constexpr unsigned kTangentFloats = 4;

/// The elements in the order in which they are interleaved. The format gives the size of the weights.
constexpr struct {
    VertexData element;
    unsigned words;
} kElements[] = {
    {VERTEX_POSITION, 3},       {VERTEX_WEIGHT, 0},         {VERTEX_BONE_INDEX, 1},     {VERTEX_NORMAL, 3},
    {VERTEX_COLOR, 1},          {VERTEX_TEXCOORD, 2},       {VERTEX_TANGENT, 4},        {VERTEX_TEXCOORD_LIGHTMAP, 2},
    {VERTEX_MORPH1, 3},         {VERTEX_MORPH2, 3},         {VERTEX_TEXCOORD_THIRD, 2}, {VERTEX_CUSTOM1_FLOAT1, 1},
    {VERTEX_CUSTOM1_FLOAT2, 2}, {VERTEX_CUSTOM1_FLOAT3, 3}, {VERTEX_CUSTOM1_FLOAT4, 4}, {VERTEX_CUSTOM2_FLOAT1, 1},
    {VERTEX_CUSTOM2_FLOAT2, 2}, {VERTEX_CUSTOM2_FLOAT3, 3}, {VERTEX_CUSTOM2_FLOAT4, 4}, {VERTEX_CUSTOM3_FLOAT1, 1},
    {VERTEX_CUSTOM3_FLOAT2, 2}, {VERTEX_CUSTOM3_FLOAT3, 3}, {VERTEX_CUSTOM3_FLOAT4, 4},
};

struct SPositionForm {
    uint32_t form = 0;
    uint32_t elements = 0;
    unsigned weights = 0;
};

SPositionForm GetPositionForm(uint32_t format)
{
    constexpr uint32_t kWeighted = VERTEX_POSITION | VERTEX_BONE_INDEX | VERTEX_WEIGHT;
    constexpr SPositionForm kForms[] = {
        {FVF_POSITION, VERTEX_POSITION, 0},         {FVF_POSITION_BONES, VERTEX_POSITION | VERTEX_BONE_INDEX, 0},
        {FVF_POSITION_BONES_WEIGHT1, kWeighted, 1}, {FVF_POSITION_BONES_WEIGHT2, kWeighted, 2},
        {FVF_POSITION_BONES_WEIGHT3, kWeighted, 3},
    };
    for (const SPositionForm& known : kForms) {
        if (known.form == (format & FVF_POSITION_MASK))
            return known;
    }
    return {};
}

/// The elements of a format other than its texture coordinate sets.
uint32_t GetFixedElements(uint32_t format)
{
    uint32_t elements = GetPositionForm(format).elements;
    if (format & FVF_NORMAL)
        elements |= VERTEX_NORMAL;
    if (format & FVF_COLOR)
        elements |= VERTEX_COLOR;
    return elements;
}

/// Calls `visit(array, entries for each vertex)` for the arrays that the set has, in their interleaved order.
/// Weights and custom values count as absent when their number for a vertex is out of range.
template <class Set, class Visit>
void ForEachArray(Set& set, Visit visit)
{
    const auto single = [&](auto& array) {
        if (!array.empty())
            visit(array, 1u);
    };
    const auto several = [&](auto& floats, unsigned most) {
        if (!floats.values.empty() && floats.perVertex >= 1 && floats.perVertex <= most)
            visit(floats.values, unsigned{floats.perVertex});
    };

    single(set.positions);
    several(set.weights, set.kMaxWeights);
    single(set.boneIndices);
    single(set.normals);
    single(set.colors);
    single(set.texCoords);
    single(set.tangents);
    single(set.lightmapTexCoords);
    single(set.thirdTexCoords);
    for (auto& custom : set.custom)
        several(custom, set.kMaxCustomFloats);
}

/// Whether there is a set, with vertices, and each of its arrays holds them all.
bool IsUsable(const SVertexDataSetForInterface* set)
{
    if (!set || set->totalVertex == 0)
        return false;
    bool complete = true;
    ForEachArray(*set, [&](const auto& array, unsigned perVertex) {
        complete = complete && array.size() / perVertex >= set->totalVertex;
    });
    return complete;
}

template <class Set, class Visit>
void ForEachValueOfVertex(Set& set, size_t vertex, Visit visit)
{
    ForEachArray(set, [&](auto& array, unsigned perVertex) {
        for (unsigned i = 0; i < perVertex; ++i)
            visit(array[vertex * perVertex + i]);
    });
}

} // namespace

unsigned CVertexFormatHelper::GetOneWeightSize() const
{
    return GetPositionForm(m_format).weights;
}

unsigned CVertexFormatHelper::GetTexCoordSize(unsigned set) const
{
    constexpr unsigned kFloatsBySizeCode[] = {2, 3, 4, 1};
    return kFloatsBySizeCode[set < kFVFMaxTexCoordSets ? (m_format >> (kFVFTexCoordSizeShift + 2 * set)) & 3 : 0];
}

unsigned CVertexFormatHelper::GetOneDataSize() const
{
    const uint32_t elements = GetFixedElements(m_format);
    unsigned words = GetOneWeightSize();
    for (const auto& row : kElements)
        words += elements & row.element ? row.words : 0;
    for (unsigned set = 0; set < GetTexCoordSetCount(); ++set)
        words += GetTexCoordSize(set);
    return words * kWordSize;
}

uint32_t CVertexFormatHelper::ConvertToDefaultVertexDataSetForInterface(uint32_t format)
{
    const CVertexFormatHelper helper(format);
    const uint32_t elements = GetFixedElements(format);
    switch (helper.GetTexCoordSetCount()) {
    case 1:
        return elements | (helper.GetTexCoordSize(0) == kTangentFloats ? VERTEX_TANGENT : VERTEX_TEXCOORD);
    case 2:
        return elements | VERTEX_TEXCOORD |
               (helper.GetTexCoordSize(1) == kTangentFloats ? VERTEX_TANGENT : VERTEX_TEXCOORD_LIGHTMAP);
    case 3:
        return elements | VERTEX_TEXCOORD | VERTEX_TANGENT | VERTEX_TEXCOORD_LIGHTMAP;
    default:
        return elements;
    }
}

unsigned CVertexFormatHelper::GetOffset(uint32_t elements, VertexData element, int* size) const
{
    unsigned offset = 0;
    for (const auto& row : kElements) {
        if (!(elements & row.element))
            continue;
        const unsigned bytes = kWordSize * (row.element == VERTEX_WEIGHT ? GetOneWeightSize() : row.words);
        if (row.element == element) {
            if (size)
                *size = static_cast<int>(bytes);
            return offset;
        }
        offset += bytes;
    }
    Verify(false);
    return 0;
}

void CVertexFormatHelper::SetDataToStream(const SVertexDataSetForInterface* set, uint8_t* out, unsigned maxVertices,
                                          unsigned firstVertex) const
{
    if (!Verify(out && IsUsable(set))) {
        LogDebug("CVertexFormatHelper::SetDataToStream - it should be that "
                 "[pVertexDataSet && pData && pVertexDataSet->totalVertex > 0].");
        return;
    }
    if (!Verify(firstVertex < set->totalVertex))
        return;
    for (const auto& custom : set->custom)
        Verify(custom.values.empty() || custom.perVertex != 0);

    const unsigned remaining = set->totalVertex - firstVertex;
    const unsigned end = firstVertex + (maxVertices == 0 ? remaining : std::min(remaining, maxVertices));
    for (unsigned vertex = firstVertex; vertex < end; ++vertex) {
        ForEachValueOfVertex(*set, vertex, [&](const auto& value) {
            std::memcpy(out, &value, sizeof value);
            out += sizeof value;
        });
    }
}

void CVertexFormatHelper::LoadData(CParamSet* in, SVertexDataSetForInterface* set) const
{
    if (!Verify(in && IsUsable(set))) {
        LogDebug("CVertexFormatHelper::LoadData - it should be that [pInStream && pVertexDataSet->totalVertex > 0].");
        return;
    }
    for (unsigned vertex = 0; vertex < set->totalVertex && !in->IsWrongFormat(); ++vertex) {
        ForEachValueOfVertex(*set, vertex, [&]<class T>(T& value) {
            if constexpr (std::is_same_v<T, uint32_t>)
                *in >> AsULong(value);
            else
                *in >> value;
        });
    }
}

void CVertexFormatHelper::SaveData(const SVertexDataSetForInterface* set, CParamSet* out) const
{
    if (!Verify(out && IsUsable(set))) {
        LogDebug("CVertexFormatHelper::SaveData - it should be that [pOutStream && pVertexDataSet->totalVertex > 0].");
        return;
    }
    for (unsigned vertex = 0; vertex < set->totalVertex; ++vertex) {
        ForEachValueOfVertex(*set, vertex, [&]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, uint32_t>)
                *out << ULong(value);
            else
                *out << value;
        });
        out->WriteTag({});
    }
}

} // namespace zarn
