/*
 * Keeps a mesh's triangles as 32-bit indices in memory and turns them into file data or an index
 * buffer whose width is set by m_indexType. Faces arrive through the constructors,
 * SetDataDirectly, ReadFaces or ModifyIndex; LoadDataOnDevice sends them and keeps the answered id
 * in m_buffer, which Render draws. Optimize has to run before the upload to have an effect,
 * because LoadDataOnDevice picks the strips only if they exist. Replacing the faces drops the
 * strips, which would otherwise describe the old ones.
 */
#include "Main/ResourceFramework/Assets/Geometry/FaceData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Math/Statistics.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/ResourceFramework/Assets/Geometry/BufferCommands.h"
#include "Main/ResourceFramework/Assets/Geometry/FormatVersion.h"
#include "Main/ResourceFramework/Assets/Geometry/TriangleStrips.h"

#include <algorithm>

namespace zarn {
namespace {

constexpr const char* kNarrowOnlyVersion = "1";
constexpr const char* kCurrentVersion = "CFaceData-2";

// Shared by both CopyFaceDataTo overloads. Nothing is written when the index array is too short.
// With 16-bit targets the sum is cut to 16 bits, so index + offset has to stay within 65535; index
// 3 with offset 100 becomes 103.
template <class Index>
bool CopyFaces(const CFaceData& faces, std::span<Index> indices, std::span<CVector3> normals, uint32_t offset)
{
    if (!Verify(indices.size() >= faces.GetIndices().size()))
        return false;
    std::ranges::transform(faces.GetIndices(), indices.begin(),
                           [offset](uint32_t index) { return static_cast<Index>(index + offset); });
    // Takes the smallest of the stored normals, the room in the target and the face count, so a
    // short normal array is filled as far as it goes and is no error.
    const size_t normalCount = std::min({faces.GetFaceNormals().size(), normals.size(), size_t{faces.GetTotalFace()}});
    std::copy_n(faces.GetFaceNormals().begin(), normalCount, normals.begin());
    return true;
}

} // namespace

CFaceData::CFaceData(uint32_t totalVertex, std::span<const uint16_t> indices, std::span<const CVector3> normals,
                     bool isStatic)
    : CFaceData(totalVertex, std::vector<uint32_t>(indices.begin(), indices.end()), normals, isStatic)
{
    // The constructor delegated to has just set the 32-bit type, so the narrow type can be set
    // only here, afterwards.
    m_indexType = VERTEXINDEX_TYPE_16;
}

CFaceData::CFaceData(uint32_t totalVertex, std::span<const uint32_t> indices, std::span<const CVector3> normals,
                     bool isStatic)
{
    Verify(!indices.empty());
    SetDataDirectly(totalVertex, std::vector(indices.begin(), indices.end()), {normals.begin(), normals.end()},
                    isStatic);
}

// The buffer id is left out because each object releases its own; two holders of one id would
// release it twice. The copy needs its own LoadDataOnDevice before it can be drawn.
CFaceData::CFaceData(const CFaceData& source)
    : m_indexType(source.m_indexType),
      m_static(source.m_static),
      m_totalVertex(source.m_totalVertex),
      m_indices(source.m_indices),
      m_normals(source.m_normals),
      m_averageNormal(source.m_averageNormal)
{
    Verify(!m_indices.empty());
}

CFaceData::~CFaceData()
{
    Verify(m_buffer.IsNull());
}

void CFaceData::SetDataDirectly(uint32_t totalVertex, const std::vector<uint16_t>& indices,
                                std::vector<CVector3> normals, bool isStatic)
{
    SetDataDirectly(totalVertex, std::vector<uint32_t>(indices.begin(), indices.end()), std::move(normals), isStatic);
    // Has to follow the call, which sets the type to 32 bits.
    m_indexType = VERTEXINDEX_TYPE_16;
}

void CFaceData::SetDataDirectly(uint32_t totalVertex, std::vector<uint32_t> indices, std::vector<CVector3> normals,
                                bool isStatic)
{
    // Expects an object without faces; ReadFaces calls ReleaseData first for this reason.
    Verify(m_indices.empty() && m_normals.empty());
    m_indexType = VERTEXINDEX_TYPE_32;
    m_static = isStatic;
    m_totalVertex = totalVertex;
    m_indices = std::move(indices);
    // Cuts off an incomplete last triangle: 7 indices make 2 faces, so 6 indices stay. Later code
    // can then read three corners for each face without checking.
    m_indices.resize(size_t{GetTotalFace()} * kCorners);
    m_normals = std::move(normals);
    DropOptimizedIndices();
    CalcAvgFaceNormal();
}

void CFaceData::ReleaseData()
{
    // Assigning a new vector gives up the old storage, whereas clear() would keep the capacity.
    // m_totalVertex, the average normal and the device buffer are untouched.
    m_indices = std::vector<uint32_t>();
    m_normals = std::vector<CVector3>();
    DropOptimizedIndices();
}

void CFaceData::DropOptimizedIndices()
{
    m_optimizedIndices = std::vector<uint16_t>();
    m_groups.clear();
}

void CFaceData::SetTotalVertex(uint32_t count)
{
    m_totalVertex = count;
    // Only ever widens: a count of 65535 keeps 16 bits, 65536 moves to 32, and a smaller count
    // later does not bring 16 back. The strips are 16-bit and have to go; the device gets the wide
    // indices with the next upload.
    if (!UseVertexIndex32(count) || m_indexType != VERTEXINDEX_TYPE_16)
        return;
    LogDebug("CFaceData::SetTotalVertex - change vertext type. 16->32");
    m_indexType = VERTEXINDEX_TYPE_32;
    DropOptimizedIndices();
}

uint64_t CFaceData::GetNeededVertexCount() const
{
    // Widened before adding 1, so that the index 0xFFFFFFFF does not wrap to 0. A highest index of
    // 5 needs 6 vertices.
    return m_indices.empty() ? 0 : uint64_t{std::ranges::max(m_indices)} + 1;
}

bool CFaceData::GetFaceVertexIndices(uint32_t face, uint32_t& a, uint32_t& b, uint32_t& c) const
{
    if (face >= GetTotalFace())
        return false;
    const uint32_t* corners = &m_indices[size_t{face} * kCorners];
    a = corners[0];
    b = corners[1];
    c = corners[2];
    return true;
}

bool CFaceData::SetFaceVertexIndex(uint32_t face, int corner, uint32_t vertex)
{
    if (face >= GetTotalFace())
        return false;
    if (!Verify(corner >= 0 && corner < int{kCorners})) {
        LogDebug("CFaceData::SetFaceVertexIndex - index must be in [0,2].");
        return false;
    }
    // A narrow mesh is uploaded and saved by casting to 16 bits, so a larger number would silently
    // come out as another vertex.
    if (!Verify(m_indexType == VERTEXINDEX_TYPE_32 || vertex <= UINT16_MAX))
        return false;
    m_indices[size_t{face} * kCorners + corner] = vertex;
    return true;
}

void CFaceData::CalcAvgFaceNormal()
{
    constexpr float kNearlyZero = 0.001f;
    // Without normals the earlier average stays.
    if (m_normals.empty())
        return;
    CVector3Statistics normals;
    for (const CVector3& normal : m_normals)
        normals.Insert(normal);
    const CVector3 average = normals.GetAverageVector();
    const CVector3 size = ComponentAbs(average);
    // Normals that cancel out, such as those of two opposite faces, leave an average too short to
    // give a direction. The Z axis then stands in, which also avoids normalizing a vector near
    // zero.
    m_averageNormal = std::max({size.x, size.y, size.z}) <= kNearlyZero ? kAxisZ : average.Normalized();
}

bool CFaceData::CopyFaceDataTo(std::span<uint32_t> indices, std::span<CVector3> normals, uint32_t offset) const
{
    // Both arrays have to be present, even when the mesh has no normals.
    if (indices.data() && normals.data())
        return CopyFaces(*this, indices, normals, offset);
    LogDebug("CFaceData::CopyFaceDataTo - (pDestIndex && pDestNormal) is false.");
    return false;
}

bool CFaceData::CopyFaceDataTo(std::span<uint16_t> indices, std::span<CVector3> normals, uint32_t offset) const
{
    // Wide indices are refused here, since they may not fit the target.
    if (indices.data() && normals.data() && m_indexType == VERTEXINDEX_TYPE_16)
        return CopyFaces(*this, indices, normals, offset);
    LogDebug("CFaceData::CopyFaceDataTo - (pDestIndex && pDestNormal && indexType == VERTEXINDEX_TYPE_16) is false.");
    return false;
}

std::unique_ptr<CFaceData> CFaceData::NewFaceData(std::span<const uint32_t> faceList,
                                                  const std::map<uint32_t, uint32_t>& usingVertexMap) const
{
    if (faceList.empty() || usingVertexMap.empty()) {
        LogDebug("CFaceData::NewFaceData - faceList or usingVertexMap is empty.");
        return nullptr;
    }

    auto kept = std::make_unique<CFaceData>();
    kept->m_totalVertex = static_cast<uint32_t>(usingVertexMap.size());
    // The width follows the number of kept vertices, not this object's width, so a small part cut
    // from a wide mesh becomes narrow and can be optimized.
    kept->m_indexType = UseVertexIndex32(usingVertexMap.size()) ? VERTEXINDEX_TYPE_32 : VERTEXINDEX_TYPE_16;
    for (const size_t face : faceList) {
        if (!Verify(face < GetTotalFace()))
            return nullptr;
        for (const uint32_t vertex : GetIndices().subspan(face * kCorners, kCorners)) {
            const auto renumbered = usingVertexMap.find(vertex);
            if (!Verify(renumbered != usingVertexMap.end()))
                return nullptr;
            kept->m_indices.push_back(renumbered->second);
        }
        // Keeps one normal for each face in step with the new face order. A face beyond the end of
        // the stored normals gets a zero vector; a source without normals gives a result without
        // them.
        if (!m_normals.empty())
            kept->m_normals.push_back(face < m_normals.size() ? m_normals[face] : kZeroVector);
    }
    kept->CalcAvgFaceNormal();
    return kept;
}

void CFaceData::Optimize(int gridSize)
{
    // The strips are stored as 16-bit indices, so wide meshes are left as they are, and so are
    // those of 65535 faces or more.
    if (m_indexType != VERTEXINDEX_TYPE_16 || GetTotalFace() >= UINT16_MAX) {
        LogDebug("CFaceData::Optimize - can not optimize face.");
        return;
    }
    if (!m_optimizedIndices.empty())
        return;

    STriangleStrips strips;
    // For these sizes the strip is made from the grid size alone, and m_indices is not looked at;
    // the caller vouches that the faces form such a grid.
    if (gridSize == 8 || gridSize == 16 || gridSize == 32 || gridSize == 64) {
        strips = MakeGridStrip(gridSize);
    } else {
        CStopwatch stopwatch;
        stopwatch.Start();
        strips = MakeTriangleStrips(m_indices);
        stopwatch.Stop(LOG_DEBUG_OUTPUT, "CFaceData::Optimize");
        LogDebug("CFaceData::Optimize - end. totalstrip = %d, %d", static_cast<int>(strips.strip.size()),
                 static_cast<int>(strips.list.size()));
    }
    // The lengths are taken before the strip is moved away. A strip of 10 and a list of 6 give the
    // groups 10 and -6 over 16 indices, with the list stored right behind the strip.
    m_groups = {static_cast<int>(strips.strip.size()), -static_cast<int>(strips.list.size())};
    m_optimizedIndices = std::move(strips.strip);
    m_optimizedIndices.insert(m_optimizedIndices.end(), strips.list.begin(), strips.list.end());
}

// Streams

Result CFaceData::LoadData(int version, CParamSet* set)
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    if (HasBareGeometry(version))
        return LoadData_DEF_FORMAT_OF_3D_RESOURCE(*set);
    return version == FORMAT_OF_2009_08_14 ? LoadData_FORMAT_OF_2009_08_14(*set) : LoadData_FORMAT_OF_2009_08_28(*set);
}

Result CFaceData::LoadData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set)
{
    return ReadFaces(set, VERTEXINDEX_TYPE_16);
}

Result CFaceData::LoadData_FORMAT_OF_2009_08_14(CParamSet& set)
{
    const auto type = set.Read<uint16_t>();
    // The number is checked before the cast, so only 0 and 1 become a type.
    return Verify(type <= VERTEXINDEX_TYPE_32) ? ReadFaces(set, VertexIndexType{type}) : RESULT_FAIL;
}

Result CFaceData::LoadData_FORMAT_OF_2009_08_28(CParamSet& set)
{
    // The text "1" marks a layout without a width field, whose indices are 16-bit. After another
    // text the width field follows.
    return set.Read<STRING>() == kNarrowOnlyVersion ? LoadData_DEF_FORMAT_OF_3D_RESOURCE(set)
                                                    : LoadData_FORMAT_OF_2009_08_14(set);
}

Result CFaceData::ReadFaces(CParamSet& set, VertexIndexType type)
{
    const auto faceCount = set.Read<uint32_t>();
    const auto totalVertex = set.Read<uint32_t>();
    // Checked before the allocation, so that a corrupt count fails here instead of asking for a
    // huge vector.
    if (!set.CheckCount(faceCount, kCorners))
        return RESULT_FAIL;
    std::vector<uint32_t> indices(size_t{faceCount} * kCorners);
    for (uint32_t& index : indices) {
        index = type == VERTEXINDEX_TYPE_16 ? set.Read<uint16_t>() : set.Read<uint32_t>();
        // Turns away a file whose faces point past its own vertex count.
        if (!Verify(index < totalVertex))
            return RESULT_FAIL;
    }

    const auto normalCount = set.Read<uint32_t>();
    if (!set.CheckCount(normalCount, sizeof(CVector3) / sizeof(float)))
        return RESULT_FAIL;
    // A differing normal count does not stop the read; CopyFaces and NewFaceData cope with a
    // shorter list.
    Verify(normalCount == 0 || normalCount == faceCount);
    std::vector<CVector3> normals(normalCount);
    for (CVector3& normal : normals)
        set >> normal;
    if (set.IsWrongFormat())
        return RESULT_FAIL;

    // From here on nothing can fail, which is what keeps the old faces intact after a bad read.
    // The type is set last because SetDataDirectly sets it to 32 bits.
    ReleaseData();
    SetDataDirectly(totalVertex, std::move(indices), std::move(normals), m_static);
    m_indexType = type;
    return RESULT_OK;
}

Result CFaceData::SaveData(int version, CParamSet* set) const
{
    if (!Verify(set))
        return RESULT_INVALID_CALL;
    if (HasBareGeometry(version))
        return SaveData_DEF_FORMAT_OF_3D_RESOURCE(*set);
    return version == FORMAT_OF_2009_08_14 ? SaveData_FORMAT_OF_2009_08_14(*set) : SaveData_FORMAT_OF_2009_08_28(*set);
}

Result CFaceData::SaveData_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const
{
    // This layout has no width field, so the highest index may be 65535 at most, which means 65536
    // vertices. The test precedes the first write, so a refusal leaves the stream untouched.
    if (!Verify(GetNeededVertexCount() <= UINT16_MAX + 1))
        return RESULT_FAIL;
    set.WriteTag("facedata");
    WriteFaces(set, VERTEXINDEX_TYPE_16);
    return RESULT_OK;
}

Result CFaceData::SaveData_FORMAT_OF_2009_08_14(CParamSet& set) const
{
    set.WriteTag("facedata");
    set << uint16_t{m_indexType};
    WriteFaces(set, m_indexType);
    return RESULT_OK;
}

Result CFaceData::SaveData_FORMAT_OF_2009_08_28(CParamSet& set) const
{
    set << kCurrentVersion;
    return SaveData_FORMAT_OF_2009_08_14(set);
}

void CFaceData::WriteFaces(CParamSet& set, VertexIndexType type) const
{
    set << GetTotalFace() << m_totalVertex;
    set.WriteTag("");
    for (size_t i = 0; i < m_indices.size(); ++i) {
        if (type == VERTEXINDEX_TYPE_16)
            set << static_cast<uint16_t>(m_indices[i]);
        else
            set << m_indices[i];
        // Ends the line after the third corner, at i = 2, 5, 8 and so on.
        if (i % kCorners == kCorners - 1)
            set.WriteTag("");
    }
    set.WriteTag("end");

    set.WriteTag("facenormaldata");
    set << static_cast<uint32_t>(m_normals.size());
    set.WriteTag("");
    for (const CVector3& normal : m_normals) {
        set << normal;
        set.WriteTag("");
    }
    set.WriteTag("end");
}

// The device

Result CFaceData::LoadDataOnDevice(CResourceDevice* device)
{
    if (!Verify(device))
        return RESULT_FAIL;

    const bool grouped = !m_optimizedIndices.empty();
    std::vector<uint16_t> narrowed;
    // Three sources are possible: the strips when they exist, the wide indices as stored, or a
    // 16-bit copy of them. Strips exist only for the narrow type, so the wide case cannot replace
    // them.
    std::span<const std::byte> bytes = std::as_bytes(GetOptimizedIndices());
    if (m_indexType == VERTEXINDEX_TYPE_32) {
        bytes = std::as_bytes(GetIndices());
    } else if (!grouped) {
        narrowed.assign(m_indices.begin(), m_indices.end());
        bytes = std::as_bytes(std::span(narrowed));
    }

    CBinarySet command = StartModelCommand(grouped ? CModelDevice::kGroupedIndexBuffer : CModelDevice::kIndexBuffer);
    command << m_totalVertex << GetIndexSize() << static_cast<uint32_t>(bytes.size());
    // The command carries an address, so the narrowed copy is declared outside the branch to live
    // until RequestBuffer returns. Four plain narrow faces send 12 indices, or 24 bytes.
    command.WritePointer(bytes.data());
    if (grouped) {
        command << static_cast<int>(m_groups.size());
        command.WritePointer(m_groups.data());
    }
    // The present id goes along: null for a first upload, otherwise the buffer to update.
    command << m_static << m_buffer;
    return RequestBuffer(*device, command, m_buffer);
}

Result CFaceData::UnloadDataOnDevice(CResourceDevice* device)
{
    if (!Verify(device))
        return RESULT_FAIL;
    m_totalVertex = 0;
    ReleaseData();
    ReleaseBuffer(*device, CModelDevice::kIndexBuffer, m_buffer);
    return RESULT_OK;
}

Result CFaceData::CheckForDeviceLost(CResourceDevice* device)
{
    if (!Verify(device))
        return RESULT_FAIL;
    if (m_buffer.IsNull() || IsBufferAlive(*device, CModelDevice::kCheckIndexBuffer, m_buffer))
        return RESULT_OK;
    // Cleared first, so that the upload asks for a new buffer and does not name the lost one.
    m_buffer = {};
    return LoadDataOnDevice(device);
}

Result CFaceData::ModifyIndex(CResourceDevice* device, uint32_t faceCount, const void* indices,
                              std::span<const CVector3> normals)
{
    if (!Verify(indices || faceCount == 0))
        return RESULT_FAIL;
    const size_t count = size_t{faceCount} * kCorners;
    // The caller's pointer has no type of its own; it has to point to faceCount * 3 indices of the
    // width in m_indexType. Narrow ones are widened while they are copied.
    if (m_indexType == VERTEXINDEX_TYPE_16)
        m_indices.assign(static_cast<const uint16_t*>(indices), static_cast<const uint16_t*>(indices) + count);
    else
        m_indices = std::vector(static_cast<const uint32_t*>(indices), static_cast<const uint32_t*>(indices) + count);
    m_normals = std::vector(normals.begin(), normals.end());
    DropOptimizedIndices();
    return LoadDataOnDevice(device);
}

Result CFaceData::Render(CResourceDevice* device, CGraphicAPI* api)
{
    if (!Verify(api) || m_buffer.IsNull())
        return RESULT_FAIL;

    const Result result = api->Draw(m_buffer);
    // A failed draw with a valid buffer has some other cause, so its result is returned as it is.
    // Only an invalid buffer is uploaded again and drawn once more.
    if (IsSucceeded(result) || IsSucceeded(api->CheckIndexBufferValid(m_buffer))) [[likely]]
        return result;
    LogDebug("CFaceData::Render - index bufferID is invalid, so reset it.");
    m_buffer = {};
    return Verify(IsSucceeded(LoadDataOnDevice(device))) ? api->Draw(m_buffer) : RESULT_NOT_HANDLED;
}

} // namespace zarn
