/*
 * Makes the model, image and shader devices and gives them to a resource manager. The install step
 * passes the render device's address to the creation step through a parameter set, and the manager
 * then owns the device that comes back.
 */
#include "Main/ResourceFramework/Glue/ResourceDeviceFactory.h"

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Geometry/ModelDevice.h"
#include "Main/ResourceFramework/Loading/Image/ImageDevice.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Manager/ShaderDevice.h"

namespace zarn {

std::unique_ptr<CResourceDevice> CResourceDeviceFactory::CreateResourceDevice(CResourceDevice::DEVICETYPE type,
                                                                              CParamSet* parameters)
{
    switch (type) {
    case CResourceDevice::DEVICE_MODEL:
        return std::make_unique<CModelDevice>(parameters);
    case CResourceDevice::DEVICE_IMAGE:
        return std::make_unique<CImageDevice>(parameters);
    case CResourceDevice::DEVICE_SHADER:
        return std::make_unique<CShaderDevice>(parameters);
    default:
        Verify(false);
        return nullptr;
    }
}

void CResourceDeviceFactory::InstallResourceDevices(CResourceManager& manager, CGraphicAPI& renderDevice)
{
    for (const auto type :
         {CResourceDevice::DEVICE_MODEL, CResourceDevice::DEVICE_IMAGE, CResourceDevice::DEVICE_SHADER}) {
        // A new set for each device, since reading uses a set up. It is gone at the end of the
        // pass, so a device must not keep the pointer to it.
        CBinarySet parameters;
        parameters.WritePointer(&renderDevice);
        manager.SetResourceDevice(type, CreateResourceDevice(type, &parameters));
    }
}

} // namespace zarn
