/*
 * Plays, fades and blends animations, turns single bones and morphs meshes through page scripts,
 * and checks the outcome mostly by the pixels of a red model. A test writes small generated files,
 * opens a page with one actor, then alternates script calls with frames. Taking a picture runs one
 * page frame itself, so a running animation moves on with each RedBounds, and the expected numbers
 * count that frame. Script globals such as `actor`, `marker` and the paths from AddSlide carry
 * state between Execute calls, so the page must be opened before they are used.
 */
#include "tests/Support/Assets/AnimationFiles.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using testing::ElementsAre;

const STestMaterial kRed{.diffuse = {1, 0, 0, 1}};

/// Each object stands upright at the origin, four times its size: a unit of its model is 64 pixels, x to the right
/// and y up from the middle of the window.
class CModelMotionTest : public CPageTest {
protected:
    void Show(const std::string& file, const std::string& content, bool withPlayer = true)
    {
        Write(file, content);
        // At 9.657 units the camera sees 9.657 * tan 22.5 degrees = 4 units up from the middle,
        // which are 64 pixels. A unit is then 16 pixels, or 64 with the scale of 4. The turn by 90
        // about x brings the model's front round to the camera.
        Open("file, withPlayer = '" + file + "', " + (withPlayer ? "true" : "false") + R"(
            space, camera = Scene({ 0, -9.657, 0 })
            actor = Make(FOID_3D_OBJECT, space, At(0, 0, 0, { 90, 0, 0 }, { 4, 4, 4 }),
                Kinds(FOID_BOUNDING_BOX, FOID_RENDER_RESOURCE), {
                CBoundingBox = { "CBoundingBox-v001", -1, -1, -1, 1, 1, 1, 50 },
                CRenderResource = { "CRenderResource-4", withPlayer, true, 1, false },
                CAnimationPlayer = { "CAnimationPlayer-v001", 0 },
            })
            G.SetModel(actor, 0, file)
        )");
    }

    CRect4 RedBounds() { return Picture().BoundsOf(colors::kRed); }
};

/// The strip covers (48, 32) to (80, 96) at rest. A frame of the page is half a frame of an animation at speed 25.
class AnimationPageTest : public CModelMotionTest {
protected:
    static inline const CRect4 kRest{48, 32, 80, 96};

    void ShowStrip(bool withPlayer = true)
    {
        Show("strip.hwm", WriteModel(MakeSkinnedStripModel(kRed)).Bytes(), withPlayer);
        AddMarker();
    }

    /// An object without a look, whose position is then that of the bone it follows.
    void AddMarker()
    {
        Execute(R"(
            marker = Make(FOID_3D_OBJECT, space, Kinds(0, 0))
            function Follow(bone) G.SetMoveTarget(actor, marker, bone, 0,0,0, 0,0,0, 1,1,1, 0,0,0, 0,0,0, 1,1,1) end
        )");
    }
    // The type picks the position (0), the rotation in degrees (1) or the scale (2). Positions
    // leave out the actor's scale of 4: frame 4 of a slide by 0.125 reads 0.5.
    CVector3 Marker(int type = 0) { return EvalVector("G.GetMotionData(marker, " + std::to_string(type) + ")"); }

    /// Five frames, in which the root goes `step` further each. The global `name` is its path. It is loaded.
    void AddSlide(const std::string& name, const CVector3& step, std::vector<STestBone> bones = {{"root"}})
    {
        std::vector<std::vector<STestKey>> frames;
        // A frame holds one key for each bone, so the same key is repeated. A step of 0.125 is 8
        // pixels a frame.
        for (const float time : {0, 1, 2, 3, 4})
            frames.emplace_back(bones.size(), STestKey{{step.x * time, step.y * time, step.z * time}});
        Execute(name + " = '" + Write(name + ".hwa", WriteAnimation(bones, frames, 25, false).Bytes()) + "'");
        // A second object sets the animation, so the file gets loaded without touching the actor's
        // own player. A later SetAnimation can then be checked frame by frame.
        Execute("loader = Make(FOID_3D_OBJECT, space, Kinds(0, FOID_RENDER_RESOURCE),"
                "  { CRenderResource = { 'CRenderResource-4', true, false, 1, false } })"
                "G.SetAnimation(loader, 1, " +
                name + ")");
        Settle();
    }

    void ListenToPlayer()
    {
        Execute(R"(
            On(actor, MSG_ANIMATION_NOTIFY, function(data) Report(tonumber(data:match("^[^|]*")), data:match('|(.*)')) end)
            ListenWithText(actor, MSG_ANIMATION_FINISHED, "end")
        )");
    }

    /// The reports of so many frames, each after the number of the step that posted it.
    Texts Hear(int steps)
    {
        Texts heard;
        // The last step is included, so Hear(12) runs 13 frames. The reports are emptied after
        // each frame, which ties them to their step; any left from before would count under step
        // 0.
        for (int step = 0; step <= steps; ++step) {
            RunFrames();
            for (const std::string& report : TakeReports())
                heard.push_back(std::to_string(step) + ": " + report);
        }
        return heard;
    }
};

TEST_F(AnimationPageTest, ASkinnedModelPlaysPausesAndSeeks)
{
    ShowStrip();
    AddSlide("right", {0.125f, 0, 0});
    EXPECT_EQ(RedBounds(), kRest);
    EXPECT_EQ(Eval("G.GetBoneData(actor)"), "root -1 tip 0");
    EXPECT_EQ(Eval("G.GetCurrentAnimationFrameTime(actor, 1)"), "");

    Execute("G.SetAnimation(actor, 1, 'right.hwa')");
    RunFrames(3);
    // Three page frames and the picture's own make 4 * 0.5 = 2 animation frames, which is 0.25
    // units or 16 pixels to the right.
    EXPECT_EQ(RedBounds(), CRect4(64, 32, 96, 96));

    Execute("G.PauseAnimation(actor, true)");
    RunFrames(5);
    EXPECT_EQ(RedBounds(), CRect4(64, 32, 96, 96));
    EXPECT_THAT(EvalNumbers("G.GetCurrentAnimationFrameTime(actor, 1)"), ElementsAre(testing::DoubleNear(2, 1e-4), 5));

    // A time past the end is held at the last frame, 4, which lies 32 pixels to the right.
    Execute("G.SetAnimationFrameTime(actor, 1, 100)");
    EXPECT_EQ(RedBounds(), CRect4(80, 32, 112, 96));
    Execute("G.SetAnimationFrameTime(actor, 1, 1)  G.SetAnimation(actor, 1, '')");
    // The picture adds half a frame to frame 1, and 1.5 * 8 = 12 pixels. Playing goes on, and the
    // second call has left the slide in place.
    EXPECT_EQ(RedBounds(), CRect4(60, 32, 92, 96));

    Execute("G.SetContentsTime(3)  G.SetMotionByContentsTime(actor, true, 2)");
    EXPECT_EQ(RedBounds(), CRect4(72, 32, 104, 96));
    Execute("G.StopAnimation(actor, 1)");
    EXPECT_EQ(Eval("G.GetCurrentAnimationFrameTime(actor, 1)"), "");
}

TEST_F(AnimationPageTest, EachPassageOfAFrameIsHeardOnce)
{
    ShowStrip();
    AddSlide("right", {0.125f, 0, 0});
    ListenToPlayer();
    Execute("for _, frame in ipairs({ 0, 1, 4, 9 }) do G.SetAnimationNotification(actor, right, frame, true) end");

    // At speed 25 a step is half a frame, so frame 1 is reached in step 2 and frame 4 in step 8.
    // At -35 a step goes 0.7 back from frame 4: step 4 is at 1.2, step 5 at 0.5 and so past frame
    // 1, and step 6 falls below 0 and ends. Frame 9 does not exist and stays silent.
    const std::pair<const char*, Texts> cases[] = {
        {"25, false", {"1: 0 go", "2: 1 go", "8: end go", "8: 4 go"}},
        {"25, true", {"1: 0 go", "2: 1 go", "8: end go", "8: 0 go", "8: 4 go", "10: 1 go"}},
        {"-35, false", {"1: 0 go", "1: 4 go", "5: 1 go", "6: end go", "6: 0 go"}},
    };
    for (const auto& [settings, expected] : cases) {
        Execute(std::string("G.SetAnimation(actor, 1, right, ") + settings + ", false, 0, -1, false, 'go')");
        EXPECT_EQ(Hear(12), expected) << settings;
    }

    Execute(
        "G.SetAnimationNotification(actor, right, 0, false)  G.SetAnimation(actor, 1, right, 25, false, false, 0, -1, "
        "false, 'go', 0, 2)");
    EXPECT_THAT(Hear(6), ElementsAre("2: 1 go", "4: end go"));
    // Passing nil takes off the notifications of all frames. At speed 100 a step is two frames, so
    // frame 4 comes in step 2, and with no text given the end is reported with the path.
    Execute("G.SetAnimationNotification(actor, right, nil, false)  G.SetAnimation(actor, 1, right, 100, false)");
    EXPECT_THAT(Hear(3), ElementsAre("2: end " + Eval("right")));
}

TEST_F(AnimationPageTest, AnimationsFadeBlendAndOverride)
{
    ShowStrip();
    AddSlide("right", {0.125f, 0, 0});
    // Its further bone changes the skeleton under the animation that is playing.
    AddSlide("up", {0, 0.125f, 0}, {{"root"}, {"tail", 0}});
    Execute("Follow('root')  G.SetAnimation(actor, 1, right)");
    RunFrames(10);

    // From frame 4, where it stands still.
    Execute("G.SetAnimation(actor, 1, up, 25, false, false, 80, -1, false, '', 4)");
    // A page frame is 20 ms, half of a 25th of a second, so the fade of 80 ms takes four of them.
    // The fifth ratio checks that the result then holds.
    for (const float ratio : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        RunFrames();
        EXPECT_TRUE(IsNear(Marker(), {0.5f * (1 - ratio), 0.5f * ratio, 0})) << ratio;
    }
    EXPECT_EQ(RedBounds(), CRect4(48, 0, 80, 64));

    for (const auto& [overrides, place] : {std::pair{"false", CVector3(0.25f, 0.25f, 0)}, {"true", {0.5f, 0, 0}}}) {
        Execute(std::string("G.SetAnimation(actor, 2, right, 25, false, false, 0, -1, ") + overrides + ")");
        RunFrames(10);
        EXPECT_TRUE(IsNear(Marker(), place)) << overrides;
    }

    // The sixth argument keeps an animation that already runs; a restart would be back near frame
    // 0.5. The y of 0 shows that the override from the last case also lasts, though this call does
    // not ask for it.
    Execute("G.SetAnimation(actor, 2, right, 25, false, true, 0)");
    RunFrames();
    EXPECT_TRUE(IsNear(Marker(), {0.5f, 0, 0})) << "kept, not restarted";
}

TEST_F(AnimationPageTest, PropertiesStartABlend)
{
    ShowStrip();
    AddSlide("right", {0.125f, 0, 0});
    AddSlide("up", {0, 0.125f, 0});
    // The number of slots promises more than there is.
    Execute(R"(
        actor = Make(FOID_3D_OBJECT, space, Kinds(0, FOID_RENDER_RESOURCE), {
            CRenderResource = { "CRenderResource-4", true, false, 1, false },
            CAnimationPlayer = { "CAnimationPlayer-v001", 2000000000, 3, 2, right, 0.25, false, up, 0.5, true, 12.5, false },
        })
        Follow("root")
    )");
    RunFor(400);
    // The weights 0.25 and 0.5 are divided by their sum, 0.75. Both slides stand 0.5 from their
    // start, so x is 0.5 * 1/3 and y is 0.5 * 2/3.
    EXPECT_TRUE(IsNear(Marker(), {0.5f / 3, 1.0f / 3, 0}));
}

TEST_F(AnimationPageTest, SequencesWithTheSameCacheNameAreToldApart)
{
    moonwick::SMainFile file{.bones = {{"root"}}, .textures = {"skin"}};
    for (int number = 0; number < 12; ++number) {
        const std::string name = "move" + std::to_string(number);
        file.sequences.push_back({.name = name, .frames = 20 + number, .companion = true});
        Write(name + ".bin", moonwick::BuildAnimation(1, {}).bytes);
    }
    Write("hero.bin", moonwick::BuildMain(file).bytes);
    ShowStrip();

    // Sequence 1 from frame 12 and sequence 11 from frame 2 both read 112 when the two numbers are
    // written together. The differing lengths, 21 and 31, tell which one plays, and speed 0 holds
    // the start frame.
    for (const auto& [number, start] : {std::pair{1, 12}, {11, 2}, {1, 12}}) {
        Execute("G.SetAnimation(actor, 1, 'hero.bin', 0, false, false, 0, " + std::to_string(number) + ", false, '', " +
                std::to_string(start) + ")");
        Settle();
        EXPECT_THAT(EvalNumbers("G.GetCurrentAnimationFrameTime(actor, 1)"), ElementsAre(start, 20 + number));
    }
}

TEST_F(AnimationPageTest, ACustomisedBoneIsWhereItsFlagsPutIt)
{
    ShowStrip();
    Execute("Follow('tip')");
    // The tip rests at (0, 0.5, 0), above the root. Kind 0 scales, 1 moves and 3 turns in degrees.
    // The first flag hands the change down: with it a turned root carries the tip to (-0.5, 0, 0),
    // without it the tip stays. The second flag applies the change in the bone's own space, so the
    // tip turns on the spot; without it the tip swings round the root.
    const std::pair<const char*, CVector3> cases[] = {
        {"'tip', 3, 0, 0, 90, true, true", {0, 0.5f, 0}}, {"'tip', 3, 0, 0, 90, true, false", {-0.5f, 0, 0}},
        {"'root', 3, 0, 0, 90, true", {-0.5f, 0, 0}},     {"'root', 3, 0, 0, 90, false", {0, 0.5f, 0}},
        {"'root', 0, 1, 0.5, 1, true", {0, 0.25f, 0}},    {"'tip', 1, 0.25, 0, 0, false", {0.25f, 0.5f, 0}},
    };
    for (const auto& [arguments, tip] : cases) {
        Execute(std::string("G.ResetBoneCustomizingData(actor, '')  G.SetBoneCustomizingData(actor, 'a', ") +
                arguments + ")");
        RunFrames();
        EXPECT_TRUE(IsNear(Marker(), tip)) << arguments;
    }
    EXPECT_EQ(RedBounds(), CRect4(48, 32, 96, 96));

    // In the bone's own space the turn, which is applied last, acts first. An offset of next to nothing is none.
    Execute("G.SetBoneCustomizingData(actor, 'a', 'tip', 1, 0, 0, 0.0005)"
            "G.SetBoneCustomizingData(actor, 'b', 'root', 3, 0, 0, 90, true)"
            "G.SetBoneCustomizingData(actor, 'c', 'root', 1, 0.25, 0, 0, true)");
    // The turn lays the strip over (32, 48) to (96, 80), and the move then adds 16 pixels to the
    // right. In the other order the move would be turned too and point up. Reusing key 'a' has
    // replaced the tip's earlier move.
    EXPECT_EQ(RedBounds(), CRect4(48, 48, 112, 80));
    Execute("G.ResetBoneCustomizingData(actor, 'b')");
    EXPECT_EQ(RedBounds(), CRect4(64, 32, 96, 96));

    Execute("G.SetBoneCustomizingData(actor, 'a', 'tip', 0x20002, 0, 0, 1)");
    EXPECT_THAT(m_log.Text(), testing::HasSubstr("billboard type is out of range."));
    m_log.Clear();
}

TEST_F(AnimationPageTest, ABillboardFacesTheEyeFromEverySide)
{
    // A bone turns without its children, so the root has the whole strip.
    STestModel model = MakeSkinnedStripModel(kRed);
    for (STestVertex& vertex : model.meshes[0].vertices)
        vertex.weights = {1};
    Show("strip.hwm", WriteModel(model).Bytes());

    // The strip's front is +z and its up +y, about which the first four turn it.
    const std::pair<const char*, Texts> cases[] = {
        {"0x10002", {"90, 0, 0", "90, 60, 0", "90, -90, 0", "90, 180, 0"}},
        {"2", {"90, 60, 0", "90, 180, 0", "90, 0, 90", "20, 130, 50"}},
    };
    for (const std::string bone : {"''", "'root'"}) {
        for (const auto& [mode, rotations] : cases) {
            // The three numbers after the mode are the strip's front and the last three its up, so
            // a bone that faces the eye looks just as it does at rest.
            Execute("G.ResetBoneCustomizingData(actor, '')  G.SetBoneCustomizingData(actor, 'k', " + bone + ", " +
                    mode + ", 0, 0, 1, true, true, 0, 1, 0)");
            for (const std::string& rotation : rotations) {
                Execute("G.SetMotionData(actor, 1, " + rotation + ")");
                EXPECT_TRUE(Picture().HasOnlyIn(kRest, colors::kRed)) << bone << " " << mode << ": " << rotation;
            }
        }
    }
}

TEST_F(AnimationPageTest, AFollowerKeepsItsOffsetsAndFreezesNoBone)
{
    for (const bool withPlayer : {true, false}) {
        ShowStrip(withPlayer);
        Execute("G.SetBoneCustomizingData(actor, 'k', 'root', 3, 0, 0, 90, true)");
        RunFrames(2);
        Execute("G.SetMoveTarget(actor, marker, 'root', 1,0,0, 0,0,0, 2,2,2, 0,0,3, 0,0,0, 1,1,1)");
        RunFrames();
        // The first offset, 1 along x, is in the bone's space and turns with it to (0, 1, 0). The
        // second, 3 along z, comes on top.
        EXPECT_TRUE(IsNear(Marker(0), {0, 1, 3}));
        EXPECT_TRUE(IsNear(Marker(1), {0, 0, 90}, 0.01f));
        EXPECT_TRUE(IsNear(Marker(2), {2, 2, 2}));
        EXPECT_EQ(RedBounds(), CRect4(32, 48, 96, 80));

        Execute("G.ResetMoveTarget(actor, marker)  G.ResetBoneCustomizingData(actor, 'k')");
        EXPECT_EQ(RedBounds(), kRest);
        EXPECT_TRUE(IsNear(Marker(), {0, 1, 3}));

        Execute("Follow('tip')  Delete(marker)");
        EXPECT_EQ(RedBounds(), kRest);
    }
}

using AnimationFunctions = CPageTest;

TEST_F(AnimationFunctions, AnObjectWithoutAPlayerIsReportedAndNothingIsReturned)
{
    Open("box = Box(Scene(), 0, 0, 0, RED)");
    struct SCase {
        const char* call;
        const char* function;
        int failedChecks;
    };
    // The log names the function at work, so StopAnimation is reported as ResetAnimation. The last
    // two calls write the message without failing a check.
    const SCase cases[] = {
        {"SetAnimation(box, 1, 'sway.hwa')", "SetAnimation", 1},
        {"StopAnimation(box, 1)", "ResetAnimation", 1},
        {"PauseAnimation(box, true)", "PauseAnimation", 1},
        {"SetAnimationNotification(box, 'sway.hwa', 1, true)", "SetAnimationNotification", 1},
        {"SetAnimationFrameTime(box, 1, 2)", "SetAnimationFrameTime", 1},
        {"GetCurrentAnimationFrameTime(box, 1)", "GetCurrentAnimationFrameTime", 1},
        {"ResetBoneCustomizingData(box, '')", "ResetBoneCustomizingData", 1},
        {"GetBoneData(box)", "GetBoneData", 0},
        {"SetBoneCustomizingData(box, 'k', 'root', 3, 0, 0, 90)", "SetBoneCustomizingData", 0},
    };
    for (const auto& [call, function, failedChecks] : cases) {
        EXPECT_EQ(Eval(std::string("select('#', G.") + call + ")"), "0") << call;
        EXPECT_EQ(m_log.Count(std::string("Glue") + function + " - no animation player."), 1) << call;
        EXPECT_EQ(m_log.FailedChecks(), failedChecks) << call;
        m_log.Clear();
    }
}

/// The quad covers (32, 32) to (96, 96).
class MorphPageTest : public CModelMotionTest {
protected:
    /// Its right edge lies at these pixels in the three frames of "wide.morph": 96, 104 and 120.
    void ShowQuad()
    {
        std::vector<std::vector<STestVertex>> frames;
        for (const float right : {0.5f, 0.625f, 0.875f})
            frames.push_back(MakeQuadMesh(-0.5f, -0.5f, right, 0.5f).vertices);
        Write("wide.morph", WriteMorph(frames, 1, false).Bytes());
        Show("quad.hwm", WriteModel(MakeQuadModel(kRed)).Bytes(), false);
    }
};

TEST_F(MorphPageTest, AShapeIsMadeOnTheProcessorAndTakenBack)
{
    ShowQuad();
    Execute(
        "G.SetMorphing(actor, 'quad.hwm', 'a', 'wide.morph', false)  G.SetMorphingFrame(actor, 'quad.hwm', 'a', 2)");
    Settle();
    // The shape counts as its difference from frame 1, whose edge is at 104: frame 2 brings 120 -
    // 104 = 16, and 96 + 16 = 112.
    EXPECT_TRUE(Picture().HasOnlyIn({32, 32, 112, 96}, colors::kRed));

    Execute(
        "G.SetMorphing(actor, 'quad.hwm', 'b', 'wide.morph', false)  G.SetMorphingFrame(actor, 'quad.hwm', 'b', 0.5)");
    // Frame 0.5 has its edge at 100 and brings 100 - 104 = -4. The shapes add up to 96 + 16 - 4 =
    // 108, and must do so again after the device is lost.
    EXPECT_EQ(RedBounds().right, 108);
    LoseDevice();
    Settle();
    EXPECT_EQ(RedBounds().right, 108);

    Execute("G.ResetMorphing(actor, 'quad.hwm', 'a')");
    EXPECT_EQ(RedBounds().right, 92);
    Execute("G.ResetMorphing(actor, 'quad.hwm', 'b')");
    EXPECT_TRUE(Picture().HasOnlyIn({32, 32, 96, 96}, colors::kRed));
    Execute("G.ResetMorphing(actor, 'quad.hwm', 'b')");
    EXPECT_THAT(m_log.Text(), testing::HasSubstr("CMorphingData::ResetMorphing - no part."));
}

TEST_F(MorphPageTest, AnAnimationIsBlendedOnTheDeviceOnceAFrame)
{
    ShowQuad();
    Execute("G.SetMorphing(actor, 'quad.hwm', 'a', 'wide.morph', true, 25, false)");
    Settle();
    EXPECT_TRUE(Picture().HasOnlyIn({32, 32, 120, 96}, colors::kRed));

    // The second view draws the model again in every frame.
    Execute("View(nil, 0, 0, 16, 16, camera)  G.SetMorphingFrame(actor, 'quad.hwm', 'a', 0)");
    // Here the frames are shown as they are, not as differences. Each picture goes on by half a
    // frame: 0.5 gives 100, 1 gives 104, 1.5 gives 112, and 2 gives 120, where it stops. If every
    // draw advanced it, two views would double the speed.
    for (const int right : {100, 104, 112, 120, 120})
        EXPECT_EQ(RedBounds().right, right);

    Execute("G.SetMorphing(actor, 'quad.hwm', 'b', 'wide.morph', true, 25, false)");
    EXPECT_THAT(m_log.Text(), testing::HasSubstr("only one morph for animation"));
    Execute("G.ResetMorphing(actor, 'quad.hwm', 'a')");
    EXPECT_EQ(RedBounds().right, 96);
}

} // namespace
} // namespace zarn
