/*
 * Writes small main, companion and image files into a test folder, loads them through the resource
 * classes and compares the result with known numbers, from single matrices to drawn pixels. Some
 * tests go through the resource manager, wait for an object by its ID and then draw; others load a
 * resource within the call and inspect it. Files must be in the folder before the load that reads
 * them. The later tests spoil files and expect either known counts of parts or a refusal that
 * leaves none.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternAnimationResource.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternModelResource.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickImagePath.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickReader.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "tests/Support/Assets/ModelTest.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/Assets/MoonwickHero.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <algorithm>

namespace zarn {
namespace {

using namespace moonwick;

class MoonwickTest : public CModelTest {
protected:
    void WriteHero(const SMainFile& file = Hero())
    {
        m_engine.folder.Write("hero.bin", BuildMain(file).bytes);
        m_engine.folder.Write("sleeve.bin", Sleeve().bytes);
        m_engine.folder.Write("wave.bin", Wave().bytes);
        m_engine.folder.Write("red.bin", BuildImage(MakeBMP(2, 2, colors::kRed)));
        m_engine.folder.Write("green.bin", BuildImage(MakeBMP(2, 2, colors::kGreen)));
    }

    /// Read within the call, and unknown to the manager.
    std::unique_ptr<CMoonwickResource> Open(const SMainFile& file = Hero())
    {
        WriteHero(file);
        auto resource = std::make_unique<CMoonwickResource>(m_engine.GetContext(), m_engine.folder.Path("hero.bin"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that has a result.
        EXPECT_EQ(resource->Load(LOAD_ALL), RESULT_OK);
        return resource;
    }

    static std::vector<CMatrix4> LocalPose(const CAnimation& animation, float position)
    {
        // The identity map lets bone i of the animation write pose[i]. It has three entries, so
        // the animation may have at most three bones.
        const BoneIndex map[] = {0, 1, 2};
        std::vector<CMatrix4> pose(animation.GetBoneStructure().GetTotalBone());
        CHelperForAnimation helper(std::span(map, pose.size()), pose);
        const SAniInfo info{1, false, 0, animation.GetTotalFrame() - 1, animation.GetTotalFrame()};
        animation.PlayAnimation(position, &info, &helper);
        return pose;
    }
};

class MoonwickThreadTest : public MoonwickTest {
protected:
    /// As an animation player does it: one skeleton for the models and the animation.
    void Draw(std::span<CModel* const> models, const CAnimation& animation, float position)
    {
        CBoneStructure skeleton;
        const auto merge = [&](const CBoneStructure& bones) {
            std::vector<BoneIndex> map(bones.GetTotalBone());
            EXPECT_EQ(skeleton.Merge(bones, map, 0, false), RESULT_OK);
            return map;
        };
        // The animation goes first into the empty skeleton, so its bones open the palette in their
        // own order and the pose can be copied without a map. The matrices are computed before a
        // model is merged, so models draw with the bones that the animation brought.
        merge(animation.GetBoneStructure());
        skeleton.InitializeBoneMatrix();
        std::ranges::copy(LocalPose(animation, position), skeleton.GetPalette().begin());
        skeleton.CalcBoneMatrix();

        BeginFrame2D();
        const COnRenderingGuard rendering(&Resources());
        const std::vector<int> passes[] = {{0}, {1}};
        for (CModel* model : models) {
            const std::vector<BoneIndex> map = merge(model->GetBoneStructure());
            const CHelperForModelRender helper(map, skeleton.GetPalette(), passes);
            model->Render(&m_device, &helper, nullptr, DRAW_UNLIT);
        }
    }
};

TEST_F(MoonwickThreadTest, InnerModelAndCompanionsDrawAtTheBindPoseAndAnimate)
{
    Restart(2);
    WriteHero();
    const CGeneralID<2> id = Resources().GetMoonwickResource(m_engine.folder.Path("hero.bin"), 0)->GetID();
    EXPECT_EQ(Resources().GetMoonwickResource(id)->GetModel(0, 0), nullptr);
    ASSERT_TRUE(RunUntilOnDevice(id));

    CMoonwickResource& hero = *Resources().GetMoonwickResource(id);
    hero.SetFlag(FLAG_PINNED);
    const CGeneralID<2> parts[] = {hero.GetModel(0, 0)->GetID(), hero.GetModel(kSleeve, REQUEST_LOAD_AT_ONCE)->GetID(),
                                   hero.GetAnimation(kWave, REQUEST_LOAD_AT_ONCE)->GetID()};
    for (const CGeneralID<2> part : parts)
        ASSERT_TRUE(RunUntilOnDevice(part));
    EXPECT_FALSE(m_engine.log.Contains("no shared data"));

    CModel* const models[] = {hero.GetModel(0, 0), hero.GetModel(kSleeve, 0)};
    const CAnimation& wave = *hero.GetAnimation(kWave, 0);
    EXPECT_EQ(wave.GetDefaultAniInfo().fps, 12);
    EXPECT_FALSE(wave.GetDefaultAniInfo().looping);
    // Models can be on the device before their images are, so the frame is drawn again until both
    // colours show. The pixel checks below depend on it.
    ASSERT_TRUE(m_engine.RunUntil([&] {
        Draw(models, *hero.GetAnimation(0, 0), 0);
        return ReadWindow().Count(colors::kRed) > 0 && ReadWindow().Count(colors::kGreen) > 0;
    })) << m_engine.log.Text();

    // Green must fill two squares of 8 by 8, 128 pixels. Bounds of 8 by 20 mean that one stands
    // above the other with a gap of 4; the count tells this from a filled rectangle of 160 pixels.
    const auto expectPicture = [&](const CRect4& shirt, const CRect4& sleeve) {
        const CPicture picture = ReadWindow();
        EXPECT_TRUE(picture.HasOnlyIn(shirt, colors::kRed));
        EXPECT_EQ(picture.BoundsOf(colors::kGreen), sleeve);
        EXPECT_EQ(picture.Count(colors::kGreen), 2 * 8 * 8);
    };
    expectPicture({12, 12, 20, 20}, {36, 12, 44, 32});
    Draw(models, wave, 0.5f);
    expectPicture({14, 12, 22, 20}, {38, 12, 46, 32});
    Draw(models, wave, 2);
    expectPicture({16, 12, 24, 20}, {28, 12, 48, 20});
}

TEST_F(MoonwickThreadTest, RegisteredModelsWinWheneverTheyCameAndOutlastUnloading)
{
    // Nothing in this file needs its skeleton or its textures once it is read.
    SMainFile file = Hero();
    file.sequences.pop_back();
    file.bodyParts.pop_back();
    WriteHero(file);
    Restart(2);

    CMoonwickResource* hero = Resources().GetMoonwickResource(m_engine.folder.Path("hero.bin"), 0);
    const CGeneralID<2> id = hero->GetID();
    hero->RegisterModel(0, "sleeve");
    ASSERT_TRUE(m_engine.RunUntil([&] { return hero->IsDownloaded(); }));
    // The wait above ended with the file downloaded, and this request starts the loading. The flag
    // is checked so that the next registration truly falls in the middle of it.
    Resources().GetMoonwickResource(m_engine.folder.Path("hero.bin"), REQUEST_LOAD_AT_ONCE);
    ASSERT_TRUE(hero->HasFlag(FLAG_FILE_LOADING));
    hero->RegisterModel(1, "sleeve");
    ASSERT_TRUE(RunUntilOnDevice(id));
    hero = Resources().GetMoonwickResource(id);
    hero->RegisterModel(kSleeve, m_engine.folder.Path("sleeve.bin"));

    // The first round sees what the loading left, the second what remains after Unload and a new
    // Load. The totals stay at 3 and 1 although key 1 is registered again in between.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(hero->GetTotalModel(), 3);
        EXPECT_EQ(hero->GetTotalAnimation(), 1);
        for (const int key : {0, 1, kSleeve}) {
            ASSERT_TRUE(RunUntilOnDevice(hero->GetModel(key, 0)->GetID()));
            EXPECT_EQ(hero->GetModel(key, 0)->GetTotalMesh(), 2);
        }
        // Taken before Unload and read after it, so a registered model must outlive the unloading
        // of the hero.
        const CModel* sleeve = hero->GetModel(0, 0);
        hero->Unload(LOAD_ALL);
        EXPECT_EQ(sleeve->GetAccessCount(), 0);
        hero->RegisterModel(1, "sleeve");
        ASSERT_EQ(hero->Load(LOAD_ALL), RESULT_OK);
    }
}

TEST_F(MoonwickTest, ModelsGetTheirPartOfTheSkeletonAndVerticesInModelSpace)
{
    SMainFile file = Hero();
    file.bones.push_back({"thumb", 1, {0, 2, 0, kPi / 2}, {}, true});
    // The mesh uses bones 2 and 3, and the thumb hangs from bone 1. The model keeps these three
    // and drops bone 0, so arm becomes its root and the stored indices 2, 3, 2 become 1, 2, 1.
    SMesh mesh{{{2, {1, 0, 0}}, {3, {1, 1, 0}, {0, 0, 5}}, {2}}, {{2, 0, 1}}};
    file.bodyParts[0].models = {{"glove", {mesh}}};
    const auto hero = Open(file);
    const CModel& glove = *hero->GetModel(3, 0);

    const std::span<const CBone> bones = glove.GetBoneStructure().GetBones();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].name, "arm");
    EXPECT_EQ(bones[0].parent, kNoBone);
    EXPECT_EQ(bones[2].parent, 0);
    EXPECT_TRUE(IsNear(bones[1].offsetMatrix * CVector3(41, 28, 0), kAxisX));

    // The thumb turns y into z and z into -y, and then mirrors.
    const CVertexData& vertices = *glove.GetMesh(0)->GetVertexData();
    // The stored (1, 1, 0) is turned into (1, 0, 1) and mirrored into (-1, 0, -1). Added to the
    // thumb's place at (40, 18, 0), that gives (39, 18, -1).
    EXPECT_TRUE(IsNear(vertices.GetPosition()[1], {39, 18, -1}));
    // The stored normal (0, 0, 5) turns into (0, -5, 0), is mirrored into (0, 5, 0) and must come
    // out with length 1.
    EXPECT_TRUE(IsNear(vertices.GetNormal()[1], kAxisY));
    EXPECT_TRUE(std::ranges::equal(vertices.GetBoneIndex(), std::array{1u, 2u, 1u}));
    EXPECT_TRUE(IsNear(*glove.GetBoundingBox(), {{39, 18, -1}, {41, 28, 0}}));
    EXPECT_EQ(glove.GetResourceVersion(), 18);
}

TEST_F(MoonwickTest, MeshesAreDrawnWithTheLastMaterialOfTheirStoredTextureNumber)
{
    SMainFile file = Hero();
    file.flaggedTextures = {1};
    std::vector<SMesh> meshes = {Square(0, 1, 1), Square(0, 1, 0), Square(0, 1, 1), Square(0, 1, 99)};
    meshes[2].textureName = "green.bin";
    meshes[3].textureName = "New.tga";
    meshes[3].flagged = true;
    file.bodyParts[0].models = {{"patchwork", meshes}};
    const auto hero = Open(file);
    CModel& model = *hero->GetModel(0, 0);

    // Each mesh brings a material of its own, in mesh order, but is drawn with the last one of the
    // same number. Meshes 0 and 2 both store 1, so mesh 0 uses material 2. The 99 of mesh 3 falls
    // back to material 0, although its name still makes a material.
    const std::tuple<const char*, bool, int> expected[] = {
        {"Green.tga", true, 2}, {"Red.tga", false, 1}, {"Green.tga", true, 2}, {"New.tga", true, 0}};
    for (int index = 0; const auto& [name, twoSided, drawnWith] : expected) {
        const CMaterialData& material = *model.GetCurrentMaterialData(index);
        EXPECT_EQ(material.GetName(), name);
        EXPECT_EQ(material.IsTwoSided(), twoSided);
        EXPECT_EQ(model.GetMesh(index++)->GetMaterialIndex(), drawnWith);
    }
}

TEST_F(MoonwickTest, ChannelsRepeatTheLastValueOfEachRun)
{
    SMainFile file = Hero();
    file.sequences[0].frames = 7;
    // A run is a list of values and the number of frames it covers, here 4 + 1 + 2 = 7. The
    // channel reads 2, -4, -4, -4, 6, 8, 10, and the expected x is 10 plus half of that: frame 5
    // gives 10 + 8 / 2 = 14.
    file.sequences[0].tracks = {{{0, kX}, {{{2, -4}, 4}, {{6}, 1}, {{8, 10}, 2}}}};
    const auto hero = Open(file);
    for (int frame = 0; const float x : {11, 8, 8, 8, 13, 14, 15})
        EXPECT_TRUE(IsNear(LocalPose(*hero->GetAnimation(0, 0), frame++)[0].GetPosition(), {x, 16, 0}));
}

TEST_F(MoonwickTest, AnswersForNamesGroupsAndSkins)
{
    SMainFile file = Hero();
    for (const char* name : {"run", "jump"})
        file.sequences.push_back({.name = name, .companion = true});
    file.animationGroups = 2;
    file.opacityMaps.push_back({1, "Veil.tga"});
    const auto hero = Open(file);

    CMoonwickResource::NameMap names;
    // Both calls fill the same map. Group 1 holds the last two of four sequences, numbered as in
    // the whole file, and group 2 is past the end and adds nothing.
    hero->GetAnimationNameList(names, 1);
    hero->GetAnimationNameList(names, 2);
    EXPECT_EQ(names, (CMoonwickResource::NameMap{{"run", 2}, {"jump", 3}}));
    EXPECT_EQ(hero->GetBodyPartNames(), (CMoonwickResource::NameMap{{"trunk", 0}, {"limb", 1}}));
    EXPECT_EQ(hero->GetAnimationIndex("wave"), 1);
    EXPECT_EQ(hero->GetAnimationIndex("fly"), -1);
    EXPECT_EQ(hero->GetAnimation(9, 0), hero->GetAnimation(0, 0));
    EXPECT_EQ(hero->GetModel(0x20001, 0), nullptr);

    const std::string veil = m_engine.folder.Path("veil.bin");
    EXPECT_EQ(hero->GetMaterialName(0), "Green.tga");
    EXPECT_EQ(hero->GetMaterialName(2), "");
    EXPECT_EQ(hero->GetMaterialName(3), "");
    // The lookup ignores letter case and extension, so GREEN.png finds the map of Green.tga. The
    // answer is built from the name alone: no veil.bin was written.
    EXPECT_EQ(hero->GetOpamapName(1, "GREEN.png"), veil);
    EXPECT_EQ(hero->GetOpamapName(0, "Red.tga"), veil);
    EXPECT_EQ(hero->GetOpamapName(1, "Red.tga"), "");
    EXPECT_EQ(Open({.textures = {"Red.tga"}, .skinGroups = {0}})->GetMaterialName(0), "");
}

TEST_F(MoonwickTest, AServerKeepsCompanionsAndImagesInFoldersOfTheirOwn)
{
    const STRING address = "http://host/game/people/hero.bin";
    CMoonwickResource hero(m_engine.GetContext(), address);
    WriteWholeFile(hero.GetLocalPath(), BuildMain(Hero()).bytes);
    ASSERT_EQ(hero.Load(LOAD_ALL), RESULT_OK);
    hero.RegisterModel(1, "__head");
    // REQUEST_NO_CHECK gives a companion whose file was never written, which is enough to read its
    // address. Two leading underscores in the name put a c in front of the folder.
    EXPECT_EQ(hero.GetModel(kSleeve, REQUEST_NO_CHECK)->GetResourceName(), "http://host/game/hero_body/sleeve.bin");
    EXPECT_EQ(hero.GetModel(1, REQUEST_NO_CHECK)->GetResourceName(), "http://host/game/chero_body/__head.bin");
    EXPECT_EQ(hero.GetAnimation(kWave, REQUEST_NO_CHECK)->GetResourceName(), "http://host/game/hero_anim/wave.bin");

    // The first letter picks the folder: m, w, j and k give 0 to 3, the other two names here 4.
    // Two leading underscores are passed over for this and add a c, while the single one of _map
    // counts as its first character.
    const std::pair<const char*, const char*> images[] = {
        {"Man.tga", "../image0/man.bin"},   {"__wig.tga", "../cimage1/__wig.bin"}, {"jaw", "../image2/jaw.bin"},
        {"kilt.png", "../image3/kilt.bin"}, {"_map.tga", "../image4/_map.bin"},    {"Skin.tga", "../image4/skin.bin"},
    };
    for (const auto& [texture, path] : images)
        EXPECT_EQ(Moonwick::GetImagePath(texture, address), path);
}

TEST_F(MoonwickTest, ABadPartIsLeftOutAndABadTableFailsTheFile)
{
    constexpr int kRefused = -1;
    // Each row spoils a fresh copy of the hero, which holds two models and two animations. A count
    // of 3 means that just the spoiled part is missing.
    const struct {
        const char* fault;
        void (*spoil)(SMainFile&);
        int parts; ///< Models and animations.
    } cases[] = {
        {"none", [](SMainFile&) {}, 4},
        {"first sequence outside", [](SMainFile& f) { f.sequences[0].companion = true; }, 4},
        {"no skeleton", [](SMainFile& f) { f.sequences.clear(); }, 2},
        {"vertex", [](SMainFile& f) { f.bodyParts[0].models[0].meshes[0].triangles[1][2] = 4; }, 3},
        {"bone", [](SMainFile& f) { f.bodyParts[0].models[0].meshes[0].vertices[0].bone = 3; }, 3},
        {"texture", [](SMainFile& f) { f.bodyParts[0].models[0].meshes[0].texture = 2; }, 3},
        {"frames", [](SMainFile& f) { f.sequences[0] = {.name = "long", .frames = 65536}; }, 3},
        {"frames times bones",
         [](SMainFile& f) {
             // Bones 3 to 16 bring the total to 17, so the sequence asks for 65535 * 17 =
             // 1,114,095 bone poses, although its frame number is below the refused 65536.
             f.sequences[0] = {.name = "long", .frames = 65535};
             for (int bone = 3; bone < 17; ++bone)
                 f.bones.push_back({std::to_string(bone), 0});
         },
         3},
        {"empty run",
         [](SMainFile& f) {
             f.sequences[0].tracks[{0, kX}] = {{{1}, 1}, {{}, 0}};
         },
         3},
        {"more bones than the device takes",
         [](SMainFile& f) {
             // A model keeps the bones that its vertices need, so each added bone gets a vertex.
             // Bones in the main file alone would not make the model larger.
             for (int bone = 3; bone < 2000; ++bone) {
                 f.bones.push_back({std::to_string(bone), 0});
                 f.bodyParts[0].models[0].meshes[0].vertices.push_back({bone});
             }
         },
         3},
        {"version", [](SMainFile& f) { f.version = 14; }, kRefused},
        {"parent", [](SMainFile& f) { f.bones[1].parent = 1; }, kRefused},
        {"name", [](SMainFile& f) { f.textures[0].assign(80, 'x'); }, kRefused},
    };
    for (const auto& [fault, spoil, parts] : cases) {
        SMainFile file = Hero();
        spoil(file);
        CMoonwickResource hero(m_engine.GetContext(), m_engine.folder.Write("hero.bin", BuildMain(file).bytes));
        EXPECT_EQ(hero.Load(LOAD_FILE), parts == kRefused ? RESULT_FAIL : RESULT_OK) << fault;
        EXPECT_EQ(hero.GetTotalModel() + hero.GetTotalAnimation(), std::max(parts, 0)) << fault;
    }
    EXPECT_EQ(CMoonwickResource(nullptr, m_engine.folder.Write("hero.bin", BuildMain(Hero()).bytes)).Load(LOAD_FILE),
              RESULT_FAIL);
}

TEST_F(MoonwickTest, ABodyFileNamesItsBonesFromVersion18On)
{
    const auto hero = Open();
    const auto read = [&](int version, const std::string& boneName) {
        const std::string name = boneName + std::to_string(version);
        m_engine.folder.Write(name + ".bin", BuildBody({Square(0, 8)}, {boneName}, version).bytes);
        hero->RegisterModel(1, name);
        CModel& body = *hero->GetModel(1, 0);
        return IsSucceeded(body.Load(LOAD_FILE)) ? body.GetBoneStructure().GetBoneName(0) : STRING("refused");
    };
    // Version 17 goes by number: the vertices on bone 0 get bone 0 of the main file, root. From 18
    // on the name decides, and one that the main file does not know makes the load fail.
    EXPECT_EQ(read(17, "hand"), "root");
    EXPECT_EQ(read(18, "hand"), "hand");
    EXPECT_EQ(read(18, "wing"), "refused");
    EXPECT_TRUE(m_engine.log.Contains("new bone added. it's abnormal."));
}

TEST(MoonwickReader, TablesCannotListTheSameBytesWithoutEnd)
{
    const std::vector<uint8_t> bytes(100);
    CMoonwickReader reader(bytes);
    int tables = 0;
    // Each table covers the whole buffer, 25 * 4 = 100 bytes. After 16 of them, 1600 bytes in
    // total, the reader answers with an empty array. The bound of 1000 ends the loop should that
    // limit ever be lost.
    while (tables < 1000 && !reader.ReadArray<int32_t>(0, 25).empty())
        ++tables;
    EXPECT_EQ(tables, 16);
}

/// Cut at every length, and with each number set to -1 and to the largest of its size.
template <class Try>
void ForEachDamage(const SBuiltFile& file, Try attempt)
{
    for (size_t length = 0; length < file.bytes.size(); ++length)
        attempt(file.bytes.substr(0, length), true);
    // The low byte comes first, so the last byte decides the sign: FF FF FF FF is -1, FF FF FF 7F
    // is 2147483647. Each attempt changes one number in a fresh copy.
    for (const auto& [place, size] : file.numbers) {
        for (const char top : {'\xFF', '\x7F'})
            attempt(std::string(file.bytes).replace(place, size, std::string(size - 1, '\xFF') + top), false);
    }
}

TEST_F(MoonwickTest, DamagedFilesAreLoadedOrRefused)
{
    CGlobalData* context = m_engine.GetContext();
    const std::string main = BuildMain(Hero()).bytes;
    const std::vector<uint8_t> data = AsBytes(main.substr(256));
    CMoonwickReader reader(data);
    const auto shared = MakeReference<CMoonwickSharedData>(0);
    shared->Read(reader);
    CLogger::Instance()->Disable();

    ForEachDamage(BuildMain(Hero()), [&](const std::string& bytes, bool cut) {
        CMoonwickResource hero(context, m_engine.folder.Write("damaged.bin", bytes));
        const bool loaded = IsSucceeded(hero.Load(LOAD_FILE));
        // A cut main file may still load, but with one model at most. With a changed number both
        // may survive, and a refused file has none.
        EXPECT_LE(hero.GetTotalModel(), !loaded ? 0 : cut ? 1 : 2) << bytes.size();
    });
    ForEachDamage(Sleeve(), [&](const std::string& bytes, bool cut) {
        CMoonwickExternModelResource body(context, m_engine.folder.Write("damaged.bin", bytes), shared.Get());
        const bool loaded = IsSucceeded(body.Load(LOAD_FILE));
        // A cut companion must be refused whole. One with a changed number may still load, and
        // then both meshes must be there; after a refusal none may remain.
        EXPECT_FALSE(loaded && cut) << bytes.size();
        EXPECT_EQ(body.GetTotalMesh(), loaded ? 2 : 0);
    });
    ForEachDamage(Wave(), [&](const std::string& bytes, bool cut) {
        CMoonwickExternAnimationResource wave(context, m_engine.folder.Write("damaged.bin", bytes), shared.Get(),
                                              {30, true, 3});
        const bool loaded = IsSucceeded(wave.Load(LOAD_FILE));
        EXPECT_FALSE(loaded && cut) << bytes.size();
        EXPECT_EQ(wave.GetTotalFrame(), loaded ? 3 : 0);
    });
}

} // namespace
} // namespace zarn
