/*
 * Runs skeletal animations and morphs through loading, playing, editing and saving. Test files are
 * built in memory with tagged writers, written to the engine's folder and opened as resources, and
 * what is saved again is compared byte by byte. The device tests also draw white rectangles and
 * measure where the white pixels end up, so that a wrong pose shows as wrong bounds. The remaining
 * tests cover shared keys, size limits, bad references and damaged files.
 */
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "Main/ResourceFramework/Assets/Animation/FrameAnimation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForMorphing.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"
#include "tests/Support/Assets/AnimationLayouts.h"
#include "tests/Support/Assets/ModelTest.h"
#include "tests/Support/Assets/TaggedWriter.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

namespace zarn {
namespace {

using namespace animation;

// Opens resources directly from bytes, without the resource manager. Open and Saved use fixed file
// names, so a second call overwrites the file of the first.
class AnimationTest : public CModelTest {
protected:
    /// Null when the file is refused, which must leave nothing behind.
    template <class T>
    std::unique_ptr<T> Open(const std::string& bytes)
    {
        auto resource = std::make_unique<T>(m_engine.GetContext(), m_engine.folder.Write("file", bytes));
        if (IsSucceeded(resource->Load(LOAD_FILE)))
            return resource;
        // A refused load must leave the frame count at 0, which every caller that expects a
        // refusal thereby checks too.
        EXPECT_FALSE(resource->GetTotalFrame());
        return nullptr;
    }

    std::string Saved(CResourceObject& resource, int version)
    {
        const bool saved = IsSucceeded(resource.Save(false, version, m_engine.folder.Path("saved")));
        // The word stands in for the bytes, so a test can expect a refusal with the same
        // comparison that it uses for contents.
        return saved ? m_engine.folder.Read("saved") : "refused";
    }

    static CMatrix4 LowerBoneAt(const CAnimation& animation, float position)
    {
        // Bones 0 and 1 map to themselves, so the lower bone arrives in pose[1]. The null settings
        // make the animation use its default ones, and no CalcBoneMatrix follows, so the matrix is
        // the one that the animation wrote.
        const BoneIndex map[] = {0, 1};
        CMatrix4 pose[2];
        CHelperForAnimation helper(map, pose);
        animation.PlayAnimation(position, nullptr, &helper);
        return pose[1];
    }
};

/// Draws white rectangles.
class AnimationThreadTest : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Restart(2);
    }

    /// With a skeleton, each rectangle follows the bone of its number.
    std::unique_ptr<CModel> MakeModel(const std::vector<CRect4>& rectangles, const CBoneStructure* skeleton = nullptr)
    {
        // Materials are finished before the skeleton and the meshes go in, and the meshes are
        // finished before the model is loaded on the device.
        auto model = std::make_unique<CModel>(m_engine.GetContext(), "shape");
        auto material = std::make_shared<CMaterialData>("white");
        material->InsertMaterialElementDirectly(
            std::make_unique<CMaterialDiffuseData>(nullptr, CVector4(1, 1, 1, 1), "", SImageProp()));
        model->InsertMaterialDataForExporter(material, true);
        model->FinishMaterialDataForExporter();
        if (skeleton)
            model->SetBoneDataForExporter(*skeleton);

        // The corners run left top, right top, right bottom, left bottom, and both triangles share
        // the diagonal from corner 0 to corner 2.
        const uint16_t corners[] = {0, 2, 1, 0, 3, 2};
        const CFaceData faces(4, corners);
        for (uint32_t bone = 0; const auto& [left, top, right, bottom] : rectangles) {
            CVertexData vertices(
                4, CVertexData::ConvertMyFVFToDxFVFCode(LAYOUT_POSITION | (skeleton ? +LAYOUT_ONE_BONE : 0u)));
            std::ranges::copy(std::array{CVector3(left, top, 0), CVector3(right, top, 0), CVector3(right, bottom, 0),
                                         CVector3(left, bottom, 0)},
                              vertices.GetPositionForModification().begin());
            // bone++ is evaluated once for each rectangle, so its four corners share one number: 0
            // for the first rectangle, 1 for the second.
            std::ranges::fill(vertices.GetBoneIndexForModification(), bone++);
            model->InsertMeshForExporter(MakeReference<CMesh>(0, &vertices, &faces));
        }
        model->FinishInsertData();
        EXPECT_EQ(model->Load(LOAD_DEVICE), RESULT_OK);
        return model;
    }

    CPicture Draw(CModel& model, const CHelperForModelRender& helper)
    {
        BeginFrame2D();
        EXPECT_EQ(model.Render(&m_device, &helper, nullptr, DRAW_UNLIT), RESULT_OK);
        return ReadWindow();
    }

    // The inner braces make a vector that holds the number 0, not a vector of length 0.
    const std::vector<int> m_passes[1] = {{0}};
};

// Each case poses the skeleton afresh, draws the strip with the resulting palette and compares the
// bounds of the white pixels. It also checks the position that PlayAnimation returns for the next
// call.
TEST_F(AnimationThreadTest, AStripTakesItsPoseBetweenFramesAndAcrossTheEndOfALoop)
{
    const auto id =
        Resources().GetAnimation(m_engine.folder.Write("bend.hwa", AnimationFile(kBend).Bytes()), 0)->GetID();
    // Loading goes on while the engine runs, so the animation is used only once it has reached the
    // device.
    ASSERT_TRUE(RunUntilOnDevice(id));
    const CAnimation& animation = *Resources().GetAnimation(id);
    CBoneStructure skeleton = animation.GetBoneStructure();
    const auto strip = MakeModel({{0, -2, 16, 2}, {16, -2, 32, 2}}, &skeleton);

    // Three quarters of the way to frame 1 the strip starts at x = 14 and has a right angle.
    const CRect4 straight{8, 30, 40, 34}, bent{14, 30, 32, 48};
    // In the bent pose the first rectangle covers x 14 to 30. The second hangs down from x = 30,
    // covering x 28 to 32 and y 32 to 48, and together they give 14, 30, 32, 48. The loop is two
    // frames long, so 2.75 continues at 0.75, and -0.75 played backwards at 1.25.
    const struct {
        float fps, position, next;
        bool finished;
        CRect4 bounds;
    } cases[] = {
        {1, 0, 0, false, straight}, {1, 0.75f, 0.75f, false, bent}, {1, 1.25f, 1.25f, false, bent},
        {1, 2, 0, true, straight},  {1, 2.75f, 0.75f, true, bent},  {-1, -0.75f, 1.25f, true, bent},
    };
    const BoneIndex map[] = {0, 1};
    for (const auto& [fps, position, next, finished, bounds] : cases) {
        SCOPED_TRACE(position);
        // The settings are a copy, so changing the speed leaves the animation's own defaults alone
        // for the next case.
        SAniInfo info = animation.GetDefaultAniInfo();
        info.fps = fps;
        // Helpers add weighted matrices to the palette, so the pose of the previous case must be
        // cleared first.
        skeleton.InitializeBoneMatrix();
        CHelperForAnimation helper(map, skeleton.GetPalette(), 1, skeleton.GetWeights());
        EXPECT_EQ(animation.PlayAnimation(position, &info, &helper), next);
        EXPECT_EQ(helper.IsFinished(), finished);
        // Bones that nothing wrote get their own matrix first. CalcBoneMatrix then carries each
        // parent's movement down to its children, so it has to come last before drawing.
        skeleton.FillEmptyBoneMatrix();
        skeleton.CalcBoneMatrix();
        EXPECT_EQ(Draw(*strip, {map, skeleton.GetPalette(), m_passes}).BoundsOf(colors::kWhite), bounds);
    }
}

// Blends the same morph in two ways: by handing two frames and a fraction to the renderer, and by
// computing the vertices into a buffer that replaces the square's own.
TEST_F(AnimationThreadTest, AMorphBlendsOnTheProcessorAndOnTheDevice)
{
    const auto id = Resources().GetMorphing(m_engine.folder.Write("stretch", MorphFile().Bytes()), 0)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    CMorphing& morph = *Resources().GetMorphing(id);
    CResourceDevice* device = ModelDevice();
    const auto square = MakeModel({{8, 8, 16, 16}});

    // The arrays have one entry because the square has one mesh. They hold frames 1 and 2 of the
    // morph, whose vertices must be on the device before the draw that names them.
    CVertexData* const first[] = {morph.GetVertexDataAtFrame(1, 0)};
    CVertexData* const second[] = {morph.GetVertexDataAtFrame(2, 0)};
    ASSERT_EQ(first[0]->LoadDataOnDevice(device), RESULT_OK);
    ASSERT_EQ(second[0]->LoadDataOnDevice(device), RESULT_OK);
    // In frame 1 the second corner is moved by 8 and in frame 2 by 24. A quarter of the way that
    // is 8 + 0.25 * 16 = 12, so the right edge goes from 16 to 28 while the left one stays.
    EXPECT_TRUE(Draw(*square, {{}, {}, m_passes, {}, 0.25f, first, second}).HasOnlyIn({8, 8, 28, 16}, colors::kWhite));

    const CVertexData* const bases[] = {square->GetMesh(0)->GetVertexData()};
    // Working on a copy keeps the square's own vertices unchanged, as they are the base that the
    // helper starts from.
    CVertexData result = *bases[0];
    CVertexData* const results[] = {&result};
    CHelperForMorphing helper(results, bases);
    EXPECT_EQ(morph.CalcCustomizing(0.5f, 2, &helper, CMorphing::kAllMeshes), RESULT_OK);
    // The last frame is number 2, so 2.5 lies past the end and is refused.
    EXPECT_EQ(morph.CalcCustomizing(0, 2.5f, &helper, 0), RESULT_INVALID_CALL);
    ASSERT_EQ(result.LoadDataOnDevice(device), RESULT_OK);
    EXPECT_TRUE(Draw(*square, {{}, {}, m_passes, results}).HasOnlyIn({8, 8, 36, 16}, colors::kWhite));
    // Vertices that are destroyed while still on the device would log a complaint, which the last
    // line of this test looks for.
    result.UnloadDataOnDevice(device, false);

    const SAniInfo backwards{-1, true, 0, 2, 3}, tooLong{1, false, 0, 9, 10};
    EXPECT_EQ(morph.PlayAnimation(-0.75f, &backwards, &helper, 0), 1.25f);
    // PlayAnimation puts only the blended frame into the result, so the corner is at 12 here and
    // not at 16 + 12.
    EXPECT_EQ(result.GetPosition()[1], CVector3(12, 0, 0));
    // These settings claim ten frames where the morph has three. Position 7.5 therefore takes the
    // last frame, whose corner is at 24.
    morph.PlayAnimation(7.5f, &tooLong, &helper, 0);
    EXPECT_EQ(result.GetPosition()[1], CVector3(24, 0, 0));

    ASSERT_EQ(morph.Unload(LOAD_DEVICE), RESULT_OK);
    // Once its data is unloaded, the morph answers with 0 and null instead of reading frames that
    // are gone.
    EXPECT_EQ(morph.PlayAnimation(1, &tooLong, &helper, 0), 0);
    EXPECT_EQ(morph.GetVertexDataAtFrame(0, 0), nullptr);
    EXPECT_FALSE(m_engine.log.Contains("you must call UnloadDataOnDevice"));
}

TEST_F(AnimationTest, EveryLayoutGivesTheSameAnimation)
{
    // The two keys of the lower bone have x = 16 with scale 1 and x = 20 with scale 3. Halfway
    // that is x = 18 and scale 2, so the point (1, 1, 1) lands on (18 + 2, 2, 2).
    const Frames grow = {{{{}, {16}}}, {{{}, {20, 0, 0, 3}}}};
    const std::pair<int, const char*> layouts[] = {{1, ""}, {3, ""}, {4, "1"}, {4, "2"}, {5, "2"}};
    for (const auto& [version, layout] : layouts) {
        SCOPED_TRACE(testing::Message() << version << layout);
        const auto animation = Open<CFrameAnimation>(AnimationFile(grow, version, layout).Bytes());
        ASSERT_TRUE(animation);
        EXPECT_TRUE(IsNear(LowerBoneAt(*animation, 0.5f) * kOneVector, {20, 2, 2}));
        // Whichever layout was read, saving writes the default layout of the version asked for.
        // Version 3 can be read but not written for an animation, while a morph can still be saved
        // as 3.
        EXPECT_EQ(Saved(*animation, 4), AnimationFile(grow, 4).Bytes());
        EXPECT_EQ(Saved(*animation, 5), AnimationFile(grow, 5).Bytes());
        EXPECT_EQ(Saved(*animation, 3), "refused");

        const auto morph = Open<CMorphing>(MorphFile(version).Bytes());
        ASSERT_TRUE(morph);
        EXPECT_EQ(Saved(*morph, 3), MorphFile(3, true).Bytes());
        EXPECT_EQ(Saved(*morph, 4), MorphFile(4, true).Bytes());
    }
}

TEST_F(AnimationTest, RepeatedKeysAreSharedAndAnEditChangesOneFrameOnly)
{
    // Frame 3 refers to a key that is about to become a reference itself.
    const auto file = [](SKey second, SKey third, SKey fourth) {
        // Four frames: the upper bone keeps its first key throughout, and the arguments are the
        // lower bone's keys in frames 1, 2 and 3.
        return AnimationFile({{{{}, {1}}}, {{SameAs(0), second}}, {{SameAs(0), third}}, {{SameAs(0), fourth}}}).Bytes();
    };
    const auto animation = Open<CFrameAnimation>(file({1}, {2}, SameAs(1)));
    // Frame 1 repeats the key of frame 0 and becomes a reference to it. Frame 3 referred to frame
    // 1 and must now name frame 0, because a reference may not point at another reference.
    animation->OptimizeForExporter();
    EXPECT_EQ(Saved(*animation, 4), file(SameAs(0), {2}, SameAs(0)));

    const auto modify = [&](int frame, int bone) {
        return animation->ModifySampleBoneData(frame, bone, {9, 0, 0}, kIdentityQuaternion, kIdentityQuaternion,
                                               kOneVector, 1);
    };
    EXPECT_EQ(modify(0, 1), RESULT_OK);
    // Frame 0 now has x = 9 and frame 1 still has 1, so halfway it is 5. Had the edit reached the
    // shared key of frame 1 as well, it would be 9.
    EXPECT_EQ(LowerBoneAt(*animation, 0.5f).GetPosition().x, 5);
    // Frames run from 0 to 3 and bones from 0 to 1, so 4 and 2 are the first numbers out of range.
    EXPECT_EQ(modify(4, 1), RESULT_INVALID_CALL);
    EXPECT_EQ(modify(0, 2), RESULT_INVALID_CALL);

    // The default settings still speak of four frames.
    EXPECT_EQ(animation->SetTotalFrameForExporter(INT32_MAX, true), RESULT_FAIL);
    EXPECT_EQ(animation->SetTotalFrameForExporter(1, true), RESULT_OK);
    // Position 2.5 now lies beyond the only frame. The result is the identity, with no trace of
    // the 9 from the edit.
    EXPECT_EQ(LowerBoneAt(*animation, 2.5f), kIdentityMatrix);
}

TEST_F(AnimationTest, FramesTimesBonesAreBounded)
{
    CBoneStructure skeleton;
    for (int bone = 0; bone < 32; ++bone)
        skeleton.AddBone("", STRING::Formatted("bone%d", bone), kIdentityMatrix, kIdentityMatrix);
    CFrameAnimation animation(m_engine.GetContext(), "built");
    animation.SetBoneDataForExporter(skeleton);

    // 32 bones times 32768 frames make 1048576 keys, which is still accepted. One frame more is
    // refused and leaves the earlier count in place.
    EXPECT_EQ(animation.SetTotalFrameForExporter(32768, false), RESULT_OK);
    EXPECT_EQ(animation.SetTotalFrameForExporter(32769, true), RESULT_FAIL);
    EXPECT_EQ(animation.GetTotalFrame(), 32768);
}

TEST_F(AnimationTest, ReferencesAndParentsMustPointBackwards)
{
    // Frame 0 is the one valid target for frame 2 here: -1 does not exist, frame 1 is itself a
    // reference, 2 is the frame itself and 3 comes later.
    for (const int frame : {-1, 1, 2, 3}) {
        const Frames frames = {{}, {{{}, SameAs(0)}}, {{{}, SameAs(frame)}}, {}};
        EXPECT_FALSE(Open<CFrameAnimation>(AnimationFile(frames).Bytes())) << frame;
    }
    for (const int parent : {-2, 1, 2})
        EXPECT_FALSE(Open<CFrameAnimation>(AnimationFile(kBend, 4, "2", parent).Bytes())) << parent;
}

TEST_F(AnimationTest, DamagedFilesAreLoadedOrRefused)
{
    // Nearly every attempt below is a refusal, and logging them all would flood the output.
    CLogger::Instance()->Disable();
    // The pointer is always null and only tells the template which resource type to open.
    const auto damage = [this]<class T>(const CTaggedWriter& file, T*) {
        // Only the speed and the looping flag, with their tags, may be missing.
        const std::string bytes = file.Bytes();
        // The speed takes four bytes, the flag one, and each has a tag of one byte, seven in all.
        // A file cut anywhere within these last seven still loads, and a shorter one is refused.
        for (size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(Open<T>(bytes.substr(0, length)) != nullptr, length >= bytes.size() - 7) << length;
        // Either outcome is fine for a spoiled copy. Open still checks that a refused one has no
        // frames.
        for (const std::string& spoiled : file.DamagedCopies())
            Open<T>(spoiled);
    };
    damage(AnimationFile({{{{}, {1, 0, 0, 2}}}, {{{}, SameAs(0)}}}), static_cast<CFrameAnimation*>(nullptr));
    damage(AnimationFile(kBend, 1), static_cast<CFrameAnimation*>(nullptr));
    damage(MorphFile(), static_cast<CMorphing*>(nullptr));

    // The header claims INT32_MAX meshes and no frames. Loading succeeds but keeps no meshes, so
    // the count in the file is not taken at its word.
    const auto frameless = Open<CMorphing>(CTaggedWriter().Int(4).Text("1").UInt(INT32_MAX).UInt(0).Bytes());
    ASSERT_TRUE(frameless);
    EXPECT_EQ(frameless->GetTotalMesh(), 0u);
}

TEST_F(AnimationTest, AMorphBuiltInMemorySavesTheBytesOfItsFile)
{
    CMorphing morph(m_engine.GetContext(), "built");
    // The totals, one mesh and two frames, come first, because frame data is accepted only for
    // frames within them.
    morph.SetTotalForExporter(1, 2);
    morph.SetDefaultAniInfoForExporter({.fps = 12, .looping = true});
    CTaggedWriter file;
    file.Int(4).Text("1").UInt(1).UInt(2);
    CVertexData vertices(1, FVF_POSITION);
    for (const int frame : {0, 1}) {
        vertices.SetOnePosition(0, {float(frame), 2, 3});
        EXPECT_EQ(morph.SetFrameDataForExporter(frame, 0, vertices), RESULT_OK);
        // Int returns the writer itself, so the frame number and the vertices are both appended to
        // the same file.
        WriteVertices(file.Int(frame), {{{float(frame), 2, 3}}}, 4);
    }
    // Frame 2 is past the end. The refused call must not change what is saved on the next line.
    EXPECT_EQ(morph.SetFrameDataForExporter(2, 0, vertices), RESULT_FAIL);
    EXPECT_EQ(Saved(morph, 4), file.Float(12).Bool(true).Bytes());
}

} // namespace
} // namespace zarn
