/*
 * Opens whole pages and compares the picture they draw with numbers worked out from the layout and
 * the camera. Colours tell the parts apart: a part is found by the bounds or the count of its own
 * colour. Later tests change something from outside, such as the size, the device or the pointer,
 * and take a new picture to compare.
 */
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace zarn {
namespace {

using FirstPage = CPageTest;

constexpr uint32_t kWindowColor = 0xFF102030;
// The green value is too big for a byte on purpose: of 0x120 the low byte 0x20 remains, as
// kWindowColor has it.
constexpr const char* kWindowProperties = "windowColorR, windowColorG, windowColorB = 0x10, 0x120, 0x30";

// The view, the image and the text do not overlap, so the bounds of a colour belong to one of them
// alone.
constexpr const char* kEverything = R"(
    space = Space()
    camera = Camera(space, { 0, -10, 0 }, ORBIT)
    view = View(nil, 0, 32, 96, 96, camera)
    FullLight(space)
    Box(space, 0, 0, 0, RED)
    Image(nil, 104, 40, 16, 16, "green.bmp")
    Text(nil, 40, 4, 80, 24, "HH", YELLOW)
)";

/// The pixels that a length takes at a distance, in a view of that height, with 45 degrees from top to bottom.
double Projected(double length, double distance, int viewHeight)
{
    // Half the view's height covers distance * tan(22.5 degrees). A length of 2 at distance 9 in a
    // view 96 high thus takes 2 / 9 * 96 / 0.828, about 25.8 pixels.
    return length / distance * viewHeight / (2 * std::tan(std::numbers::pi / 8));
}

TEST_F(FirstPage, InitLoadsNothingAndAPageFillsTheSurface)
{
    // The fixture's engine has to go first. The new handle is kept in m_handle, through which the
    // fixture's helpers reach the engine.
    StopEngine();
    const std::string page = WritePage("Start", "Report('started')", kWindowProperties);
    m_handle =
        m_browser.Init(m_folder.Path().c_str(), m_cache.Path().c_str(), kDefaultSide, kDefaultSide, page.c_str());
    // A second passes without a report, so being given the page in Init does not run it; GoTo
    // does.
    RunFor(1000);
    EXPECT_EQ(TakeReports(), Texts{});

    GoTo(page);
    EXPECT_EQ(TakeReports(), Texts{"started"});
    EXPECT_TRUE(Picture().HasOnlyIn({0, 0, kDefaultSide, kDefaultSide}, kWindowColor));
}

TEST_F(FirstPage, ShowsItsViewImageAndTextWhereItPutThem)
{
    Write("green.bmp", MakeBMP(4, 4, colors::kGreen));
    Open(kEverything, kWindowProperties);

    const CPicture picture = Picture();
    EXPECT_EQ(picture.BoundsOf(colors::kBlack), CRect4(0, 32, 96, 128));
    EXPECT_TRUE(picture.HasOnlyIn({104, 40, 120, 56}, colors::kGreen));

    const CRect4 box = picture.BoundsOf(colors::kRed);
    // The camera is 10 away from the centre of a box 2 wide, so the face it sees is at 9.
    EXPECT_NEAR(box.GetWidth(), Projected(2, 9, 96), 1);
    // The sums of opposite edges are twice the centre: the view's middle is at 48 across and at 32
    // + 48 = 80 down.
    EXPECT_EQ(box.left + box.right, 96);
    EXPECT_EQ(box.top + box.bottom, 160);

    const CRect4 text = picture.BoundsOf(colors::kYellow);
    // Ranges instead of exact numbers, because the glyphs' own margins decide where the yellow
    // begins.
    EXPECT_THAT(text.left, testing::AllOf(testing::Ge(40), testing::Le(44)));
    EXPECT_THAT(text.top, testing::AllOf(testing::Ge(4), testing::Le(12)));
    EXPECT_THAT(text.GetWidth(), testing::AllOf(testing::Ge(16), testing::Le(28)));
}

TEST_F(FirstPage, ADragTurnsTheBoxAndTheWheelZooms)
{
    Open("space, camera = Scene(nil, ORBIT)  Box(space, 0, 0, 0, RED)");

    Wheel({64, 64}, 2);
    RunFor(2000);
    const float distance = EvalVector("G.GetCameraVector(camera, 0)").Length();
    EXPECT_LT(distance, 9);
    // The near face is one unit closer than the box's centre, to which the distance is measured.
    EXPECT_NEAR(Picture().BoundsOf(colors::kRed).GetWidth(), Projected(2, distance - 1, kDefaultSide), 1.5);

    // 112 pixels are 45 degrees, from where the box is as wide as its diagonal.
    Steer({8, 10}, {120, 10});
    RunFor(2000);
    // After an eighth of a turn the outermost edges lie level with the box's centre, so the full
    // distance counts here, without the 1 taken off above.
    EXPECT_NEAR(Picture().BoundsOf(colors::kRed).GetWidth(), Projected(2 * std::sqrt(2), distance, kDefaultSide), 1.5);
}

TEST_F(FirstPage, CanAskForTheFrameRateInItsCorner)
{
    Open("", "renderFPS = true");
    const CRect4 text = Picture().BoundsOfAllBut(colors::kBlack);
    EXPECT_GT(text.GetWidth(), 20);
    EXPECT_TRUE(text.right <= 100 && text.bottom <= 20);

    Open("", "renderFPS = false");
    EXPECT_EQ(Picture().Count(colors::kBlack), kDefaultSide * kDefaultSide);
}

TEST_F(FirstPage, SetSizeReachesIt)
{
    // The panel starts at x = 150, beyond the default surface, and can only show once the surface
    // has grown.
    Open("window = Object(G.GetMainWindow())  ListenWithText(window, MSG_VIEW_RECT_CHANGED, 'size')"
         "Panel(nil, 150, 50, 10, 10, RED)",
         kWindowProperties);
    Resize(200, 80);

    EXPECT_EQ(Eval("G.GetBoundingArea(window, true)"), "0 0 200 80");
    EXPECT_THAT(TakeReports(), testing::ElementsAre(testing::HasSubstr("0 0 200 80")));
    const CPicture picture = Picture();
    EXPECT_TRUE(picture.HasOnlyIn({150, 50, 160, 60}, colors::kRed));
    // The panel's 10 by 10 pixels are the only ones that lack the window's colour.
    EXPECT_EQ(picture.Count(kWindowColor), 200 * 80 - 100);

    // Only the low 16 bits of a size count: 0x10000 + 100 becomes 100.
    m_browser.SetSize(m_handle, 0x10000 + 100, 60);
    EXPECT_EQ(Eval("G.GetBoundingArea(window, true)"), "0 0 100 60");
}

TEST_F(FirstPage, IsTheSameAfterADeviceLoss)
{
    Write("green.bmp", MakeBMP(4, 4, colors::kGreen));
    Open(kEverything, kWindowProperties);
    const CPicture before = Picture();
    // The product is zero if one of the colours is missing, which keeps two empty pictures from
    // passing as equal.
    ASSERT_GT(before.Count(colors::kGreen) * before.Count(colors::kRed) * before.Count(colors::kYellow), 0);

    // The second loss shows that what was restored after the first can be restored again.
    for (int loss = 0; loss < 2; ++loss) {
        LoseDevice();
        Settle();
        EXPECT_TRUE(Picture() == before);
    }
}

TEST_F(FirstPage, OfTheReadMeRunsAsPrinted)
{
    // Each Lua block starts with a comment that names its file.
    const std::string readMe = ReadWholeFile(SourcePath("README.md"));
    const std::string opening = "```lua\n-- ";
    // The block runs from behind the opening to the next fence. Its first line is the path to
    // write to, and the "-- " that the search consumed is put back in front of the text.
    for (size_t at = readMe.find(opening); at != std::string::npos; at = readMe.find(opening, at)) {
        at += opening.size();
        const std::string block = readMe.substr(at, readMe.find("```", at) - at);
        Write(block.substr(0, block.find('\n')), "-- " + block);
    }
    // Without options, copy takes the files of the folder but not its subfolders, and it makes
    // only the last folder of the target. The content folder must exist by now, so the blocks have
    // to be written first.
    std::filesystem::copy(SourcePath("content/Library"), m_folder.Path("content/Library"));
    Resize(400, 300);
    Open("");
    Notify("_GO_TO_URL", m_folder.Path("content/Hello.lua"));
    Settle();

    const CPicture before = Picture();
    // Pixels are 0xAARRGGBB: red is in bits 16 to 23, blue in the lowest eight.
    const auto [red, blue] = std::pair{before.At(200, 150) >> 16 & 0xFF, before.At(200, 150) & 0xFF};
    EXPECT_GT(red, blue + 40) << "an orange box";
    Steer({300, 250}, {340, 250});
    const CPicture turned = Picture();
    EXPECT_FALSE(turned == before);

    Click({60, 36});
    // The pixel in the far corner stands for the background. After the click, whatever differs
    // from it has to reach further down than before.
    EXPECT_GT(Picture().BoundsOfAllBut(before.At(399, 299)).bottom, turned.BoundsOfAllBut(before.At(399, 299)).bottom);
}

} // namespace
} // namespace zarn
