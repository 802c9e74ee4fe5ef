#pragma once

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Geometry/ModelDevice.h"

// The side of the model device's commands that vertex data and face data share.

namespace zarn {

/// A stream that names the model device and the command.
CBinarySet StartModelCommand(CModelDevice::Command command);

/// Sends a command that makes or updates a buffer. `buffer` receives the id that the device answers.
Result RequestBuffer(CResourceDevice& device, CBinarySet& command, CGeneralID<1>& buffer);
/// Leaves `buffer` null.
void ReleaseBuffer(CResourceDevice& device, CModelDevice::Command kind, CGeneralID<1>& buffer);
bool IsBufferAlive(CResourceDevice& device, CModelDevice::Command check, const CGeneralID<1>& buffer);

} // namespace zarn
