// The vertex buffer of a vertex data.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Geometry/BufferCommands.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"

#include <algorithm>

namespace zarn {

// Gives the bytes for an upload without a copy where it can: the span points into the full data or
// into `scratch`, so it holds only while that storage stays unchanged. An empty span means that
// `start` is past the last vertex or that a vertex has no size.
std::span<const uint8_t> CVertexData::MergeVertexDataForLoadingOnDevice(std::vector<uint8_t>& scratch, uint32_t start,
                                                                        uint32_t count) const
{
    const size_t vertexSize = GetOneVertexSize();
    if (start >= GetTotalVertex() || vertexSize == 0)
        return {};
    // A `count` that is too large is cut, not refused: of 100 vertices with `start` 90, both 0 and
    // 20 give 10.
    const uint32_t remaining = GetTotalVertex() - start;
    count = count == 0 ? remaining : std::min(count, remaining);

    if (m_keepAsFullData)
        return GetFullData().subspan(start * vertexSize, count * vertexSize);
    scratch.resize(count * vertexSize);
    CVertexFormatHelper(m_format).SetDataToStream(&m_set, scratch.data(), count, start);
    return scratch;
}

Result CVertexData::LoadDataOnDevice(CResourceDevice* device, bool onlyIfMissing, uint32_t start, uint32_t count)
{
    if (onlyIfMissing && !m_buffer.IsNull())
        return RESULT_OK;
    if (!Verify(device))
        return RESULT_FAIL;
    // Declared out here because `bytes` may point into it, and the command takes only that
    // pointer; it has to live until RequestBuffer returns.
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> bytes = MergeVertexDataForLoadingOnDevice(scratch, start, count);
    if (!Verify(!bytes.empty()))
        return RESULT_FAIL;

    const uint32_t vertexSize = GetOneVertexSize();
    CBinarySet command = StartModelCommand(CModelDevice::kVertexBuffer);
    command << vertexSize << static_cast<uint32_t>(bytes.size());
    command.WritePointer(bytes.data()) << ULong(m_format) << m_static << m_buffer << vertexSize * start;
    return RequestBuffer(*device, command, m_buffer);
}

Result CVertexData::UnloadDataOnDevice(CResourceDevice* device, bool releaseData)
{
    if (!Verify(device))
        return RESULT_FAIL;
    if (releaseData && !m_buffer.IsNull())
        DeleteVertexDataSet();
    ReleaseBuffer(*device, CModelDevice::kVertexBuffer, m_buffer);
    return RESULT_OK;
}

Result CVertexData::CheckForDeviceLost(CResourceDevice* device)
{
    if (!Verify(device))
        return RESULT_FAIL;
    // A null buffer does not count as lost, so vertices without one are not uploaded here.
    if (m_buffer.IsNull() || IsBufferAlive(*device, CModelDevice::kCheckVertexBuffer, m_buffer))
        return RESULT_OK;
    // The dead handle goes first, since LoadDataOnDevice writes `m_buffer` into its command. The
    // upload then covers all vertices, even if the lost buffer held a part.
    m_buffer = {};
    return LoadDataOnDevice(device);
}

Result CVertexData::SetBufferType(CResourceDevice* device, bool isStatic, bool reload)
{
    // The new kind is stored even without `reload`, and then counts from the next upload on.
    if (std::exchange(m_static, isStatic) == isStatic || !reload)
        return RESULT_OK;
    // The vertices must stay, as the upload that follows reads them.
    Verify(IsSucceeded(UnloadDataOnDevice(device, false)));
    const Result result = LoadDataOnDevice(device);
    Verify(IsSucceeded(result));
    return result;
}

Result CVertexData::SetVertexData(CResourceDevice* device, unsigned stream, CGraphicAPI* api, bool declared,
                                  uint32_t format, unsigned byteOffset, unsigned spacing, uint32_t elements)
{
    if (!Verify(api) || m_buffer.IsNull())
        return RESULT_FAIL;
    // Reads `m_buffer` at each call, so the second attempt below uses the new handle.
    const auto bind = [&] {
        return api->SetVertexData(stream, m_buffer, declared, format, byteOffset, spacing,
                                  elements != 0 ? elements : m_set.elements);
    };

    const Result result = bind();
    // A failure with a valid buffer has another cause, which an upload would not cure, so it goes
    // back to the caller. Only an invalid buffer leads to one upload and one more attempt.
    if (IsSucceeded(result) || IsSucceeded(api->CheckVertexBufferValid(m_buffer))) [[likely]]
        return result;
    LogDebug("CVertexData::SetVertexData - vertex bufferID is invalid, so reset it.");
    m_buffer = {};
    return Verify(IsSucceeded(LoadDataOnDevice(device))) ? bind() : RESULT_NOT_HANDLED;
}

void CVertexData::SetMainBoneMatrix(const CGraphicAPI* api)
{
    // The bound keeps the index within the matrices that `api` has now. When a condition fails,
    // the matrix of an earlier call stays, or the identity if there was none.
    if (m_mainBone != kNoBone && m_useBoneIndexForSkinning && api && m_mainBone < api->GetTotalBoneMatrix())
        m_mainBoneMatrix = api->GetBoneMatrix(m_mainBone);
}

} // namespace zarn
