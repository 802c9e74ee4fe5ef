#pragma once

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Loading/Image/ImageDevice.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceGuards.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <string>
#include <vector>

namespace zarn {

/// The bytes of a 24-bit BMP file of those colours, top row first.
std::string MakeBMP(unsigned width, unsigned height, const std::vector<uint32_t>& colors);
/// The same, of one colour.
std::string MakeBMP(unsigned width, unsigned height, uint32_t color);
/// A cube map of 4x4 DXT1 faces, all red but the last, which is blue.
std::string MakeCubeDDS();

/// Gives the manager a resource device on that render device, as the window manager does.
template <class Device>
void InstallDevice(CResourceManager& manager, CGraphicAPI& renderDevice)
{
    CBinarySet parameters;
    parameters.WritePointer(&renderDevice);
    auto device = std::make_unique<Device>(&parameters);
    const CResourceDevice::DEVICETYPE type = device->GetDeviceType();
    EXPECT_EQ(manager.SetResourceDevice(type, std::move(device)), RESULT_OK);
}

/// The real render device, and a context whose resource manager has the image device and, at first, no threads.
/// The log is `m_engine.log`; files go into `m_engine.folder`, and the download cache is its "cache".
/// Tests that need no device use a CLoadingContext alone.
class CResourceTest : public CDeviceTest {
protected:
    using CDeviceTest::CDeviceTest;

    void SetUp() override;
    void TearDown() override;

    /// A new manager in the place of the old one. Override it to install more.
    virtual void Restart(int threads, int memoryLimit = CResourceManager::kNoMemoryLimit);

    CResourceManager& Resources() const { return m_engine.Resources(); }

    /// Runs frames, asking for the resource in each as a drawing does, until it is on the device.
    [[nodiscard]] bool RunUntilOnDevice(CGeneralID<2> id);
    /// The device goes and comes back, and the manager hears of it.
    void LoseDevice();

    CLoadingContext<> m_engine;
};

} // namespace zarn
