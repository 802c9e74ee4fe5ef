#pragma once

#include "Main/ResourceFramework/Assets/Geometry/ModelDevice.h"
#include "Main/ResourceFramework/Assets/InstallAssets.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <stdexcept>

namespace zarn {

/// A resource test that can load and draw models. The matrices are identities, so the window spans -1 to 1.
class CModelTest : public CResourceTest {
protected:
    /// Where MakeQuadModel lands.
    static inline const CRect4 kQuadRect{16, 16, 48, 48};

    /// Even an unlit material without a texture takes its colour times that of the light.
    void SetUp() override
    {
        CResourceTest::SetUp();
        m_device.GetMainLightPropertyForModification()->diffuse = colors::kWhite;
    }

    void Restart(int threads, int memoryLimit = CResourceManager::kNoMemoryLimit) override
    {
        CResourceTest::Restart(threads, memoryLimit);
        InstallDevice<CModelDevice>(Resources(), m_device);
        InstallAssets(Resources());
    }

    CResourceDevice* ModelDevice() const { return Resources().GetResourceDevice(CResourceDevice::DEVICE_MODEL); }

    /// Writes the file and takes it through the pipeline, onto the device.
    CModel& LoadFile(const std::string& name, const std::string& content)
    {
        return AwaitModel(Resources().GetModel(m_engine.folder.Write(name, content), REQUEST_LOAD_AT_ONCE)->GetID());
    }
    CModel& Load(const STestModel& model, const std::string& name = "model.hwm")
    {
        return LoadFile(name, WriteModel(model).Bytes());
    }
    CModel& AwaitModel(CGeneralID<2> id)
    {
        if (!RunUntilOnDevice(id))
            throw std::runtime_error("The model does not load.\n" + m_engine.log.Text());
        return *Resources().GetModel(id);
    }

    /// One frame that shows only the model.
    SResourceStatusData DrawOnce(CModel& model, const CHelperForModelRender& helper, uint32_t flags,
                                 uint32_t background = colors::kBlack)
    {
        const COnRenderingGuard rendering(&Resources());
        SResourceStatusData status;
        BeginFrame(background);
        EXPECT_EQ(model.Render(&m_device, &helper, &status, flags), RESULT_OK);
        return status;
    }

    /// Runs frames until one is drawn in full.
    SResourceStatusData Draw(CModel& model, const CHelperForModelRender& helper, uint32_t flags,
                             uint32_t background = colors::kBlack)
    {
        SResourceStatusData status;
        EXPECT_TRUE(m_engine.RunUntil([&] {
            status = DrawOnce(model, helper, flags, background);
            return status.ready && status.materialBits != 0;
        })) << m_engine.log.Text();
        return status;
    }

    /// With the default material of each group.
    SResourceStatusData Draw(CModel& model, uint32_t flags, uint32_t background = colors::kBlack)
    {
        std::vector<std::vector<int>> passes;
        for (int group = 0; group < model.GetTotalMaterialGroup(); ++group)
            passes.push_back({model.GetDefaultMaterial(group)});
        return Draw(model, CHelperForModelRender(passes), flags, background);
    }
};

} // namespace zarn
