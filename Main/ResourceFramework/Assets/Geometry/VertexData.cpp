// The arrays of a vertex data: making, filling, combining and streaming them.

#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Math/Statistics.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Geometry/FormatVersion.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace zarn {
namespace {

using VertexSet = SVertexDataSetForInterface;

// In the order of the set's `custom` array: entry i here is the mask of `custom[i]`.
constexpr uint32_t kCustomElements[] = {VERTEX_CUSTOM1_MASK, VERTEX_CUSTOM2_MASK, VERTEX_CUSTOM3_MASK};
constexpr unsigned kBitsPerBone = 8;
// Four bones share one 32-bit value, the first in the lowest byte: 0x0201 holds bone 1, then bone
// 2.
constexpr uint32_t kBoneMask = 0xFF;

/// Calls `visit(element, array of each set...)` for the arrays that have one entry for each vertex.
template <class Visit, class... Sets>
void ForEachPlainArray(Visit visit, Sets&... sets)
{
    // Copying, resizing, freeing and measuring go through this list, so a plain array that is
    // missing here would be passed over by them.
    visit(VERTEX_POSITION, sets.positions...);
    visit(VERTEX_NORMAL, sets.normals...);
    visit(VERTEX_TANGENT, sets.tangents...);
    visit(VERTEX_TEXCOORD, sets.texCoords...);
    visit(VERTEX_TEXCOORD_LIGHTMAP, sets.lightmapTexCoords...);
    visit(VERTEX_TEXCOORD_THIRD, sets.thirdTexCoords...);
    visit(VERTEX_BONE_INDEX, sets.boneIndices...);
    visit(VERTEX_COLOR, sets.colors...);
}

/// The same for the weights and the custom elements.
template <class Visit, class... Sets>
void ForEachFloatArray(Visit visit, Sets&... sets)
{
    visit(VERTEX_WEIGHT, sets.weights...);
    for (size_t i = 0; i < std::size(kCustomElements); ++i)
        visit(kCustomElements[i], sets.custom[i]...);
}

/// The floats of one vertex in the weights or in a custom element, whose lowest bit counts.
uint8_t CountFloats(uint32_t element, uint32_t elements, uint32_t format)
{
    if (!(elements & element))
        return 0;
    // The number of weights follows from the format; the element bit merely tells whether there
    // are any.
    if (element == VERTEX_WEIGHT)
        return static_cast<uint8_t>(CVertexFormatHelper(format).GetOneWeightSize());
    // Which bit of the mask is set gives the count. With a mask of 0xF0, elements that contain
    // 0x40 give 6 - 4 + 1 = 3 floats.
    return static_cast<uint8_t>(std::countr_zero(elements & element) - std::countr_zero(element) + 1);
}

/// Copies the elements that both sets have, as far as both hold those vertices. Of weights and custom elements, each
/// vertex gets as many floats as both have.
void CopyVertices(VertexSet& to, size_t toStart, const VertexSet& from, size_t fromStart, size_t count)
{
    ForEachPlainArray(
        [&](uint32_t, auto& target, const auto& source) {
            // An element that one side lacks has an empty array there, so the bounds end the loop
            // at once.
            for (size_t i = 0; i < count && toStart + i < target.size() && fromStart + i < source.size(); ++i)
                target[toStart + i] = source[fromStart + i];
        },
        to, from);
    ForEachFloatArray(
        [&](uint32_t, VertexSet::SFloats& target, const VertexSet::SFloats& source) {
            // With three floats in the target and one in the source, vertex 2 copies source value
            // 2 to target value 6, and values 7 and 8 stay as they were.
            const size_t floats = std::min(target.perVertex, source.perVertex);
            for (size_t i = 0; floats > 0 && i < count; ++i) {
                const size_t toIndex = (toStart + i) * target.perVertex;
                const size_t fromIndex = (fromStart + i) * source.perVertex;
                if (toIndex + floats > target.values.size() || fromIndex + floats > source.values.size())
                    break;
                for (size_t j = 0; j < floats; ++j)
                    target.values[toIndex + j] = source.values[fromIndex + j];
            }
        },
        to, from);
}

unsigned GetVertexSizeOfArrays(const VertexSet& set)
{
    // Empty arrays count for nothing, so this is the size of what is really held. A custom element
    // of two floats adds 8 bytes.
    size_t bytes = 0;
    ForEachPlainArray([&](uint32_t, const auto& array) { bytes += array.empty() ? 0 : sizeof array[0]; }, set);
    ForEachFloatArray(
        [&](uint32_t, const auto& floats) { bytes += floats.values.empty() ? 0 : floats.perVertex * sizeof(float); },
        set);
    return static_cast<unsigned>(bytes);
}

template <class T>
bool SetOne(std::vector<T>& array, uint32_t vertex, const T& value)
{
    // This also refuses an element that the data does not have, since its array is empty.
    if (!Verify(vertex < array.size()))
        return false;
    array[vertex] = value;
    return true;
}

bool SetOne(VertexSet::SFloats& array, uint32_t vertex, const float* values)
{
    // The test of perVertex has to come before the division, as it is zero for an element that is
    // absent. The caller's array must hold perVertex floats.
    if (!Verify(values && array.perVertex > 0 && vertex < array.values.size() / array.perVertex))
        return false;
    std::copy_n(values, array.perVertex, &array.values[size_t{vertex} * array.perVertex]);
    return true;
}

/// The packed bones with their first `count` replaced. One that the map lacks fails a check and stays.
uint32_t MapBones(uint32_t packed, int count, std::span<const int16_t> boneMap)
{
    // An empty map means that the bones keep their numbers.
    for (int i = 0; i < count && !boneMap.empty(); ++i) {
        const unsigned shift = i * kBitsPerBone;
        // With the map {5, 6, 7} and a count of 2, 0x0201 becomes 0x0706. The mask on the new
        // number keeps a negative entry from spilling into the neighbouring bones: -1 is stored as
        // 0xFF.
        if (const uint32_t bone = (packed >> shift) & kBoneMask; Verify(bone < boneMap.size()))
            packed = (packed & ~(kBoneMask << shift)) | (static_cast<uint32_t>(boneMap[bone]) & kBoneMask) << shift;
    }
    return packed;
}

Result Refuse(const char* reason)
{
    LogDebug("%s", reason);
    return RESULT_FAIL;
}

} // namespace

CVertexData::CVertexData(uint32_t count, uint32_t format, bool isStatic, bool keepAsFullData)
    : m_static(isStatic), m_keepAsFullData(keepAsFullData)
{
    // Both flags must be set by now, since the call decides by m_keepAsFullData whether arrays or
    // one block of bytes remain.
    CreateVertexDataSet(count, format);
}

CVertexData::CVertexData(const SVertexDataSetForInterface* source, uint32_t format, bool isStatic, bool keepAsFullData)
    : m_static(isStatic), m_keepAsFullData(keepAsFullData)
{
    // The source's elements are handed on, so that custom elements get as many floats as they have
    // there. A null source leaves the object empty.
    if (Verify(source))
        CreateVertexDataSet(source->totalVertex, format, source, source->elements);
}

CVertexData::CVertexData(uint32_t count, uint32_t elements, uint32_t format, const uint8_t* bytes, bool isStatic)
    : m_static(isStatic), m_keepAsFullData(true)
{
    // Without a source this makes a zeroed block of count times the size of one vertex in that
    // format. `bytes` must be at least that long, as the copy takes its length from the block.
    CreateVertexDataSet(count, format, nullptr, elements);
    if (bytes)
        std::copy_n(bytes, m_fullData.size(), m_fullData.begin());
}

CVertexData::CVertexData(const CVertexData& source)
{
    *this = source;
}

// The device buffer is not taken over. Each object keeps its own and has to unload it itself.
CVertexData& CVertexData::operator=(const CVertexData& source)
{
    m_format = source.m_format;
    m_static = source.m_static;
    m_keepAsFullData = source.m_keepAsFullData;
    m_set = source.m_set;
    m_fullData = source.m_fullData;
    m_center = source.m_center;
    m_box = source.m_box;
    return *this;
}

CVertexData::~CVertexData()
{
    // Nothing is released here; a buffer that is still held is merely reported.
    if (!m_buffer.IsNull() && !m_alreadyDeviceDestroyed)
        LogDebug("CVertexData::~CVertexData - you must call UnloadDataOnDevice");
}

// From the arrays and not from the format: three plain sets of coordinates are held as two and a tangent.
unsigned CVertexData::GetOneVertexSize() const
{
    if (m_fullData.empty())
        return GetVertexSizeOfArrays(m_set);
    // The block is made for at least one vertex, so where it is not empty the count is not zero.
    return static_cast<unsigned>(m_fullData.size() / GetTotalVertex());
}

// One vertex

bool CVertexData::SetOnePosition(uint32_t vertex, const CVector3& position)
{
    return SetOne(m_set.positions, vertex, position);
}

bool CVertexData::SetOneNormal(uint32_t vertex, const CVector3& normal)
{
    return SetOne(m_set.normals, vertex, normal);
}

bool CVertexData::SetOneTangent(uint32_t vertex, const CVector4& tangent)
{
    return SetOne(m_set.tangents, vertex, tangent);
}

bool CVertexData::SetOneTexCoord0(uint32_t vertex, const TexCoord& coordinates)
{
    return SetOne(m_set.texCoords, vertex, coordinates);
}

bool CVertexData::SetOneTexCoord1(uint32_t vertex, const TexCoord& coordinates)
{
    return SetOne(m_set.lightmapTexCoords, vertex, coordinates);
}

bool CVertexData::SetOneTexCoord2(uint32_t vertex, const TexCoord& coordinates)
{
    return SetOne(m_set.thirdTexCoords, vertex, coordinates);
}

bool CVertexData::SetOneBoneIndex(uint32_t vertex, uint32_t packedBones)
{
    return SetOne(m_set.boneIndices, vertex, packedBones);
}

bool CVertexData::SetOneColor(uint32_t vertex, uint32_t color)
{
    return SetOne(m_set.colors, vertex, color);
}

bool CVertexData::SetOneWeight(uint32_t vertex, const float* weights)
{
    // `weights` must hold GetOneWeightSize() floats, the last weight of a vertex not being among
    // them.
    return SetOne(m_set.weights, vertex, weights);
}

bool CVertexData::SetOneCustom1(uint32_t vertex, const float* values)
{
    return SetOne(m_set.custom[0], vertex, values);
}

bool CVertexData::SetOneCustom2(uint32_t vertex, const float* values)
{
    return SetOne(m_set.custom[1], vertex, values);
}

bool CVertexData::SetOneCustom3(uint32_t vertex, const float* values)
{
    return SetOne(m_set.custom[2], vertex, values);
}

bool CVertexData::CopyVertexData(uint32_t to, uint32_t from)
{
    if (!Verify(to < GetTotalVertex() && from < GetTotalVertex()))
        return false;
    CopyVertices(m_set, to, m_set, from, 1);
    return true;
}

// The set of arrays

void CVertexData::CreateVertexDataSet(uint32_t count, uint32_t format, const SVertexDataSetForInterface* source,
                                      uint32_t elements)
{
    // The old arrays are moved aside and live until the end of the call, because ResizeBuffer
    // passes the object's own set as the source. Without the redirection below, the copy would
    // read from the set that was just emptied.
    const VertexSet previous = std::exchange(m_set, {});
    if (source == &m_set)
        source = &previous;
    m_fullData = {};
    // With a count of zero the old contents are gone already, but the format stays.
    if (!Verify(count > 0))
        return;

    m_format = format;
    m_set.totalVertex = count;
    SetVertexDataSetForInterface(elements);
    // The shorter side ends the copy: going from 10 vertices to 6 keeps the first 6, going from 4
    // to 6 fills the first 4.
    if (source)
        CopyVertices(m_set, 0, *source, 0, source->totalVertex);
    if (!m_keepAsFullData)
        return;

    // The arrays were filled just above, even for full data, because they are what the block is
    // put together from.
    if (source)
        InterleaveArrays();
    else
        m_fullData.resize(size_t{count} * CVertexFormatHelper(format).GetOneDataSize());
    // New vectors are assigned because clear() would keep the memory. The element mask and the
    // floats per vertex stay, and still describe the block.
    ForEachPlainArray([]<class Array>(uint32_t, Array& array) { array = Array(); }, m_set);
    ForEachFloatArray([](uint32_t, auto& floats) { floats.values = std::vector<float>(); }, m_set);
}

void CVertexData::InterleaveArrays()
{
    m_fullData.resize(GetFullDataSize());
    CVertexFormatHelper(m_format).SetDataToStream(&m_set, m_fullData.data(), 0, 0);
}

void CVertexData::SetVertexDataSetForInterface(uint32_t elements)
{
    // Zero stands for the default elements of the present format, so m_format has to be set before
    // this is called.
    m_set.elements =
        elements != 0 ? elements : CVertexFormatHelper::ConvertToDefaultVertexDataSetForInterface(m_format);
    // While there is a block of full data, the arrays stay empty. CreateVertexDataSet drops the
    // block first and so gets arrays of full length.
    const size_t count = m_fullData.empty() ? GetTotalVertex() : 0;
    ForEachPlainArray([&](uint32_t element, auto& array) { array.resize(m_set.elements & element ? count : 0); },
                      m_set);
    ForEachFloatArray(
        [&](uint32_t element, VertexSet::SFloats& floats) {
            // The count has to be known before the values are sized: 100 vertices with 3 floats
            // take 300 values, and an absent element takes none.
            floats.perVertex = CountFloats(element, m_set.elements, m_format);
            floats.values.resize(count * floats.perVertex);
        },
        m_set);
}

void CVertexData::ResizeBuffer(uint32_t count, uint32_t format)
{
    // A block can be cut or lengthened in place only while its format stays the same. Everything
    // else goes through new arrays; a format of zero means the present one.
    if (m_fullData.empty() || count == 0 || (format != 0 && format != m_format)) {
        CreateVertexDataSet(count, format != 0 ? format : m_format, &m_set);
        return;
    }
    // The size of a vertex is the block's length divided by the old total, so the total may change
    // only afterwards. 3200 bytes for 100 vertices make 32 each, and 50 vertices then take 1600.
    m_fullData.resize(size_t{count} * GetOneVertexSize());
    m_set.totalVertex = count;
}

void CVertexData::ChangeVertexDataSet(const SVertexDataSetForInterface* source)
{
    if (Verify(source))
        CreateVertexDataSet(source->totalVertex, m_format, source);
}

void CVertexData::DeleteVertexDataSet()
{
    // The static and full data flags survive, so the object can be filled again in the same mode.
    m_set = {};
    m_fullData = std::vector<uint8_t>();
    m_format = 0;
}

bool CVertexData::IsUsingOneBone() const
{
    // Whole packed values are compared, so a difference in any of the four bytes counts as another
    // bone. Vertices with weights are ruled out, since these blend several bones.
    const auto& bones = m_set.boneIndices;
    return !bones.empty() && GetOneWeightSize() == 0 &&
           std::ranges::all_of(bones, [&](uint32_t packed) { return packed == bones.front(); });
}

void CVertexData::RemoveBoneIndexType()
{
    const uint32_t layout = ConvertDxFVFToMyFVFCode(m_format);
    // The bytes of full data are laid out by the format, so changing the format alone would make
    // them unreadable.
    if (!(layout & LAYOUT_ONE_BONE) || m_keepAsFullData)
        return;
    m_format = ConvertMyFVFToDxFVFCode(layout & ~LAYOUT_ONE_BONE);
    // The default elements of the new format decide which arrays remain. Those that do keep their
    // contents, as they are resized to the length they have.
    SetVertexDataSetForInterface(0);
}

// Combining

bool CVertexData::CanTakeVerticesFrom(const CVertexData& source, uint32_t start, const char* caller) const
{
    if (m_keepAsFullData || source.m_keepAsFullData) {
        LogDebug("CVertexData::%s - can not copy vertex data because of keepAsFullData or pSource->keepAsFullData.",
                 caller);
        return false;
    }
    // Added in 64 bits, since a start near the top of the 32-bit range would wrap around to a
    // small sum and pass.
    if (uint64_t{start} + source.GetTotalVertex() > GetTotalVertex()) {
        LogDebug("CVertexData::%s - can not copy vertex data.", caller);
        return false;
    }
    return true;
}

Result CVertexData::CopyVertexDataFrom(const CVertexData& source, uint32_t start)
{
    if (!CanTakeVerticesFrom(source, start, "CopyVertexDataFrom"))
        return RESULT_FAIL;
    CopyVertices(m_set, start, source.m_set, 0, source.GetTotalVertex());
    return RESULT_OK;
}

Result CVertexData::MergeVertexDataFrom(const CVertexData& source, uint32_t start, std::span<const int16_t> boneMap,
                                        const CVector4& uvRect)
{
    if (!CanTakeVerticesFrom(source, start, "MergeVertexDataFrom"))
        return RESULT_FAIL;
    // This has to come first: the steps below rework coordinates, bones and weights where they now
    // lie in this object.
    CopyVertices(m_set, start, source.m_set, 0, source.GetTotalVertex());

    const float width = uvRect.z - uvRect.x;
    const float height = uvRect.w - uvRect.y;
    for (size_t i = 0; !m_set.texCoords.empty() && i < source.m_set.texCoords.size(); ++i) {
        TexCoord& uv = m_set.texCoords[start + i];
        // A rectangle whose height is not positive stands for a turned image. With (0.5, 1, 1,
        // 0.5), the coordinates (0.2, 0.4) are swapped to (0.4, 0.2) and end up at (0.7, 0.9).
        if (height <= 0.0f)
            std::swap(uv.x, uv.y);
        uv = {uvRect.x + width * uv.x, uvRect.y + height * uv.y};
    }
    MergeBones(source, start, boneMap);
    MergeWeights(source, start);
    return RESULT_OK;
}

void CVertexData::MergeBones(const CVertexData& source, uint32_t start, std::span<const int16_t> boneMap)
{
    if (m_set.boneIndices.empty())
        return;
    for (uint32_t& packed : std::span(m_set.boneIndices).subspan(start, source.GetTotalVertex())) {
        // A source without bones hangs as a whole on the first bone of the map: {7} gives 7 to
        // each of its vertices, and an empty map gives bone 0.
        packed = source.m_set.boneIndices.empty() ? MapBones(0, 1, boneMap)
                                                  : MapBones(packed, source.GetBonesPerVertex(), boneMap);
    }
}

// A vertex stores all its weights but the last, which has to be written out where there is room for more.
void CVertexData::MergeWeights(const CVertexData& source, uint32_t start)
{
    const size_t size = GetOneWeightSize();
    const size_t taken = source.GetOneWeightSize();
    // Where both have equally many weights, the copied ones are complete and nothing is done.
    for (size_t i = 0; taken < size && i < source.GetTotalVertex(); ++i) {
        float* weights = &m_set.weights.values[(start + i) * size];
        std::fill(weights + taken, weights + size, 0.0f);
        // One stored weight of 0.6 in a target with three becomes 0.6, 0.4, 0. A source without
        // weights gives 1, 0, 0. The lower limit catches sums that rounding has carried past 1.
        weights[taken] = std::max(0.0f, 1.0f - std::accumulate(weights, weights + taken, 0.0f));
    }
}

std::unique_ptr<CVertexData> CVertexData::NewVertexData(VertexMap& usingVertexMap,
                                                        std::span<const int16_t> boneMap) const
{
    if (usingVertexMap.empty()) {
        LogDebug("CVertexData::NewVertexData - usingVertexMap is empty.");
        return nullptr;
    }
    // The map is sorted by the old vertex number, so checking its last key covers the others.
    if (!Verify(usingVertexMap.rbegin()->first < GetTotalVertex()))
        return nullptr;

    auto kept = std::make_unique<CVertexData>();
    // The same elements are asked for, so that custom elements keep their number of floats.
    kept->CreateVertexDataSet(static_cast<uint32_t>(usingVertexMap.size()), m_format, nullptr, m_set.elements);
    uint32_t next = 0;
    for (auto& [vertex, newVertex] : usingVertexMap) {
        // The result is written back into the map for the caller: the old vertices 2, 5 and 9
        // become 0, 1 and 2.
        newVertex = next++;
        CopyVertices(kept->m_set, newVertex, m_set, vertex, 1);
    }
    for (uint32_t& packed : kept->m_set.boneIndices)
        packed = MapBones(packed, GetBonesPerVertex(), boneMap);
    return kept;
}

Result CVertexData::Morphing(float ratio, const CVertexData* target, CVertexData* result) const
{
    if (!target || !result)
        return Refuse("pDest or pResult is a NULL.");
    if (target->GetTotalVertex() != GetTotalVertex() || result->GetTotalVertex() != GetTotalVertex())
        return Refuse("total of vertex is different.");
    if (target->m_format != m_format || result->m_format != m_format)
        return Refuse("vertex data type is different.");
    // This also turns away full data, whose position array is empty.
    if (!Verify(!GetPosition().empty() && !target->GetPosition().empty() && !result->GetPosition().empty()))
        return RESULT_FAIL;

    // Nothing but positions is blended; the normals and other elements of the result stay as they
    // are.
    for (size_t i = 0; i < GetTotalVertex(); ++i)
        result->m_set.positions[i] = m_set.positions[i].Lerp(target->m_set.positions[i], ratio);
    return RESULT_OK;
}

Result CVertexData::ResetMorphingData(const CVertexData* base)
{
    if (!base)
        return Refuse("pBase is a NULL.");
    if (base->GetTotalVertex() != GetTotalVertex())
        return Refuse("total of vertex is different.");
    if (!Verify(!GetPosition().empty() && !base->GetPosition().empty()))
        return RESULT_FAIL;
    // Takes back what Morphing did to the positions. Equal counts, checked above, keep this array
    // as long as the others; formats need not match, since no other element is touched.
    m_set.positions = base->m_set.positions;
    return RESULT_OK;
}

void CVertexData::CalcSomePosition()
{
    if (m_keepAsFullData) {
        LogDebug("CVertexData::CalcSomePosition - keepAsFullData, so can not calc some position.");
        return;
    }

    CVector3Statistics positions;
    for (const CVector3& position : m_set.positions)
        positions.Insert(position);
    m_center = positions.GetAverageVector();
    m_box = CBox(positions.GetMinVector(), positions.GetMaxVector());

    CGroupStatistics bones;
    // Only the lowest byte counts, which is the first bone of each vertex.
    for (const uint32_t packed : m_set.boneIndices)
        bones.Insert(packed & kBoneMask);
    m_mainBone = m_set.boneIndices.empty() ? kNoBone : static_cast<int16_t>(bones.GetMajorityValue());
}

// Streams

Result CVertexData::LoadData(int version, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    // The two forms differ by one leading string; after it the same reader serves both.
    const Result result =
        HasBareGeometry(version) ? LoadData_DEF_FORMAT_OF_3D_RESOURCE(*set) : LoadData_FORMAT_OF_2009_08_28(*set);
    // The centre, the box and the main bone are not part of the stream and have to be worked out
    // from what was read.
    if (IsSucceeded(result))
        CalcSomePosition();
    return result;
}

Result CVertexData::LoadData_FORMAT_OF_2009_08_28(CParamSet& set)
{
    // Read to get past it; the value is not used. SaveData_FORMAT_OF_2009_08_28 writes the string
    // that belongs here.
    set.Read<STRING>();
    return LoadData_DEF_FORMAT_OF_3D_RESOURCE(set);
}

Result CVertexData::LoadData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set)
{
    const uint32_t format = ConvertMyFVFToDxFVFCode(static_cast<uint32_t>(set.Read<int32_t>()));
    const auto count = set.Read<uint32_t>();
    const CVertexFormatHelper helper(format);
    // No form of stream holds a value in less than a byte.
    const size_t values = std::max<size_t>(helper.GetOneDataSize() / sizeof(float), 1);
    // The count comes from the stream, so it is checked before arrays of that length are
    // allocated.
    if (!set.CheckCount(count, values) || !Verify(!m_keepAsFullData))
        return RESULT_FAIL;

    // Read into a separate object, so that a failure halfway leaves this one with its old format
    // and vertices.
    CVertexData read(count, format);
    if (count > 0)
        helper.LoadData(&set, &read.m_set);
    if (set.IsWrongFormat())
        return RESULT_FAIL;
    m_format = format;
    m_set = std::move(read.m_set);
    return RESULT_OK;
}

Result CVertexData::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    // Full data has no arrays to write, and a count without its vertices could not be read back.
    if (!Verify(!m_keepAsFullData))
        return RESULT_FAIL;
    // The choice has to follow the same test as in LoadData, or the leading string would be
    // missing or be taken for the format.
    return HasBareGeometry(version) ? SaveData_DEF_FORMAT_OF_3D_RESOURCE(*set) : SaveData_FORMAT_OF_2009_08_28(*set);
}

Result CVertexData::SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const
{
    set << "1";
    return SaveData_DEF_FORMAT_OF_3D_RESOURCE(set);
}

Result CVertexData::SaveData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const
{
    set.WriteTag("fvf");
    // The stream holds the layout code and not the format itself; loading converts it back.
    set << static_cast<int32_t>(ConvertDxFVFToMyFVFCode(m_format));
    set.WriteTag("");
    set.WriteTag("vertexdata");
    set << GetTotalVertex();
    set.WriteTag("");
    // Empty data ends after its count, and the reader likewise skips the vertices when the count
    // is zero.
    if (GetTotalVertex() > 0)
        CVertexFormatHelper(m_format).SaveData(&m_set, &set);
    set.WriteTag("end");
    return RESULT_OK;
}

} // namespace zarn
