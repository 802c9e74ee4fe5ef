/*
 * Nests camera guards on one scene host and checks which camera and view the host reports inside,
 * between and after them.
 */
#include "Main/GraphicFramework/Scene/Host/CameraGuard.h"
#include "tests/Support/Scene/SceneContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(WindowManagerBase, KnowsTheInnermostCameraAndAfterwardsTheLast)
{
    CSceneContext scene;
    CSceneHost& host = scene.Host();
    const CGeneralID<1000> mainCamera(2000, 0), mirrorCamera(2001, 0), window(2002, 0), untouched(9999, 0);

    CGeneralID<1000> view = untouched;
    {
        const CCameraGuard outer(&host, mainCamera, window);
        {
            const CCameraGuard inner(&host, mirrorCamera, {});
            const CCameraGuard none(&host, {}, window);
            // The empty camera of `none` changes nothing, and `inner` has no view, so the host
            // leaves the output argument alone.
            EXPECT_EQ(host.GetCurrentCamera(&view), mirrorCamera);
            EXPECT_EQ(view, untouched);
        }
        EXPECT_EQ(host.GetCurrentCamera(&view), mainCamera);
        EXPECT_EQ(view, window);
    }
    view = untouched;
    EXPECT_EQ(host.GetCurrentCamera(&view), mirrorCamera);
    EXPECT_EQ(view, window);

    const CCameraGuard again(&host, mainCamera, window);
    // The guard opens a new nesting, and the record starts again with it.
    EXPECT_EQ(host.GetRecordedCameraViews(), (std::vector<SCameraViewData>{{mainCamera, window}}));
}

} // namespace
} // namespace zarn
