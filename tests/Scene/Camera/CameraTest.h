#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/Render3D.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/Scene/SceneTest.h"

#include <functional>
#include <string>

namespace zarn {

/// Draws a filled box, and then calls back as a script's handler would.
class CWatchedRender final : public CRender3D {
public:
    explicit CWatchedRender(std::function<void()> drawn) : m_drawn(std::move(drawn)) {}

private:
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override
    {
        const Result result = CRender3D::RenderBody(manager, partlyVisible);
        m_drawn();
        return result;
    }

    std::function<void()> m_drawn;
};

/// A view that fills the window, and its camera: at (-10, 0, 0), looking at the origin, with a field of view of 90°.
/// So +y is to the left, +z is up, and one unit at the distance d is 32 / d pixels.
class CCameraTest : public CSceneTest {
protected:
    static constexpr CVector3 kEye{-10.0f, 0.0f, 0.0f};

    void SetUp() override
    {
        CSceneTest::SetUp();
        m_device.GetMainLightPropertyForModification()->ambient = colors::kWhite; // Faces keep their colours.
        m_world = m_scene.MakeWorld();
        m_view = m_scene.MakeGUIObject(GetWindowRect());
        m_camera = m_scene.Make<C3DCamera>(FOID_3D_CAMERA, m_world);
        m_camera->SetProjectionInfo(ProjectionInfo::FieldOfView, kPi / 2.0f);
        m_camera->SetCamVector(kEye, kZeroVector, kAxisZ);
    }

    /// One frame. Answers the names of the watched boxes, in the order in which they were drawn.
    std::string Draw(uint32_t background = colors::kBlack)
    {
        m_drawn.clear();
        BeginFrame2D(background);
        CTemplateMessageData<CWindowManagerBase*> manager(&Host());
        EXPECT_EQ(FromView(MSG_RENDER_VIEW, &manager), RESULT_OK);
        return m_drawn;
    }

    C3DObject* AddWatchedBox(char name, const CVector3& position, uint32_t color = colors::kWhite,
                             const std::function<void()>& drawn = {})
    {
        C3DObject* box = m_scene.AddBox(m_world, position);
        const auto render = MakeReference<CWatchedRender>([this, name, drawn] {
            m_drawn += name;
            if (drawn)
                drawn();
        });
        render->SetBoxColor(color);
        render->SetFilled(true);
        render->SetFlag(RENDER_NO_FADE_IN | RENDER_NO_LIGHTING);
        box->UnregisterFunctionObject(FOID_RENDER_OBJECT);
        box->RegisterFunctionObject(FOID_RENDER_OBJECT, render.Get());
        return box;
    }

    Result FromView(int message, CMessageData* data = nullptr)
    {
        return m_camera->MessageProc(m_view->GetID(), message, data);
    }

    Result Pointer(int message, const CPoint2& point, uintptr_t buttons = 0)
    {
        Host().SetCurrentPoint(nullptr, point);
        CWindowMessageData input(nullptr, buttons, CWindowMessageData::PackPoint(point));
        return FromView(message, &input);
    }

    CVector3 Eye() const { return m_camera->GetCamVector(CameraVector::Eye); }
    CVector3 Target() const { return m_camera->GetCamVector(CameraVector::Target); }

    C3DObject* m_world = nullptr;
    CGraphicObject* m_view = nullptr;
    C3DCamera* m_camera = nullptr;
    std::string m_drawn;
};

} // namespace zarn
