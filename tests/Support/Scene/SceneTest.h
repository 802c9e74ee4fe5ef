#pragma once

#include "tests/Support/GraphicAPI/DeviceTest.h"
#include "tests/Support/Scene/SceneContext.h"

namespace zarn {

/// A scene context whose host has the real device. The log is `m_scene.log`.
/// `m_scene.GetContext()->StartResources(0)` adds a resource manager.
class CSceneTest : public CDeviceTest {
protected:
    using CDeviceTest::CDeviceTest;

    void SetUp() override
    {
        CDeviceTest::SetUp();
        Host().SetGraphicAPI(&m_device);
        m_scene.log.Clear();
    }

    void TearDown() override
    {
        m_scene.DestroyContext();
        CDeviceTest::TearDown();
    }

    CSceneHost& Host() const { return m_scene.Host(); }

    CSceneContext m_scene;
};

} // namespace zarn
