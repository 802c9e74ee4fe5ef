/*
 * Sets up pages on which flat models face the camera, so that a test can judge a material by the
 * colour of single pixels. The script in kStage makes the scene, its light and the helpers Stand,
 * Sign and Paint; SetUp writes the model and the material library that they use. Tests change the
 * page through Change, which gives loading and fading time to finish, and then ask Shows for a
 * pixel. Where pixels are not enough, the fixture leads from a script variable to the C++ object,
 * model or render order behind it.
 */
#pragma once

#include "Base/BaseFramework/Objects/Base.h"
#include "Main/GraphicFramework/Rendering/Components/RenderResource.h"
#include "Main/GraphicFramework/Rendering/Model/Body.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/GraphicAPI/Picture.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {

// The centres of two signs at x = -2 and x = 2. A unit is 15.45 pixels.
constexpr CPoint2 kLeft{33, 64};
// The centre is at 64, and 64 + 2 * 15.45 = 94.9. A sign is three units or some 46 pixels wide, so
// one at x = 0 covers about 41 to 87 and leaves both of the other centres free.
constexpr CPoint2 kRight{95, 64};
constexpr CPoint2 kCentre{64, 64};

/// Under the ambient light alone, a material shows its ambient colour times its texture.
constexpr const char* kStage = R"(
    space = Scene()
    Light(space, { 0, -500, 500 }, WHITE, BLACK)

    -- An object without models, turned so that a quad faces the camera, three units wide.
    function Stand(x, ...)
        return Make(FOID_3D_OBJECT, space, At(x, 0, 0, { 90, 0, 0 }, { 3, 3, 3 }),
                    Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE),
                    { CRenderResource = { "CRenderResource-4", false, true, 1, false } }, ...)
    end

    function Sign(x, file, ...)
        local sign = Stand(x, ...)
        G.SetModel(sign, 0, file or "sign.hwm")
        return sign
    end

    -- A material's property table: a diffuse and an ambient colour, and perhaps a custom shader.
    function Paint(name, r, g, b, ...)
        return { name, [name] = { 4, "CMaterialData-v001", name, 2,
                                  0x1, "2", 1, 4, "3", true, 13, r, g, b, 1,
                                  0x200, "2", 1, 4, "3", true, 12, r, g, b, 1, select("#", ...) > 0, ... } }
    end
)";

/// A page with a stage for flat models that face the camera.
class ModelPage : public CPageTest {
protected:
    void SetUp() override
    {
        CPageTest::SetUp();
        // The base class sets itself up first. The group in this file is called "face" and its
        // colour is red, which the tests expect wherever no other material has been set.
        WriteHwm("sign.hwm", MakeQuadModel({.name = "face", .diffuse = {1, 0, 0, 1}}));
        Write("paints.mat", WriteMaterialLibrary("paints", {{.name = "green", .diffuse = {0, 1, 0, 1}},
                                                            {.name = "blue", .diffuse = {0, 0, 1, 1}}}));
    }

    void WriteHwm(const char* name, const STestModel& model) { Write(name, WriteModel(model).Bytes()); }
    void OpenStage(const std::string& body) { Open(kStage + body); }
    // Runs a script and waits until its effect can be seen. Empty code just lets the page catch
    // up; a test that looks at a state in between calls Execute instead.
    void Change(const char* code)
    {
        Execute(code);
        RunFrames(2);
        Settle();
    }

    testing::AssertionResult Shows(const CPoint2& point, uint32_t color, int tolerance = 1)
    {
        return IsColor(PixelAt(point.x, point.y), color, tolerance);
    }

    // The name may be any Lua expression with the fields id and contextId. If it yields fewer than
    // two numbers, at throws.
    CBase* ObjectOf(const std::string& name)
    {
        const std::vector<double> id = EvalNumbers(name + ".id, " + name + ".contextId");
        return GraphicOf(FindObject(Context(), {int(id.at(0)), int(id.at(1))}));
    }

    // Reaches slot 0 alone and checks no pointer, so the object must have a loaded model there.
    // Objects that use the same file share the model.
    CModel& ModelOf(const std::string& name) { return *BodyOf(ObjectOf(name))->GetModelProxy(0)->GetLoadedModel(true); }
    RenderOrder OrderOf(const char* name)
    {
        return GetRenderOrderType(GraphicOf(ObjectOf(name))->GetRenderOrder(false));
    }

    /// flag.hwm, the sign's quad with red.bmp on it, and mask.bmp, white in its left half.
    void WriteRedFlagAndMask()
    {
        Write("red.bmp", MakeBMP(4, 4, colors::kRed));
        std::vector<uint32_t> leftHalf;
        // The rows are alike, so it does not matter whether an image is stored from the top or
        // from the bottom.
        for (int row = 0; row < 4; ++row)
            leftHalf.insert(leftHalf.end(), {colors::kWhite, colors::kWhite, colors::kBlack, colors::kBlack});
        Write("mask.bmp", MakeBMP(4, 4, leftHalf));
        WriteHwm("flag.hwm", MakeQuadModel({.texture = "red.bmp"}));
    }

    /// The sign's quad, with the whole of a lightmap on it.
    void WriteLightmapCoordinates(const char* name, uint32_t side)
    {
        STestMesh mesh = MakeQuadModel().meshes.front();
        // The first pair of coordinates is repeated as the second, which stretches the lightmap
        // over the quad just as the texture is.
        for (STestVertex& vertex : mesh.vertices)
            vertex.texCoords = {vertex.texCoords[0], vertex.texCoords[1], vertex.texCoords[0], vertex.texCoords[1]};
        Write(name, WriteLightmapMeshes({mesh}, side, side).Bytes());
    }
};

} // namespace zarn
