#include "tests/Pages/SampleLayout.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/Bridge/PageTest.h"

namespace zarn::sample {
namespace {

constexpr uint32_t kPanelColor = 0xFF161C2D;
constexpr int kEnterKey = 13;
constexpr CRect4 kFloorInFront{0, 370, 484, kHeight};

/// The pixels in which a channel of the first picture is clearly above that of the second.
int CountAbove(const CPicture& first, const CPicture& second, int (*channel)(uint32_t), const CRect4& area = kScene)
{
    return CountWhere(area, [&](int x, int y) { return channel(first.At(x, y)) > channel(second.At(x, y)) + 24; });
}

class SamplePage : public CPageTest {
protected:
    /// It loads in a small window, whose frames are quick, and must then follow the window's size.
    SamplePage() : CPageTest(400, 100) {}

    void OpenSample(const std::string& page = SourcePath("content/Sample.lua"))
    {
        Open(""); // Only a test page tells the fixture of the engine, whose loading it waits for.
        Notify("_GO_TO_URL", '"' + page + '"');
        ASSERT_TRUE(RunUntil([&] { return IsColor(PixelAt(399, 99), kPanelColor); })) << m_log.Text();
        WaitForLoading();
        Resize(kWidth, kHeight);
        RunFrames(2);
    }

    /// Draws without moving the clock, so that the octopus keeps its pose. A new pass shows from its second frame on.
    CPicture Still()
    {
        for (int frame = 0; frame < 2; ++frame)
            m_browser.Run(m_handle);
        return CPicture::ReadFramebuffer(kWidth, kHeight);
    }

    CPicture StillInStereo()
    {
        Notify("_SET_REAL_3D", "true");
        CPicture picture = Still();
        Notify("_SET_REAL_3D", "false");
        Still();
        return picture;
    }
};

TEST_F(SamplePage, ShowsItsShadowMirrorAndEffectTogetherAlsoInStereo)
{
    OpenSample();
    CPicture with = Still();
    CPicture stereoWith = StillInStereo();

    // Switches one thing off, which must make that channel rise, or fall, in the area.
    const auto check = [&](const CPoint2& control, int (*channel)(uint32_t), bool rises, const CRect4& area) {
        Click(control);
        CPicture without = Still();
        CPicture stereoWithout = StillInStereo();
        const auto count = [&](const CPicture& before, const CPicture& after, const CRect4& part) {
            return rises ? CountAbove(after, before, channel, part) : CountAbove(before, after, channel, part);
        };
        const int changed = count(with, without, area);
        EXPECT_GT(changed, 1000) << control.x << ", " << control.y;
        for (const int left : {0, kWidth / 2}) {
            const CRect4 half(left + area.left / 2, area.top, left + area.right / 2, area.bottom);
            EXPECT_NEAR(count(stereoWith, stereoWithout, half), changed / 2, changed / 6) << control.x << ", " << left;
        }
        with = std::move(without);
        stereoWith = std::move(stereoWithout);
    };
    check(kShadowButton, Blue, true, kScene);
    check(kMirrorButton, Red, false, kFloorInFront);
    check(kPlainRow, Red, false, kScene);
}

TEST_F(SamplePage, EachWidgetChangesTheScene)
{
    OpenSample();
    Click(kPlainRow);
    const CPicture plain = Still();

    Click(kNameBox);
    Type(" the 8th");
    PressKey(kEnterKey);
    EXPECT_GT(CountAbove(Still(), plain, Red, kNameTag), 150);

    // The sun goes from the left of the head to its right.
    Drag(kSunThumb, kSunFarRight);
    const CPicture evening = Still();
    EXPECT_GT(CountAbove(plain, evening, Red, {180, 150, 230, 220}), 1000);
    EXPECT_GT(CountAbove(evening, plain, Red, {280, 150, 330, 220}), 300);

    Drag(kListThumb, kListEnd);
    Still();
    Click(kBottomRow);
    EXPECT_TRUE(IsColor(Still().At(kSky.x, kSky.y), ~plain.At(kSky.x, kSky.y), 2));

    Wheel(kPlainRow, 5);
    Still();
    Click(kPlainRow);
    const CRect4 aboveTheHead{190, 80, 300, 115};
    EXPECT_EQ(CountSkin(Still(), aboveTheHead), 0);
    Click(kSwimButton);
    EXPECT_TRUE(RunUntil([&] { return CountSkin(Picture(), aboveTheHead) > 100; }));
}

TEST_F(SamplePage, ComesFromAServerAndMovesAndTurns)
{
    CLoopbackServer server;
    server.ServeFolder(SourcePath("content"));
    OpenSample(server.Url("/Sample.lua"));
    const CPicture first = Still();
    EXPECT_GT(CountSkin(first), 15000);

    RunFor(160);
    const CPicture later = Still();
    EXPECT_GT(CountAbove(later, first, Red), 300);

    // However far it is dragged, the camera stays above the floor.
    Steer({240, 530}, {240, 90});
    EXPECT_GT(CountAbove(later, Still(), Blue, kFloorInFront), 10000);
    EXPECT_GT(CountSkin(Still()), 15000);
}

} // namespace
} // namespace zarn::sample
