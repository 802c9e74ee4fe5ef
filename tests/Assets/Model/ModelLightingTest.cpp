/*
 * Exercises what a model takes from or gives to lighting: cube maps, mirror planes, lightmap
 * meshes and a merged mesh for baking. Cube maps and lightmap meshes are resources of their own
 * that load beside the model, so those tests run frames until both are ready and look objects up
 * by ID. They then unload the model or lose the device to see which links are restored and which
 * are dropped.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Main/ResourceFramework/Assets/Geometry/EnvironmentMapData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialTextureIDParam.h"
#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "tests/Support/Assets/ModelTest.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <algorithm>
#include <array>

namespace zarn {
namespace {

/// The model's resource version, and then the number of the lightmap logic.
constexpr const char* kUVFile = "model.hwm73.uv";

// Covers the lower left quarter of the window, unlike the model's own centred quad, so a picture
// shows which of the two was drawn. All corners share one lightmap coordinate.
STestMesh MakeBakedQuad()
{
    STestMesh quad = MakeQuadMesh(-1, -1, 0, 0);
    for (STestVertex& vertex : quad.vertices)
        vertex.texCoords.insert(vertex.texCoords.end(), {0.25f, 0.75f});
    return quad;
}

// The slot's material must have a cube element with a mirror texture parameter, as both lookups
// are dereferenced unchecked.
CGeneralID<1> CubeTextureOf(const CModel& model, int slot)
{
    const CMaterialElement* cube = model.GetMaterialSlots()[slot].material->GetMaterialElement(MATERIAL_CUBE);
    return cube->FindParam<CMaterialTextureIDParam>(ShaderVarNames::MIRROR_TEXTURE)->GetTextureID();
}

using ModelLighting = CModelTest;
using ModelLightingOnThreads = CModelTest;

TEST_F(ModelLightingOnThreads, ACubeMapWaitsForModelAndImageAndOutlastsReloads)
{
    Restart(2);
    const std::string sky = m_engine.folder.Write("sky.bmp", MakeBMP(4, 4, colors::kBlue));
    const std::string path =
        m_engine.folder.Write("model.hwm", WriteModel(MakeQuadModel({.mirror = STestMaterial::kCubeMirror})).Bytes());
    CModel* model = Resources().GetModel(path, REQUEST_LOAD_AT_ONCE);
    const CGeneralID<2> id = model->GetID();
    // This path is replaced before the model is ready, so it must never become a resource; the
    // lookup after the first load checks that.
    model->SetCubeMap(m_engine.folder.Path("superseded.bmp"));
    model->SetCubeMap(sky);

    // Fetches the model again by ID, then waits for its texture, because model and image finish
    // loading independently. It runs after the first load, an unload and a device loss, each of
    // which must end with the same image.
    const auto expectSky = [&] {
        model = &AwaitModel(id);
        EXPECT_TRUE(m_engine.RunUntil([&] { return m_device.FindTexture(CubeTextureOf(*model, 0)); }))
            << m_engine.log.Text();
        EXPECT_EQ(CubeTextureOf(*model, 0), ResourceCast<CImage>(Resources().FindByName(sky))->GetTextureID());
    };
    expectSky();
    EXPECT_FALSE(Resources().FindByName(m_engine.folder.Path("superseded.bmp")));
    model->Unload(LOAD_ALL);
    expectSky();
    ASSERT_EQ(model->CloneMaterial(0), 1);
    LoseDevice();
    expectSky();
    EXPECT_EQ(CubeTextureOf(*model, 1), CubeTextureOf(*model, 0));

    // Clears the original and the cloned slot alike. The image is still registered afterwards, but
    // the model no longer counts as its user.
    model->ResetCubeMap();
    EXPECT_TRUE(CubeTextureOf(*model, 0).IsNull() && CubeTextureOf(*model, 1).IsNull());
    EXPECT_EQ(Resources().FindByName(sky)->GetAccessCount(), 0);
}

TEST_F(ModelLighting, ReportsThePlanesOfMeshesThatMirror)
{
    CModel& model = Load({.materials = {{}, {.mirror = STestMaterial::kPlanarMirror}},
                          .groups = {0, 1},
                          .meshes = {MakeQuadMesh(0, 0, 1, 1), MakeQuadMesh(2, 4, 4, 8, 5, 1)}});
    std::vector<SEnvironmentMapData> records;
    const HandlerRef collect = MakeHandler([&](CMessageData* data) {
        records.push_back(*PayloadOf<SEnvironmentMapData>(data));
        return RESULT_OK;
    });
    // Both types are asked, yet one record comes back in all: the plain mesh gives none, and the
    // mirror answers to just one type. Slot 9 is handed through unchanged.
    for (const int type : {0, 2})
        model.GetEnvironmentMapData({1001, 3}, 9, collect.Get(), nullptr, type);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].object, CGeneralID<1000>(1001, 3));
    EXPECT_EQ(std::pair(records[0].slot, records[0].meshIndex), std::pair(9, 1));
    // Halfway between (2, 4) and (4, 8), at the quad's depth of 5.
    EXPECT_TRUE(IsNear(records[0].center, {3, 6, 5}));
    EXPECT_TRUE(IsNear(records[0].normal, kAxisZ));
    // Before the mirror has a texture, or it would never get one.
    EXPECT_TRUE(Draw(model, DRAW_UNLIT).materialBits & MATERIAL_ENVIRONMENT);
}

TEST_F(ModelLightingOnThreads, LightmapMeshesReplaceTheModelsOwn)
{
    Restart(2);
    m_engine.folder.Write(kUVFile, WriteLightmapMeshes({MakeBakedQuad()}, 256, 128).Bytes());
    CModel& model = Load(MakeQuadModel());
    model.CloneMaterial(0);
    EXPECT_EQ(model.GetDefaultShadowmapFullPath(), m_engine.folder.Path("model.hwm73_sd.bmp"));

    // The object is tracked by ID, since it must be gone once the model has been unloaded.
    const CGeneralID<2> id = model.GetLightmapUVObject(0, 0)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    const CLightmapUVObject* object = model.GetLightmapUVObject(256, 128);
    // The meshes have moved into the model, so the object keeps none even though it counts as
    // loaded.
    EXPECT_TRUE(object->IsOnDevice() && object->GetMeshes().empty());
    EXPECT_EQ(model.GetMesh(0)->GetVertexData()->GetTexCoord1()[0], CVertexData::TexCoord(0.25f, 0.75f));
    EXPECT_EQ(model.GetMaterialSlots().size(), 2u);
    // Equal sizes mean that the buffers of the replaced meshes were released and nothing is held
    // twice.
    EXPECT_EQ(ModelDevice()->GetDeviceMemoryUsed(), model.GetMemoryUsed());
    Draw(model, DRAW_UNLIT);
    EXPECT_TRUE(ReadWindow().HasOnlyIn({0, 32, 32, 64}, colors::kWhite));

    const auto gathered = [&] {
        CResourceObject::FileMap files;
        model.GatherResourceFiles(files);
        return files.contains(m_engine.folder.Path(kUVFile));
    };
    EXPECT_TRUE(gathered());

    // The file was baked for 256 by 128, so a request for another size finds nothing usable.
    EXPECT_FALSE(model.GetLightmapUVObject(512, 512)->IsOnDevice());
    EXPECT_EQ(model.ReplaceMeshData({}), RESULT_FAIL);
    model.Unload(LOAD_ALL);
    EXPECT_FALSE(gathered());
    EXPECT_TRUE(m_engine.RunUntil([&] { return !Resources().FindInstance(id); }));
}

TEST_F(ModelLighting, ALightmapFileMustBeWholeAndFitItsModelAndSize)
{
    const SUVConstructorData data{&Load(MakeQuadModel()), 256, 256};
    const std::string path = m_engine.folder.Path(kUVFile);
    CLightmapUVObject object(m_engine.GetContext(), path, &data);
    EXPECT_EQ(object.Load(LOAD_FILE), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("CLightmapUVObject::LoadBody - MakeUVData failed."));

    CLogger::Instance()->Disable();
    // Forces a reload, as the object may still hold the result of the previous call. A failed load
    // must leave no meshes behind, whatever was there before.
    const auto load = [&](const std::string& bytes) {
        WriteWholeFile(path, bytes);
        const Result result = object.Load(LOAD_FORCE | LOAD_FILE);
        EXPECT_EQ(object.GetMeshes().size(), result == RESULT_OK ? 1u : 0u);
        return result;
    };
    // The first file has the wrong height, the second has two meshes for a model with one.
    EXPECT_EQ(load(WriteLightmapMeshes({MakeBakedQuad()}, 256, 512).Bytes()), RESULT_FAIL);
    EXPECT_EQ(load(WriteLightmapMeshes({MakeBakedQuad(), MakeBakedQuad()}, 256, 256).Bytes()), RESULT_FAIL);
    // No shortened copy may load, since this format has no optional end. A copy of full length may
    // do either.
    const CTaggedWriter file = WriteLightmapMeshes({MakeBakedQuad()}, 256, 256);
    for (const std::string& bytes : file.DamagedCopies())
        EXPECT_TRUE(load(bytes) == RESULT_FAIL || bytes.size() == file.Bytes().size());

    ASSERT_EQ(load(file.Bytes()), RESULT_OK);
    EXPECT_EQ(object.Save(false, -1, path + ".copy"), RESULT_OK);
    EXPECT_EQ(ReadWholeFile(path + ".copy"), file.Bytes());
}

TEST_F(ModelLighting, MergesAllMeshesIntoOneForBaking)
{
    const CModel& source = Load({.materials = {{}}, .meshes = {MakeQuadMesh(0, 0, 1, 1), MakeQuadMesh(2, 4, 4, 8, 5)}});
    CModel merged(m_engine.GetContext(), "merged.hwm");
    // A model cannot be merged into itself.
    EXPECT_EQ(merged.MergeMeshesFromForLightmap(&merged), RESULT_FAIL);
    ASSERT_EQ(merged.MergeMeshesFromForLightmap(&source), RESULT_OK);

    const CMesh& mesh = *merged.GetMesh(0);
    // The second quad's vertices follow the four of the first, so its corner 2 becomes vertex 6
    // and its indices 0, 1, 2, 0, 2, 3 are raised by 4. With two faces to a quad, normal 3 is the
    // last.
    EXPECT_EQ(mesh.GetVertexData()->GetPosition()[6], CVector3(4, 8, 5));
    EXPECT_TRUE(std::ranges::equal(mesh.GetFaceData()->GetIndices().last(6), std::array{4u, 5u, 6u, 4u, 6u, 7u}));
    EXPECT_EQ(mesh.GetFaceData()->GetFaceNormals()[3], kAxisZ);
}

} // namespace
} // namespace zarn
