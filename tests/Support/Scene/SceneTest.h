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

    /// The device always lights a filled box. Under this light each face has exactly the box's colour.
    void UseFlatLight()
    {
        CLightProperty* light = m_device.GetMainLightPropertyForModification();
        light->ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        light->diffuse = {};
    }

    CSceneContext m_scene;
};

} // namespace zarn
