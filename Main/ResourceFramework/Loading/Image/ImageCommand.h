#pragma once

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Loading/Image/ImageDevice.h"

namespace zarn {

/// One exchange with the image device. `in` starts with its head written; the values follow it.
struct SImageCommand {
    explicit SImageCommand(CImageDevice::Command command) { in << int{CResourceDevice::DEVICE_IMAGE} << int{command}; }
    explicit SImageCommand(CImageDevice::ReleaseKind kind) { in << int{CResourceDevice::DEVICE_IMAGE} << int{kind}; }

    Result Run(CResourceDevice& device) { return device.LoadDataOnDevice(&in, &out); }
    Result Release(CResourceDevice& device) { return device.ReleaseData(&in); }

    CBinarySet in;
    CBinarySet out;
};

} // namespace zarn
