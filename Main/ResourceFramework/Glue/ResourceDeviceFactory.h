#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"

#include <memory>

namespace zarn {

class CResourceManager;

/// Makes the devices through which resources reach the render device.
class CResourceDeviceFactory {
public:
    /// `parameters` holds the address of the render device. Null for a type that has no device.
    static std::unique_ptr<CResourceDevice> CreateResourceDevice(CResourceDevice::DEVICETYPE type,
                                                                 CParamSet* parameters);
    static void DeleteResourceDevice(std::unique_ptr<CResourceDevice>& device) { device.reset(); }

    /// Gives the manager one of each. It must be uninitialised before the render device goes.
    static void InstallResourceDevices(CResourceManager& manager, CGraphicAPI& renderDevice);
};

} // namespace zarn
