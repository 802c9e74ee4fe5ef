/*
 * Builds lights from property sections and checks what they load, how they fade and which of them
 * lights the view. The main light's values go to the device's light property, which the tests read
 * back through MainLight(). Lights are made outside a world, except in the search test, and take
 * part in a frame once they are attached.
 */
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Main/GraphicFramework/Scene/World/3DLight.h"
#include "Main/GraphicFramework/Scene/World/BaseController.h"
#include "tests/Scene/Camera/CameraTest.h"

#include <cmath>

namespace zarn {
namespace {

using namespace colors;

class Light : public CCameraTest {
protected:
    /// At the origin, aiming along +y, with a red ambient and a green diffuse colour.
    C3DLight* MakeLight(const STRING& version, int32_t type, const std::function<void(CParamSet&)>& writeRest)
    {
        CDataStorage properties;
        properties.WriteSection("CGraphicObject", "1") << FOID_BOUNDING_BOX << 0;
        CParamSet& section = properties.WriteSection("C3DLight", version) << CVector3(0, 5, 0);
        // Version 2 has one more number before the type. If it were not skipped, the colours after
        // it would be read one place off.
        if (version == "C3DLight-2")
            section << 77;
        writeRest(section << type << ULong(kRed) << ULong(kGreen) << ULong(kBlue));
        return m_scene.Make<C3DLight>(FOID_3D_LIGHT, nullptr, &properties);
    }

    C3DLight* MakeMainLight(uint32_t diffuse)
    {
        // Type 0 has no range or cone in its section, so the main light switch follows the colours
        // directly.
        C3DLight* light = MakeLight("C3DLight-5", 0, [](CParamSet& section) { section << true; });
        light->SetLightColor(LightColor::Diffuse, diffuse);
        return light;
    }

    /// Fades from 10 to 20, and from the cosine 0.9 to 0.7.
    C3DLight* MakeSpot(const STRING& version)
    {
        return MakeLight(version, 1, [](CParamSet& section) { section << 20.0f << 10.0f << 0.9f << 0.7f << true; });
    }

    const CLightProperty& MainLight() const { return *m_device.GetMainLightProperty(); }
};

TEST_F(Light, LoadsEachVersionOfItsSectionAndClonesThroughIt)
{
    const struct {
        const char* version;
        uint32_t diffuse;
        float end, outer;
        // The same full section is read under each version. Version 1 stops before the colours and
        // keeps white, version 3 takes the first cosine as the outer one, and just version 5 reads
        // the main light switch.
        bool main;
    } cases[] = {{"1", kWhite, 0, 1, false},
                 {"C3DLight-2", kGreen, 0, 1, false},
                 {"C3DLight-3", kGreen, 20, 0.9f, false},
                 {"C3DLight-4", kGreen, 20, 0.7f, false},
                 {"C3DLight-5", kGreen, 20, 0.7f, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.version);
        const auto* light = static_cast<C3DLight*>(MakeSpot(expected.version)->CloneBase());
        EXPECT_TRUE(IsNear(light->GetLightVector(LightVector::Target), {0, 5, 0}));
        EXPECT_EQ(light->GetLightColor(LightColor::Diffuse), expected.diffuse);
        EXPECT_EQ(light->GetAttenuationEnd(), expected.end);
        EXPECT_EQ(light->GetOuterCosine(), expected.outer);
        EXPECT_EQ(light->IsMainLight(), expected.main);
    }
}

TEST_F(Light, ASpotFadesWithDistanceAndAngle)
{
    const C3DLight* spot = MakeSpot("C3DLight-5");
    // At (9, 12, 0) the distance is 15, halfway from 10 to 20, and the cosine is 12 / 15 = 0.8,
    // halfway from 0.9 to 0.7, so the share is 0.5 * 0.5 = 0.25. The last point is near enough,
    // but its cosine of 0.6 lies outside the cone.
    const std::pair<CVector3, float> shares[] = {
        {{0, 5, 0}, 1}, {{0, 15, 0}, 0.5f}, {{9, 12, 0}, 0.25f}, {{0, 25, 0}, 0}, {{4, 3, 0}, 0}};
    for (const auto& [point, share] : shares) {
        CVector4 ambient, diffuse;
        EXPECT_EQ(spot->CalculateAmbient(point, ambient), share > 0) << point;
        EXPECT_NEAR(ambient.x, share, 1e-4f) << point;
        EXPECT_EQ(spot->CalculateDiffuse(point, -kAxisY, diffuse), share > 0) << point;
        // Diffuse light also falls with the angle to the surface, so that point gets 0.25 * 0.8 =
        // 0.2. A surface that faces away gets none.
        EXPECT_NEAR(diffuse.y, share * point.Normalized().y, 1e-4f) << point;
        EXPECT_FALSE(spot->CalculateDiffuse(point, kAxisY, diffuse));
    }
}

TEST_F(Light, ItsBoxSpansItsRangeInTheWorld)
{
    C3DLight* spot = MakeSpot("C3DLight-5");
    spot->GetPositionObject()->SetMotionData(MotionType::Scale, CVector3(2, 4, 1));
    // The start was 10 and is kept, but it may not pass the end, so it drops to 8. The box is ±8
    // in the world in spite of the uneven scale.
    spot->SetAttenuationRange(C3DLight::kKeep, 8.0f);
    CBox box;
    spot->GetBoundingInterface()->GetRealBox(box, false);
    EXPECT_TRUE(IsNear(box, {kOneVector * -8.0f, kOneVector * 8.0f}, 0.01f));
    EXPECT_EQ(spot->GetAttenuationStart(), 8.0f);
    EXPECT_TRUE(MakeMainLight(kWhite)->GetBoundingInterface()->HasFlag(BOUNDING_ALWAYS_VISIBLE));
}

TEST_F(Light, TheMainLightThatJoinedTheSpaceLastLightsTheView)
{
    C3DLight* older = MakeMainLight(kYellow);
    C3DLight* newer = MakeMainLight(kBlue);
    m_world->GetNodeObject()->Attach(newer);
    // Attached last, so this one wins, although it was made first.
    m_world->GetNodeObject()->Attach(older);
    // From +y, a quarter turn leads to -x. The device takes the change at once, and the next frame
    // gives the light back to the one that joined last.
    newer->GetController()->RotateHead(90.0f);
    EXPECT_TRUE(IsNear(MainLight().GetLightDirection(), -kAxisX)) << "a change applies at once";

    Draw();
    EXPECT_TRUE(IsNear(MainLight().diffuse, {1, 1, 0, 1}));
    EXPECT_TRUE(IsNear(MainLight().ambient, {1, 0, 0, 1}));
    EXPECT_TRUE(IsNear(MainLight().GetLightDirection(), kAxisY));

    older->GetNodeObject()->Detach(true);
    Draw();
    EXPECT_TRUE(IsNear(MainLight().diffuse, {0, 0, 1, 1}));
    newer->Delete(false);
    // With one light detached and the other deleted, no handler for the start of a view may remain
    // in the world.
    EXPECT_EQ(m_world->GetHandleObject(MSG_BEFORE_VIEW, false), nullptr);
}

TEST_F(Light, AnswersASearchOfItsSpace)
{
    const C3DLight* light = m_scene.Make<C3DLight>(FOID_3D_LIGHT, m_world);
    CSelectionBase found;
    CTemplateMessageData<CSelectionBase*> search(&found);
    // The light adds itself to the selection that travels down through the world; the camera does
    // not respond.
    m_world->GetNodeObject()->Traverse(TRAVERSE_DOWN, {}, MSG_FIND_LIGHT, &search);
    EXPECT_TRUE(found.IsIn(light->GetID()));
    EXPECT_FALSE(found.IsIn(m_camera->GetID()));
}

TEST_F(Light, AHeadLightShinesFromAboveTheEye)
{
    m_world->GetNodeObject()->Attach(MakeMainLight(kWhite));
    m_camera->SetFlag(CAMERA_HEAD_LIGHT);
    Draw();
    const float angle = 20.0f * kDegreesToRadians;
    // The camera looks along +x, and the light falls 20° below that line, in place of the
    // direction of the attached main light, which aims along +y.
    EXPECT_TRUE(IsNear(MainLight().GetLightDirection(), {std::cos(angle), 0, -std::sin(angle)}));
}

} // namespace
} // namespace zarn
