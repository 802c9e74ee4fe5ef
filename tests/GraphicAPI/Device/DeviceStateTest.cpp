/*
 * Checks the state that the device keeps between calls, such as matrices, lights, clip planes,
 * shaders and the shadow map, and how guards and the attribute stack put it back. Tests under
 * Device build their own device and never initialize it, so they cover what works or is refused
 * before that. Those under DeviceState use the fixture's running device. Results are read from
 * getters, from GL, from single pixels or from the log.
 */
#include "Include/FlagGuard.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

namespace zarn {
namespace {

using namespace colors;

using DeviceState = CDeviceTest;

CMatrix4 Translation(float x, float y, float z)
{
    CMatrix4 matrix = kIdentityMatrix;
    matrix.Translate(x, y, z);
    return matrix;
}

TEST(Device, RefusesWorkUntilItIsInitialized)
{
    const CLogCapture log;
    // The pointer is no real object. Not being null is enough to set ENGINE_HOST_DATA, while an
    // unknown engine type gives a device without any flags.
    const auto device = CGraphicAPI::NewGraphicAPI(ENGINE_OPENGLES2, reinterpret_cast<void*>(1));
    EXPECT_EQ(device->GetEngineFlags(), ENGINE_HOST_DATA);
    EXPECT_EQ(CGraphicAPI::NewGraphicAPI(EngineType(3), reinterpret_cast<void*>(1))->GetEngineFlags(), 0u);

    EXPECT_EQ(device->OpenCanvas(true), RESULT_INVALID_CALL);
    EXPECT_EQ(device->Uninitialize(), RESULT_INVALID_CALL);
    EXPECT_EQ(device->GetTextManager(), nullptr);
    EXPECT_TRUE(device->RegisterShader({}).IsNull());
    EXPECT_TRUE(device->GetTextureForScreenShot(4, 4).IsNull());
    // These calls return nothing to check. They only have to come back without a canvas, a shader
    // or a text manager to work with.
    device->DrawRectangle({0, 0, 4, 4}, kRed, true);
    device->PushAttribute(~0u);
    device->PopAttribute(~0u);
    device->OnDeviceLost();
    device->OnInitAfterDeviceLost();
    EXPECT_FALSE(device->IsInitialized());
}

TEST(Device, LimitsAndKeepsBones)
{
    const CLogCapture log;
    COpenGLES2API device(nullptr);
    // 106 and 1000 vectors both give 27 bones, so the number is capped there. Too few vectors give
    // 0 and not a negative number, even for INT32_MIN, where a subtraction would overflow. The
    // order matters: the last case leaves a limit of 25 for the steps below.
    for (const auto& [vectors, bones] : {std::pair{1000, 27}, {106, 27}, {10, 0}, {INT32_MIN, 0}, {100, 25}}) {
        device.SetMaxBoneMatrix(vectors);
        EXPECT_EQ(device.GetMaxBoneMatrix(), bones) << vectors;
    }

    const CMatrix4 bone = Translation(1, 2, 3);
    // Two bones means slots 0 and 1, so the write to slot 2 is dropped and reading it gives the
    // identity. 26 is over the limit of 25, so that call is logged and the total stays 2.
    device.SetTotalBoneMatrix(2);
    device.SetBoneMatrix(1, &bone);
    device.SetBoneMatrix(2, &bone);
    device.SetTotalBoneMatrix(26);
    EXPECT_TRUE(log.Contains("totalBones > GetMaxBoneMatrix()."));
    EXPECT_EQ(device.GetTotalBoneMatrix(), 2);
    EXPECT_EQ(device.GetBoneMatrix(1), bone);
    EXPECT_EQ(device.GetBoneMatrix(2), kIdentityMatrix);
    // A null matrix for slot 0 clears the bones altogether.
    device.SetBoneMatrix(0, nullptr);
    EXPECT_EQ(device.GetTotalBoneMatrix(), 0);
}

TEST(Device, KeepsOneNormalizedClipPlaneInEachSlot)
{
    CLogCapture log;
    COpenGLES2API device(nullptr);
    const CPlane plane(0, 2, 0, 0);
    {
        const CClipPlaneGuard guard(&device, 3, &kGroundPlane, &kGroundPlane);
        // The slot is taken by the guard, so this is logged, but the new plane still replaces the
        // old one. Its normal (0, 2, 0) comes back with length 1.
        device.SetClipPlane(true, 3, &kGroundPlane, &plane);
        EXPECT_TRUE(log.Contains("CGraphicAPI::SetClipPlane - already set."));
        EXPECT_EQ(device.GetClipPlaneInWorld(3)->GetNormal(), kAxisY);
    }
    // The guard has emptied the slot by now, so the null below shows that a call with one plane
    // missing sets nothing.
    device.SetClipPlane(true, 3, nullptr, &plane);
    EXPECT_EQ(device.GetClipPlaneInWorld(3), nullptr);
}

TEST_F(DeviceState, TheCanvasOpensOnceAndResetsWhatAFrameChanges)
{
    EXPECT_EQ(m_device.Initialize(&GetHost()), RESULT_ALREADY_INITIALIZED);
    EXPECT_EQ(m_device.CloseCanvas(), RESULT_INVALID_CALL);
    // Set before the canvas opens. Colour, lighting and view matrix must be back at their defaults
    // inside it, while the clear colour has to last until the second canvas.
    m_device.SetClearColor(0x80112233);
    m_device.SetGlobalColor({});
    m_device.SetLighting(false);
    m_device.SetViewMatrix(Translation(1, 2, 3));
    {
        // False opens without clearing, so the pixel is still black. OpenCanvas(true) at the end
        // does clear and shows 0x80112233, alpha included.
        const CCanvasGuard canvas(&m_device, false);
        EXPECT_EQ(m_device.OpenCanvas(true), RESULT_INVALID_CALL);
        EXPECT_EQ(m_device.PresentCanvas(), RESULT_INVALID_CALL);
        EXPECT_EQ(PixelAt(0, 0), kBlack);
        EXPECT_EQ(m_device.GetGlobalColor(), CVector4(kWhite));
        EXPECT_TRUE(m_device.HasState(STATE_LIGHTING));
        EXPECT_EQ(m_device.GetFullMatrix(), kIdentityMatrix);
    }
    EXPECT_EQ(m_device.PresentCanvas(), RESULT_OK);
    m_device.OpenCanvas(true);
    EXPECT_EQ(PixelAt(0, 0), 0x80112233);
}

TEST_F(DeviceState, AddedLightsLiveUntilTheyAreRemoved)
{
    const auto own = MakeReference<CLightProperty>();
    CLightProperty* main = m_device.GetMainLightPropertyForModification();
    m_device.AddLight(own.Get());
    // The main light is added as well, so that the device's list holds a reference to it and
    // `main` can still be read after Uninitialize.
    m_device.AddLight(main);
    m_device.Uninitialize();
    // One reference is the test's own, the other is held by the list, which Uninitialize leaves
    // alone until RemoveLights.
    EXPECT_EQ(own->GetReferenceCount(), 2);
    EXPECT_EQ(main->position, CVector3(-10, -10, 10));

    m_device.RemoveLights();
    EXPECT_EQ(own->GetReferenceCount(), 1);
    EXPECT_EQ(m_device.Initialize(&GetHost()), RESULT_OK);
}

TEST_F(DeviceState, PoppingRestoresOnlyWhatWasPushed)
{
    CMatrix4 doubling = kIdentityMatrix;
    doubling.Scale(2, 2, 2);
    m_device.SetViewMatrix(doubling);
    m_device.SetWorldMatrix(Translation(1, 0, 0));
    {
        // The projection is left out on purpose, so its change must outlive the guard. The
        // viewport is not named either, but comes back with the swap chain.
        const CAttributeGuard saved(&m_device, PUSH_SWAP_CHAIN | PUSH_VIEW | PUSH_WORLD | PUSH_CLEAR_COLOR);
        m_device.SetViewport({1, 2, 3, 4}, {});
        m_device.SetClearColor(kRed);
        m_device.SetViewMatrix(kZeroMatrix);
        m_device.SetWorldMatrix(kZeroMatrix);
        m_device.SetProjectionMatrix(Translation(0, 5, 0));
    }
    EXPECT_EQ(m_log.FailedChecks(), 0);

    // Nothing is left on the stack, so this fails its checks and must not disturb what the guard
    // has just restored.
    m_device.PopAttribute(0xFF);
    EXPECT_GT(m_log.FailedChecks(), 0);
    // World moves the origin to x 1, the restored view doubles that to 2, and the projection that
    // was never pushed adds 5 in y.
    EXPECT_EQ(m_device.GetFullMatrix() * kZeroVector, CVector3(2, 5, 0));
    EXPECT_EQ(m_device.GetViewport(), GetWindowRect());
    EXPECT_EQ(m_device.GetClearColor(), kBlack);
}

TEST_F(DeviceState, GuardsPutGLBackAsItWas)
{
    const auto readGL = [] {
        std::vector<GLint> state;
        for (const GLenum name : {GL_BLEND, GL_BLEND_SRC_RGB, GL_DEPTH_TEST, GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK,
                                  GL_CULL_FACE, GL_FRONT_FACE, GL_POLYGON_OFFSET_FILL})
            state.push_back(GetGLInteger(name));
        return state;
    };
    m_device.SetBlending(true, BLEND_SRC_COLOR, BLEND_ONE);
    m_device.SetAlphaTest(true, COMPARE_LESS, 0.5f);
    const std::vector<GLint> outside = {1, GL_SRC_COLOR, 1, GL_LEQUAL, 1, 1, GL_CCW, 0};
    {
        // A last argument of false, or a null device, turns a guard off, so none of these may
        // touch GL.
        const CBlendGuard blend(&m_device, BLEND_ZERO, BLEND_ZERO, false);
        const CDepthTestGuard depthTest(&m_device, COMPARE_NEVER, false, false);
        const CResetFaceCullingGuard culling(&m_device, false);
        const CDepthMaskGuard depthMask(nullptr, false);
        EXPECT_EQ(readGL(), outside);
    }
    {
        const CBlendGuard blend(&m_device, BLEND_SRC_ALPHA, BLEND_ONE);
        // Two guards, because the function is set while the test is on and the second then turns
        // the test off. They end in reverse order, so the outer one puts GL_LEQUAL back last.
        const CDepthTestGuard depthFunction(&m_device, COMPARE_GREATER, true);
        const CDepthTestGuard depthTest(&m_device, COMPARE_GREATER, false);
        const CDepthMaskGuard depthMask(&m_device, false);
        const CResetFaceCullingGuard culling(&m_device, true);
        const CFrontFaceGuard frontFace(&m_device, false);
        const CDepthBiasGuard bias(&m_device, 2, 3);
        const CAlphaTestGuard alphaTest(&m_device, COMPARE_LESS, 0.25f);
        const CMaterialMaskGuard mask(&m_device, MATERIAL_GLOW, true);
        const CGlobalColorGuard color(&m_device, {});
        EXPECT_EQ(readGL(), (std::vector<GLint>{1, GL_SRC_ALPHA, 0, GL_GREATER, 0, 0, GL_CW, 1}));
        // The third argument of the bias guard is the slope factor, which GL keeps apart from the
        // constant units.
        EXPECT_EQ(GetGLInteger(GL_POLYGON_OFFSET_FACTOR), 3);
        EXPECT_EQ(m_device.GetMaterialMask(), MATERIAL_GLOW);
    }
    EXPECT_EQ(readGL(), outside);
    EXPECT_EQ(m_device.GetAlphaReference(), 0.5f);
    EXPECT_EQ(m_device.GetMaterialMask(), MATERIAL_ALL);
    EXPECT_EQ(m_device.GetGlobalColor(), CVector4(kWhite));
}

TEST_F(DeviceState, AProgramThatFailsIsNeverCurrent)
{
    EXPECT_TRUE(m_device.CreateShader("only one name").IsNull());
    // Each shader compiles alone, but the fragment shader reads a varying that the vertex shader
    // never declares, so linking fails. Registering still returns an id, and the failure shows
    // only in SetShader.
    const CGeneralID<1> broken = m_device.GetShaderManager()->RegisterShader(
        &m_device, {}, "void main() { gl_Position = vec4(0.0); }",
        "varying lowp vec4 unwritten; void main() { gl_FragColor = unwritten; }", 0, false);
    // A working program comes first, so BeginShader can fail only if the broken one has pushed it
    // out. Asking for the broken one twice shows that the second call takes no short cut.
    ASSERT_TRUE(m_device.PrepareSimpleShader(MATERIAL_AMBIENT, 0, 1, CalcMode::kUnlit, 0));
    EXPECT_EQ(m_device.SetShader(broken), nullptr);
    EXPECT_EQ(m_device.SetShader(broken), nullptr);
    EXPECT_EQ(m_device.BeginShader(), RESULT_FAIL);
}

TEST_F(DeviceState, AnIdThatNamedNoProgramNamesTheOneThatTakesItLater)
{
    // Each under a key of its own, which no other program has taken.
    const auto make = [this](uint32_t materialBits) {
        SShaderInfo key;
        key.SetMaterialBits(materialBits);
        return m_device.GetShaderManager()->RegisterShader(&m_device, key, "void main() { gl_Position = vec4(0.0); }",
                                                           "void main() { gl_FragColor = vec4(1.0); }", 0, true);
    };
    CGeneralID<1> first = make(MATERIAL_AMBIENT);
    ASSERT_TRUE(m_device.SetShader(first));
    // A freed slot's next program has the same number under the next ContextID.
    const CGeneralID<1> next(first.ID, first.ContextID + 1);
    ASSERT_EQ(m_device.DeleteShader(first), RESULT_OK);
    // This miss must not be remembered. The id becomes valid once the next program takes the slot,
    // and SetShader then has to look it up again.
    EXPECT_EQ(m_device.SetShader(next), nullptr);

    ASSERT_EQ(make(MATERIAL_DIFFUSE), next);
    CShaderData* program = m_device.SetShader(next);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(m_device.GetCurrentShader(), program);
}

TEST_F(DeviceState, DefaultUniformsAreInTheObjectsSpaceAndFollowTheTime)
{
    // The position sums up all uniforms because a linker may drop unused ones, and they would then
    // have no location to read from.
    const CGeneralID<1> id = m_device.GetShaderManager()->RegisterShader(
        &m_device, {},
        "uniform mat4 WORLDVIEWPROJ_MATRIX; uniform float TIME;"
        "uniform vec3 CAMERA_POSITION, LIGHT_POSITION, LIGHT_DIRECTION_IN_VS;"
        "void main() { gl_Position = WORLDVIEWPROJ_MATRIX *"
        "    vec4(CAMERA_POSITION + LIGHT_POSITION + LIGHT_DIRECTION_IN_VS, TIME); }",
        "void main() { gl_FragColor = vec4(1.0); }", 0, true);
    const auto uniform = [](const char* name) {
        const GLuint program = GetGLBinding(GL_CURRENT_PROGRAM);
        // Zeroed, because a float such as TIME fills only the first value.
        float value[3] = {};
        glGetUniformfv(program, glGetUniformLocation(program, name), value);
        return CVector3(value[0], value[1], value[2]);
    };

    CMatrix4 world = kIdentityMatrix;
    world.Scale(2, 2, 2);
    world.Translate(10, 0, 0);
    m_device.SetWorldMatrix(world);
    m_device.SetViewMatrix(Translation(0, 0, -6));
    ASSERT_TRUE(m_device.SetShader(id));
    // An object point p lies at 2p + (10, 0, 0). The view puts the camera at (0, 0, 6), which in
    // the object's space is ((0 - 10) / 2, 0, 6 / 2). The light at (-10, -10, 10) becomes (-10,
    // -5, 5) the same way.
    EXPECT_TRUE(IsNear(uniform("CAMERA_POSITION"), {-5, 0, 3}));
    EXPECT_TRUE(IsNear(uniform("LIGHT_POSITION"), {-10, -5, 5}));
    // This points towards the light: it is (-10, -10, 10) at length 1, and a view that only moves
    // leaves it as it is.
    EXPECT_TRUE(IsNear(uniform("LIGHT_DIRECTION_IN_VS"), {-0.57735f, -0.57735f, 0.57735f}));

    // Milliseconds go in and seconds reach the shader. SetShaderDefaultMatrices sends the time
    // along with the matrices.
    m_device.SetTime(2500);
    m_device.SetShaderDefaultMatrices();
    EXPECT_EQ(uniform("TIME").x, 2.5f);
    EXPECT_EQ(m_log.FailedChecks(), 0) << m_log.Text();
}

TEST_F(DeviceState, TheShadowMapIsOutOfReachDuringItsOwnPass)
{
    const SShaderInfo hard;
    const SShaderInfo soft;
    const CGeneralID<1> map = MakeRenderTarget(8, 8);
    EXPECT_EQ(m_device.SetShadowMap({}, &hard, map, &soft), RESULT_FAIL);
    // A soft map that names no texture is no error. The hard one is kept, and the soft shader is
    // null at the end.
    EXPECT_EQ(m_device.SetShadowMap(map, &hard, {9, 9}, &soft), RESULT_OK);
    {
        const CFlagGuard<CGraphicAPI> pass(m_device, ENGINE_SHADOW_PASS);
        EXPECT_FALSE(m_device.IsRenderReal());
        EXPECT_EQ(m_device.GetDefaultRenderWithShadowShaderInfo(), nullptr);
        EXPECT_EQ(m_device.SetShadowMap(map, &hard, map, &soft), RESULT_FAIL);
        EXPECT_EQ(m_device.ResetShadowMap(), RESULT_FAIL);
    }
    EXPECT_EQ(m_device.GetShadowMapSize(), 8);
    // The device hands back the caller's own pointer and not a copy, so the infos must live as
    // long as the shadow map is used.
    EXPECT_EQ(m_device.GetDefaultRenderWithShadowShaderInfo(), &hard);
    EXPECT_EQ(m_device.GetRenderSoftShadowShaderInfo(), nullptr);
}

TEST_F(DeviceState, DrawsOnlyIntoTheMainWindow)
{
    // Only its address is used, as a window that the device does not know.
    int otherWindow = 0;
    EXPECT_EQ(m_device.CreateSwapChain(&otherWindow, {0, 0, 8, 8}), -1);
    // -1 stands for the main window, and it is also what CreateSwapChain returns when it makes
    // none.
    EXPECT_EQ(m_device.SetSwapChain(-1), RESULT_OK);
    EXPECT_EQ(m_device.SetSwapChain(1), RESULT_NOT_HANDLED);
    EXPECT_EQ(m_device.OnSize(&otherWindow, 8, 8), RESULT_NOT_HANDLED);
    EXPECT_EQ(m_device.GetWindowSize(&otherWindow), nullptr);
    EXPECT_EQ(*m_device.GetWindowSize(), GetWindowRect());
}

} // namespace
} // namespace zarn
