#include "tests/Support/Bridge/PageTest.h"

namespace zarn {
namespace {

using MotionFunctionsTest = CPageTest;

TEST_F(MotionFunctionsTest, AnObjectTravelsToItsDestinationAndCanBeStopped)
{
    Open(R"(
        box = Box(Scene(), 0, 0, 0, RED)
        Listen(box, MSG_MOVING, "moving")
        Listen(box, MSG_MOVING_STOPPED, "stopped")
    )");
    Execute("G.SetMotionData(box, 2, 3, 3, 3)  G.SetMotionData(box, 9, 10, 0, 0)  G.SetDestination(box, 0, 0, 2)");
    EXPECT_EQ(Eval("G.GetDestination(box, 0)"), "0 0 2");
    RunFor(100);
    EXPECT_TRUE(IsNear(EvalVector("G.GetMotionData(box, 0)"), {0, 0, 1}));
    RunFor(200);
    EXPECT_EQ(Eval("G.GetMotionData(box, 0)"), "0 0 2");
    EXPECT_EQ(Eval("G.GetMotionData(box, 2)"), "3 3 3") << "no scale was given";
    EXPECT_EQ(TakeReports(), Texts{"stopped"});

    Execute("G.SetMotionData(box, 9, 1, 0, 0)  G.SetSendMovingTimer(box, 100)");
    RunFor(260);
    Execute("G.StopMoving(box)");
    RunFor(200);
    EXPECT_EQ(TakeReports(), (Texts{"moving", "moving", "stopped"}));
}

TEST_F(MotionFunctionsTest, MotionKeepsUpWithTheClockWhenFrameTimesAreNotWholeMilliseconds)
{
    constexpr double kSpeed = 1000;
    constexpr double kRunTime = 2000;
    constexpr double kFrameGaps[] = {5, 16.7, 8.3};
    Open("box = Box(Scene(), 0, 0, 0, RED)");
    Execute("G.SetTimeAverageCount(10)  G.SetMotionData(box, 9, " + std::to_string(kSpeed) +
            ", 0, 0)  start = G.GetCurrentTime()");

    // The clock shows whole milliseconds of a time that runs on in fractions.
    double now = 0;
    for (size_t frame = 0; now < kRunTime; ++frame) {
        const double next = now + kFrameGaps[frame % std::size(kFrameGaps)];
        m_clock.Advance(uint32_t(next) - uint32_t(now));
        now = next;
        m_browser.Run(m_handle);
    }
    const std::vector<double> travelAndTime = EvalNumbers("(G.GetMotionData(box, 0)), G.GetCurrentTime() - start");
    ASSERT_EQ(travelAndTime.size(), 2u);
    const double expected = travelAndTime[1] * kSpeed / 1000;
    EXPECT_GT(travelAndTime[1], kRunTime - 20);
    EXPECT_NEAR(travelAndTime[0], expected, expected * 0.01);
}

TEST_F(MotionFunctionsTest, MotionByContentsTimeKeepsPaceWithTheScaledClockAtAnyFrameRate)
{
    constexpr double kSpeed = 1000;
    constexpr double kFactor = 1.0 / 3;
    constexpr double kRunTime = 2000;
    // Frame times whose third is not a whole number of milliseconds, one whose third is, and frames that come unevenly.
    const std::vector<double> frameGaps[] = {{7}, {5}, {6}, {5.2, 6.1, 5.4, 5.3}};
    Open("box = Box(Scene(), 0, 0, 0, RED)");
    Execute("G.SetContentsTime(1 / 3)  G.SetMotionByContentsTime(box, true, 1)  G.SetMotionData(box, 9, " +
            std::to_string(kSpeed) + ", 0, 0)");
    for (const auto& gaps : frameGaps) {
        Execute("G.SetTimeAverageCount(10)  G.SetMotionData(box, 0, 0, 0, 0)  start = G.GetCurrentTime()");
        RunWithGaps(gaps, kRunTime);
        const std::vector<double> travelAndTime = EvalNumbers("(G.GetMotionData(box, 0)), G.GetCurrentTime() - start");
        ASSERT_EQ(travelAndTime.size(), 2u);
        const double expected = travelAndTime[1] * kFactor * kSpeed / 1000;
        EXPECT_GT(travelAndTime[1], kRunTime - 10) << gaps[0];
        EXPECT_NEAR(travelAndTime[0], expected, expected * 0.02) << gaps[0];
    }
}

TEST_F(MotionFunctionsTest, ADestinationCanBeLaidOutAndTakenAtOnce)
{
    Open("panel = Panel(Panel(nil, 10, 20, 100, 100, BLUE), 0, 0, 20, 20, RED)");
    Execute("G.SetDestination(panel, 5, 10, 0, nil, nil, nil, nil, nil, nil, true, 0x4)");
    EXPECT_TRUE(Picture().HasOnlyIn({85, 30, 105, 50}, colors::kRed));
}

TEST_F(MotionFunctionsTest, APlaceIsReadFromWhatTheObjectHasNowAfterItsGraphicOrItselfChanges)
{
    Open(R"(
        space = Scene()
        holder, lender = Box(space, 1, 2, 3, RED), Box(space, 4, 5, 6, BLUE)
    )");
    const struct {
        const char* change;
        const char* answer;
    } cases[] = {
        {"", "1 2 3"},
        {"G.SetGraphicObject(holder, lender.graphic, false)", "4 5 6"},
        {"G.SetMotionData(lender, 0, 7, 8, 9)", "7 8 9"},
        {"Delete(holder)  Delete(lender)", ""},
        {"holder = Box(space, 3, 2, 1, GREEN)", "3 2 1"},
    };
    for (const auto& [change, answer] : cases) {
        Execute(change);
        RunFrames();
        EXPECT_EQ(Eval("G.GetMotionData(holder, 0)"), answer) << change;
    }
}

TEST_F(MotionFunctionsTest, ATypeThatOneVectorCannotSetSetsNothing)
{
    Open("box = Box(Scene(), 1, 2, 3, RED)");
    for (const int type : {6, 7, 15, 16, 18, 19, -1}) {
        Execute("G.SetMotionData(box, " + std::to_string(type) + ", 7, 8, 9)");
        RunFrames();
        EXPECT_EQ(Eval("G.GetMotionData(box, 0)"), "1 2 3") << type;
        EXPECT_THAT(m_log.Text(), testing::HasSubstr("not verified")) << type;
        m_log.Clear();
    }
}

TEST_F(MotionFunctionsTest, AnObjectTurnsToAPointADirectionOrAnotherObject)
{
    Open("space = Scene()  box, other = Box(space, 1, 0, 0, RED), Box(space, 0, 0, 0, BLUE)");
    const std::pair<const char*, float> cases[] = {
        {"G.SetDirection(box, 2, 1, 0)", 45},
        {"G.SetDirection(box, 0, -1, 0, true)", -90},
        {"G.SetLookatTarget(box, other, 1, 4, 0, 0, 0, 0, 1, 1, 1)", 90},
        {"G.SetMotionData(other, 0, 4, -8, 0)", -45},
    };
    for (const auto& [call, heading] : cases) {
        Execute(call);
        RunFrames();
        const CVector3 rotation = EvalVector("G.GetMotionData(box, 1)");
        EXPECT_TRUE(IsNear(CVector3(rotation.x, rotation.y, std::remainder(rotation.z, 360.0f)), {0, 0, heading}, 0.1f))
            << call;
    }
}

TEST_F(MotionFunctionsTest, AColourMovesByContentsTime)
{
    Open("panel = Panel(nil, 0, 0, 20, 20, WHITE)");
    Execute(R"(
        G.SetContentsTime(0.5)
        G.SetMotionByContentsTime(panel, true, 1)
        G.SetEffectMotion(panel, 1, 1, 0, 0, 1)
        G.SetEffectMotion(panel, 2, 0, 5, 5, 0)
    )");
    RunFor(200);
    EXPECT_TRUE(IsNear(EvalVector("select(2, G.GetEffectMotion(panel, 0))"), {0.5f, 0.5f, 1}));
    RunFor(300);
    EXPECT_TRUE(IsColor(PixelAt(10, 10), colors::kRed));
    EXPECT_EQ(Eval("G.GetEffectMotion(panel, 3)"), "");
    m_log.Clear();
}

TEST_F(MotionFunctionsTest, AControllerComesAndGoes)
{
    Open("space, camera = Scene()");
    const auto zooms = [&] {
        const double before = EvalNumbers("G.GetMotionData(camera, 0)")[1];
        Wheel({64, 64}, 1);
        RunFor(200);
        return EvalNumbers("G.GetMotionData(camera, 0)")[1] != before;
    };
    Click({64, 64});
    Execute("G.SetController(camera, true, Props(ORBIT))");
    EXPECT_TRUE(zooms());
    Execute("G.SetController(camera, false, Props(ORBIT))");
    EXPECT_FALSE(zooms());
}

} // namespace
} // namespace zarn
