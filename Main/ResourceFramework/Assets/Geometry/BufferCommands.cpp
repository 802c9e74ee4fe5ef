/*
 * Builds and sends the model device's buffer commands, each starting with the device and command
 * numbers from StartModelCommand.
 */
#include "Main/ResourceFramework/Assets/Geometry/BufferCommands.h"

namespace zarn {

CBinarySet StartModelCommand(CModelDevice::Command command)
{
    CBinarySet set;
    set << int{CResourceDevice::DEVICE_MODEL} << int{command};
    return set;
}

Result RequestBuffer(CResourceDevice& device, CBinarySet& command, CGeneralID<1>& buffer)
{
    CBinarySet answer;
    if (const Result result = device.LoadDataOnDevice(&command, &answer); IsFailed(result))
        return result;
    // The id is stored even when null, so after a null answer the caller holds no buffer and gets
    // RESULT_FAIL. A failed call leaves the old id.
    buffer = answer.Read<CGeneralID<1>>();
    return buffer.IsNull() ? RESULT_FAIL : RESULT_OK;
}

void ReleaseBuffer(CResourceDevice& device, CModelDevice::Command kind, CGeneralID<1>& buffer)
{
    if (buffer.IsNull())
        return;
    CBinarySet command = StartModelCommand(kind);
    command << buffer;
    device.ReleaseData(&command);
    // Cleared so that a second release returns early.
    buffer = {};
}

bool IsBufferAlive(CResourceDevice& device, CModelDevice::Command check, const CGeneralID<1>& buffer)
{
    CBinarySet command = StartModelCommand(check);
    command << buffer;
    CBinarySet answer;
    return IsSucceeded(device.LoadDataOnDevice(&command, &answer));
}

} // namespace zarn
