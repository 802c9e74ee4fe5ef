/*
 * Runs buffer commands that arrive as a stream of values in a parameter set. The number in front
 * picks the branch, and the rest has to be read in the order in which the caller wrote it. Loading
 * a buffer goes through the same steps for vertices and indices: forget an id that is no longer
 * valid, delete or modify the buffer that is left, create one where needed, and write the id to
 * the output set. The ids travel in the sets, so the caller has to keep them.
 */
#include "Main/ResourceFramework/Assets/Geometry/ModelDevice.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"

namespace zarn {
namespace {

Result RefuseCommand()
{
    LogDebug("Wrong Buffer Type.");
    return RESULT_FAIL;
}

Result AnswerBuffer(const CGeneralID<1>& buffer, CParamSet& out)
{
    // A null id here means that creation failed; nothing is written to the output then.
    if (!Verify(!buffer.IsNull()))
        return RESULT_FAIL;
    out << buffer;
    return RESULT_OK;
}

} // namespace

Result CModelDevice::LoadDataOnDevice(CParamSet* in, CParamSet* out)
{
    if (!AcceptCommand(in, out))
        return RESULT_FAIL;

    switch (const int command = in->Read<int>()) {
    case kVertexBuffer:
        return LoadVertexBuffer(*in, *out);
    case kIndexBuffer:
    case kGroupedIndexBuffer:
        return LoadIndexBuffer(*in, *out, command == kGroupedIndexBuffer);
    case kBoneLimit:
        *out << GetGraphicAPI()->GetMaxBoneMatrix();
        return RESULT_OK;
    case kCheckVertexBuffer:
        return GetGraphicAPI()->CheckVertexBufferValid(in->Read<CGeneralID<1>>());
    case kCheckIndexBuffer:
        return GetGraphicAPI()->CheckIndexBufferValid(in->Read<CGeneralID<1>>());
    default:
        return RefuseCommand();
    }
}

Result CModelDevice::LoadVertexBuffer(CParamSet& in, CParamSet& out) const
{
    const auto vertexSize = in.Read<uint32_t>();
    const auto byteSize = in.Read<uint32_t>();
    const auto* data = in.ReadPointer<const void>();
    uint32_t format = 0;
    in >> AsULong(format);
    const auto isStatic = in.Read<bool>();
    auto buffer = in.Read<CGeneralID<1>>();
    const auto byteOffset = in.Read<uint32_t>();
    // Checked after the last read and before the first call that touches a buffer, so a malformed
    // set changes nothing on the device.
    if (in.IsWrongFormat())
        return RESULT_FAIL;

    CGraphicAPI& api = *GetGraphicAPI();
    if (!buffer.IsNull() && IsFailed(api.CheckVertexBufferValid(buffer))) {
        LogDebug(
            "CModelDevice::LoadDataOnDevice - vertex bufferID is invalid, so reset it. maybe wrong if offset > 0.");
        buffer = {};
    }
    if (!buffer.IsNull()) {
        const Result result =
            isStatic ? api.DeleteVertexBuffer(buffer) : api.ModifyVertexBuffer(buffer, byteSize, data, byteOffset);
        if (IsFailed(result))
            return result;
    }
    // A static buffer with id 7 was deleted above and gets a successor, whose id is answered. A
    // dynamic one with id 7 was modified and 7 is answered again.
    if (isStatic || buffer.IsNull())
        buffer = api.CreateVertexBuffer(vertexSize, byteSize, data, format, isStatic);
    return AnswerBuffer(buffer, out);
}

Result CModelDevice::LoadIndexBuffer(CParamSet& in, CParamSet& out, bool grouped) const
{
    const auto vertexCount = in.Read<uint32_t>();
    const auto indexSize = in.Read<uint32_t>();
    const auto byteSize = in.Read<uint32_t>();
    const auto* data = in.ReadPointer<const void>();
    // These two values are in the set for the grouped command alone; reading them for the plain
    // one would shift whatever follows.
    const int groupCount = grouped ? in.Read<int>() : 0;
    const int* groupLengths = grouped ? in.ReadPointer<const int>() : nullptr;
    const auto isStatic = in.Read<bool>();
    auto buffer = in.Read<CGeneralID<1>>();
    // A negative count has to be stopped here, because the cast below would turn it into a huge
    // size. No groups at all may come with a null address.
    if (in.IsWrongFormat() || !Verify(groupCount == 0 || (groupCount > 0 && groupLengths)))
        return RESULT_FAIL;
    const std::span groups(groupLengths, static_cast<size_t>(groupCount));

    CGraphicAPI& api = *GetGraphicAPI();
    if (!buffer.IsNull() && IsFailed(api.CheckIndexBufferValid(buffer))) {
        LogDebug("CModelDevice::LoadDataOnDevice - index bufferID is invalid, so reset it.");
        buffer = {};
    }
    if (!buffer.IsNull()) {
        const Result result = isStatic ? api.DeleteIndexBuffer(buffer)
                                       : api.ModifyIndexBuffer(buffer, vertexCount, indexSize, byteSize, data, groups);
        if (IsFailed(result))
            return result;
    }
    if (isStatic || buffer.IsNull())
        buffer = api.CreateIndexBuffer(vertexCount, indexSize, byteSize, data, isStatic, groups);
    return AnswerBuffer(buffer, out);
}

Result CModelDevice::ReleaseData(CParamSet* in)
{
    // There is no output set for a release, so the input stands in for both.
    if (!AcceptCommand(in, in))
        return RESULT_FAIL;

    const int command = in->Read<int>();
    // A grouped index buffer is released as kIndexBuffer too; its own command number is refused
    // here.
    if (command != kVertexBuffer && command != kIndexBuffer)
        return RefuseCommand();
    auto buffer = in->Read<CGeneralID<1>>();
    CGraphicAPI& api = *GetGraphicAPI();
    return command == kVertexBuffer ? api.DeleteVertexBuffer(buffer) : api.DeleteIndexBuffer(buffer);
}

int CModelDevice::GetDeviceMemoryUsed() const
{
    return GetGraphicAPI() ? static_cast<int>(GetGraphicAPI()->GetUsedMemorySize(MEMORY_BUFFERS)) : 0;
}

} // namespace zarn
