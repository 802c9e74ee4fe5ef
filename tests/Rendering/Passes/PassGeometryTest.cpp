/*
 * Checks how mirror planes are grouped and how a shadow map is fitted around a box of points, with
 * small shapes whose right answers can be worked out by hand.
 */
#include "Main/GraphicFramework/Rendering/Passes/MirrorGroups.h"
#include "Main/GraphicFramework/Rendering/Passes/ShadowProjection.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(GroupMirrors, JoinsOnlyPlanesThatNearlyCoincide)
{
    const CPlane planes[] = {
        {kAxisZ, kZeroVector},
        {kAxisZ, CVector3(0, 0, 0.2f)},
        {CVector3(0.28f, 0, 0.96f), kZeroVector},
        {CVector3(0.34f, 0, 0.94f), kZeroVector},
        {-kAxisZ, kZeroVector},
        {kAxisZ, CVector3(7, 7, -0.05f)},
    };
    // Plane 3 has a dot product of about 0.998 with plane 2 but 0.94 with plane 0, and it stays
    // alone: a plane is measured against the first one of its group.
    EXPECT_EQ(GroupMirrors(planes, 0.1f), (std::vector<MirrorGroup>{{0, 2, 5}, {1}, {3}, {4}}));
}

TEST(FitShadowProjection, HoldsEveryPointAndKeepsEachRayOfLightInOneTexel)
{
    const auto corners = CBox({-5, 2, -3}, {5, 20, 1}).GetCorners();
    const CVector3 inside(1, 9, -1);
    const CVector3 lights[] = {-kAxisZ, CVector3(1, 1, -1).Normalized(), kAxisY, -kAxisY,
                               CVector3(0, 1, -0.04f).Normalized()};
    for (const CVector3& light : lights) {
        SCOPED_TRACE(&light - lights);
        const SShadowProjection fit = FitShadowProjection(corners, light, {kZeroVector, kAxisY, 1.0f});
        const CMatrix4 toMap = fit.projection * fit.view;
        for (const CVector3& corner : corners)
            EXPECT_TRUE(CBox({-1.01f, -1.01f, -0.01f}, kOneVector * 1.01f).IsIn(toMap * corner));

        const CVector3 caster = toMap * inside;
        const CVector3 receiver = toMap * (inside + light);
        // Moving a point along the light may change its depth alone, or a caster would miss its
        // receiver.
        EXPECT_NEAR(caster.x, receiver.x, 1e-3f);
        EXPECT_NEAR(caster.y, receiver.y, 1e-3f);
        EXPECT_LT(caster.z, receiver.z);
    }
}

TEST(FitShadowProjection, GivesTheNearerHalfMoreOfTheMap)
{
    const auto corners = CBox({-5, 2, -3}, {5, 20, 1}).GetCorners();
    const SShadowProjection fit = FitShadowProjection(corners, -kAxisZ, {kZeroVector, kAxisY, 1.0f});
    // The box runs from 2 to 20, so an evenly spread map would put its middle, 11, at 0.
    EXPECT_GT((fit.projection * fit.view * CVector3(0, 11, 0)).y, 0.3f);
}

} // namespace
} // namespace zarn
