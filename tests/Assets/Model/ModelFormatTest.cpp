/*
 * Loads models written by the tests' own writer and compares the resulting CModel with the source,
 * for the binary and the script form alike. Saving is checked the other way round, against the
 * writer's bytes. Bytes reach a model through a file or, by LoadBytes, straight from memory, which
 * is how damaged and out-of-range input is tried. The last case covers a terrain, whose loading
 * also depends on its height map.
 */
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "tests/Support/Assets/ModelTest.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <algorithm>
#include <array>

namespace zarn {
namespace {

/// Has something of every kind, and a slot that no group names.
STestModel MakeSample()
{
    // The skin takes slot 0 and the materials pushed after it slots 1 and 2. The groups name 0 and
    // 2, so "spare" is the slot left out.
    STestModel sample = MakeSkinnedStripModel({.name = "skin", .diffuse = {1, 0.5f, 0, 1}, .texture = "skin.bmp"});
    sample.materials.push_back({.name = "spare"});
    sample.materials.push_back({.name = "paint"});
    sample.groups = {0, 2};
    sample.meshes.push_back(MakeQuadMesh(1, 1, 2, 3, 4, 2));
    for (STestVertex& vertex : sample.meshes[1].vertices)
        vertex.color = {0x80FF4020};
    return sample;
}

// The version decides which extras to expect: version 4 alone brings back resource version 7, and
// version 1 has no bounding box. A failed ASSERT leaves this function, not the calling test.
void ExpectSample(CModel& model, int version)
{
    const CBoneStructure& skeleton = model.GetBoneStructure();
    ASSERT_EQ(skeleton.GetTotalBone(), 2);
    EXPECT_EQ(skeleton.GetParentIndex(skeleton.GetBoneIndex("tip")), 0);
    EXPECT_TRUE(IsNear(skeleton.GetBoneOffsetMatrix(1)->GetPosition(), {0, -0.5f, 0}));

    EXPECT_EQ(model.GetMaterialIndex("paint", {}), 2);
    EXPECT_EQ(model.GetMaterialSlots()[0].material->GetDiffuse(), CVector4(1, 0.5f, 0, 1));
    EXPECT_EQ((std::array{model.GetMaterialGroup(0), model.GetMaterialGroup(1), model.GetMaterialGroup(2)}),
              (std::array{0, -1, 1}));

    ASSERT_EQ(model.GetTotalMesh(), 2);
    const CVertexData& strip = *model.GetMesh(0)->GetVertexData();
    EXPECT_EQ(strip.GetPosition()[5], CVector3(0.25f, 0.5f, 0));
    EXPECT_EQ(strip.GetTexCoord0()[3], CVertexData::TexCoord(1, 0.5f));
    EXPECT_EQ(strip.GetBoneIndex()[4], 0x100u);
    EXPECT_TRUE(std::ranges::equal(strip.GetWeight(), std::array{1.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f}));
    const CMesh& quad = *model.GetMesh(1);
    EXPECT_EQ(quad.GetMaterialIndex(), 2);
    EXPECT_EQ(quad.GetVertexData()->GetColor()[3], 0x80FF4020);
    EXPECT_EQ(quad.GetVertexData()->GetNormal()[3], kAxisZ);
    EXPECT_TRUE(std::ranges::equal(quad.GetFaceData()->GetIndices(), std::array{0u, 1u, 2u, 0u, 2u, 3u}));
    EXPECT_EQ(quad.GetFaceData()->GetFaceNormals().size(), 2u);

    EXPECT_EQ(model.GetResourceVersion(), version == 4 ? 7 : 0);
    ASSERT_EQ(model.GetBoundingBox() != nullptr, version > 1);
    // The box joins both meshes: the strip gives the low corner and the quad the high one. Version
    // 1 must be tested first, as its box is null.
    EXPECT_TRUE(version == 1 || model.GetBoundingBox()->Equal({{-0.25f, -0.5f, 0}, {2, 3, 4}}));
}

Result LoadBytes(CModel& model, const std::string& bytes)
{
    CBinarySet set(AsBytes(bytes), true, false, true);
    return model.LoadWithParam(&set);
}

using ModelFormat = CModelTest;
using ModelFormatOnThreads = CModelTest;

TEST_F(ModelFormatOnThreads, EveryVersionAndFormGivesTheSameModel)
{
    Restart(2);
    for (const int version : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        // Names the file and also the table inside the script, which is looked up by the file's
        // name.
        const std::string name = "sample" + std::to_string(version);
        const CTaggedWriter file = WriteModel(MakeSample(), version);
        ExpectSample(LoadFile(name + ".hwm", file.Bytes()), version);
        ExpectSample(LoadFile(name + ".hwms", file.LuaTable(name)), version);
    }
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

// The writer's output is the reference, byte for byte. Versions 1 and 2 can be read but not
// written, and 6 is refused either way.
TEST_F(ModelFormat, SavesTheBytesOfEachWritableVersion)
{
    CModel& model = Load(MakeSample());
    const std::string path = m_engine.folder.Path("saved.hwm");
    for (const int version : {3, 4, 5}) {
        EXPECT_EQ(model.Save(false, version, path), RESULT_OK);
        EXPECT_EQ(ReadWholeFile(path), WriteModel(MakeSample(), version).Bytes()) << version;
    }
    for (const int version : {1, 2, 6})
        EXPECT_EQ(model.Save(false, version, path), RESULT_FAIL) << version;

    // Version 1 leaves the model without a box, and version 4 has to store one, so this save must
    // fail.
    EXPECT_EQ(LoadFile("boxless.hwm", WriteModel(MakeSample(), 1).Bytes()).Save(false, 4, path), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("You must set bounding box."));
}

// The model holds a cube before each damaged copy arrives, so a load that fails halfway would show
// in the cube's memory size or format version.
TEST_F(ModelFormat, ADamagedStreamIsLoadedOrChangesNothing)
{
    CLogger::Instance()->Disable();
    CModel model(m_engine.GetContext(), "model.hwm");
    const std::string cube = WriteModel(MakeCubeModel()).Bytes();
    for (const int version : {1, 2, 3, 4, 5}) {
        const CTaggedWriter file = WriteModel(MakeSample(), version);
        // Counts the bytes at the end that a stream may lack: six box numbers of 5 bytes from
        // version 2, and 5 for the height map from version 4. In version 4 a copy 35 bytes short
        // still loads and one 36 short fails; in version 1 one missing byte is too many.
        const size_t boxAndHeightmap = (version >= 2 ? 6 * 5 : 0) + (version >= 4 ? 5 : 0);
        ASSERT_EQ(LoadBytes(model, cube), RESULT_OK);
        for (const std::string& bytes : file.DamagedCopies()) {
            const Result result = LoadBytes(model, bytes);
            if (bytes.size() < file.Bytes().size()) {
                ASSERT_EQ(result, bytes.size() + boxAndHeightmap < file.Bytes().size() ? RESULT_FAIL : RESULT_OK)
                    << version << " cut at " << bytes.size();
            }
            if (result == RESULT_OK) {
                model.Load(LOAD_DEVICE);
                ASSERT_EQ(LoadBytes(model, cube), RESULT_OK);
            }
            // The cube's 24 vertices of 32 bytes and 36 indices of 2 bytes make 840 bytes.
            ASSERT_EQ(model.GetMemoryUsed(), 24 * 32 + 36 * 2);
            ASSERT_EQ(model.GetFormatVersion(), 4);
        }
    }
    EXPECT_EQ(ModelDevice()->GetDeviceMemoryUsed(), 0);
}

TEST_F(ModelFormat, RefusesWhatWouldBeUsedOutOfRange)
{
    CModel model(m_engine.GetContext(), "model.hwm");
    STestModel badGroup = MakeQuadModel();
    badGroup.groups = {1};
    EXPECT_EQ(LoadBytes(model, WriteModel(badGroup).Bytes()), RESULT_FAIL);
    EXPECT_EQ(LoadBytes(model, WriteModel(MakeQuadModel(), 6).Bytes()), RESULT_FAIL);

    // The faces claim more vertices than the mesh has.
    CTaggedWriter file;
    file.Int(1).Int(0).Int(0).Int(0).Int(1).Int(0).Int(3);
    WriteVertices(file, MakeQuadMesh(0, 0, 1, 1).vertices, 1);
    file.UInt(1).UInt(100).UShort(0).UShort(1);
    // The mesh has vertices 0 to 3. Index 4 must fail although the claimed 100 would admit it,
    // while 3 passes, so the real vertex count is what matters.
    EXPECT_EQ(LoadBytes(model, CTaggedWriter(file).UShort(4).UInt(0).Bytes()), RESULT_FAIL);
    EXPECT_EQ(LoadBytes(model, CTaggedWriter(file).UShort(3).UInt(0).Bytes()), RESULT_OK);
}

TEST_F(ModelFormat, TheFirstTextOfVersion4SaysWhatSurroundsTheBody)
{
    for (const std::string first : {"1", "CModel-2"}) {
        CTaggedWriter file;
        // The two streams differ in the first text alone. After "1" the height map name at the end
        // is left unread, and the load still succeeds.
        file.Int(4).Text(first).Text("1").Int(0).Int(0).Int(0).Int(0).Floats({0, 0, 0, 1, 1, 1}).Text("hills.bmp");
        CModel model(m_engine.GetContext(), m_engine.folder.Path("land/model.hwm"));
        ASSERT_EQ(LoadBytes(model, file.Bytes()), RESULT_OK);
        EXPECT_EQ(model.GetHeightmap(), first == "1" ? "" : m_engine.folder.Path("land/hills.bmp"));
    }
}

TEST_F(ModelFormat, DrawsAScriptWrittenByHand)
{
    CModel& model = LoadFile("triangle.hwms", R"(triangle = { "model", model = {
        3, 0,
        1, "red", 1,  1, 1, 4, 13, "DIFFUSE_COLOR", 1, 0, 0, 1,
        1, 0,
        1, 0, 3,  0x21, 3,  0, 0, 0, 0, 0, 1,  1, 0, 0, 0, 0, 1,  0, 1, 0, 0, 0, 1,  1, 3, 0, 1, 2, 0,
    } })");
    Draw(model, DRAW_UNLIT);
    // At 32 pixels to a unit this pixel lies near (0.27, 0.23), below the slanted edge x + y = 1;
    // the next one, near (0.77, 0.73), lies beyond it.
    EXPECT_TRUE(IsColor(PixelAt(40, 24), colors::kRed));
    EXPECT_TRUE(IsColor(PixelAt(56, 8), colors::kBlack));
}

TEST_F(ModelFormat, SaysWhyAFileIsNoModel)
{
    // Each row fails at a different step and has its own message, so a log entry left by an
    // earlier row cannot satisfy a later one.
    const std::array<const char*, 3> cases[] = {
        {"a.hwms", "a = {", "error on RunScriptFile."},
        {"b.hwms", "other = {}", "error on StartReadingTable(b)."},
        {"c.hwms", "c = {}", "can not load model prop."},
        {"d.obj", "", "not supported file."},
    };
    for (const auto& [name, content, reason] : cases) {
        EXPECT_EQ(CModel(m_engine.GetContext(), m_engine.folder.Write(name, content)).Load(LOAD_FILE), RESULT_FAIL);
        EXPECT_TRUE(m_engine.log.Contains(reason)) << name;
    }
}

TEST_F(ModelFormatOnThreads, ATerrainWaitsForItsHeightMapAndSavesNoMeshes)
{
    Restart(2);
    STestModel terrain = MakeQuadModel();
    terrain.heightmap = "hills.bmp";
    const std::string path = m_engine.folder.Write("terrain.hwm", WriteModel(terrain).Bytes());
    const CGeneralID<2> id = Resources().GetModel(path, REQUEST_LOAD_AT_ONCE)->GetID();
    // The height map becomes a known resource before its file exists. Until the file is written
    // below, the model must stay off the device.
    ASSERT_TRUE(m_engine.RunUntil([&] { return Resources().FindByName(m_engine.folder.Path("hills.bmp")); }));
    m_engine.RunFrames(50, 10);
    EXPECT_FALSE(Resources().GetModel(id)->IsOnDevice());

    m_engine.folder.Write("hills.bmp", MakeBMP(2, 2, colors::kWhite));
    CModel& model = AwaitModel(id);
    CResourceObject::FileMap files;
    model.GatherResourceFiles(files);
    EXPECT_TRUE(files.contains(m_engine.folder.Path("hills.bmp")));

    ASSERT_EQ(model.Save(false, 4, path), RESULT_OK);
    ASSERT_EQ(LoadBytes(model, ReadWholeFile(path)), RESULT_OK);
    EXPECT_EQ(model.GetTotalMesh(), 0);
}

} // namespace
} // namespace zarn
