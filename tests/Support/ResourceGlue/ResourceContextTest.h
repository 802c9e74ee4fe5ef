#pragma once

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/ResourceFramework/Glue/ResourceDeviceFactory.h"
#include "Main/ResourceFramework/Glue/ResourceGlobalData.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {

/// The real render device, and the engine's own context with the three resource devices installed.
/// `Context` is CResourceGlobalData or a class derived from it. The log is `m_engine.log`, and files go into
/// `m_engine.folder`. Files are read on the main thread unless the constructor asks for threads.
template <class Context = CResourceGlobalData>
class CResourceContextTest : public CDeviceTest {
protected:
    explicit CResourceContextTest(int width = kDefaultSide, int height = kDefaultSide, int loadingThreads = 0)
        : CDeviceTest(width, height), m_engine(MakeConfiguration(loadingThreads).get())
    {}

    void SetUp() override
    {
        CDeviceTest::SetUp();
        Resources().SetFolder(FOLDER_EXTERNAL, m_engine.folder.Path("cache"));
        m_engine.GetContext()->SetHostInterface(&GetHost());
        CResourceDeviceFactory::InstallResourceDevices(Resources(), m_device);
        m_engine.log.Clear();
    }

    void TearDown() override
    {
        m_engine.DestroyContext();
        CDeviceTest::TearDown();
    }

    CResourceManager& Resources() const { return m_engine.Resources(); }

    [[nodiscard]] bool RunUntilOnDevice(CGeneralID<2> id) { return m_engine.RunUntilOnDevice(id); }

    /// The device goes and comes back, and the manager hears of it.
    void LoseDevice()
    {
        CDeviceTest::LoseDevice();
        Resources().CheckForDeviceLost();
    }

    CLoadingContext<Context> m_engine;

private:
    static std::unique_ptr<CDataStorage> MakeConfiguration(int loadingThreads)
    {
        auto configuration = std::make_unique<CDataStorage>();
        *configuration->GetData("loadingThread", false) << loadingThreads;
        return configuration;
    }
};

} // namespace zarn
