/*
 * Draws texts through the device with a Java host made for tests, and checks the pixels, the calls
 * to the host and the cached textures. Draw clears the screen and returns the area that the text
 * took; Find then reads the window back, so that ink and area can be compared. Prepare goes to the
 * text manager directly, for tests that ask which texture a text gets. Calls to the host pile up
 * until TakeCalls fetches them.
 */
#include "Main/GraphicAPI/Text/TextManager.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace zarn {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::StartsWith;

constexpr uint32_t kScreen = 0xFF004000;
constexpr uint32_t kOrange = 0xFFFF8020;
constexpr CRect4 kBox(8, 4, 60, 60);

class TextManager : public CDeviceTest {
protected:
    CAndroidInterface& GetHost() override { return m_host.Interface(); }

    CTextManager& Texts() { return *m_device.GetTextManager(); }

    /// Draws on a cleared screen, and answers the area that the text took.
    CRect4 Draw(const STRING& text, uint32_t format = 0, uint32_t background = kTransparentTextBackground,
                const CRect4& box = kBox, uint32_t color = kOrange, unsigned glow = 0)
    {
        BeginFrame2D(kScreen);
        const tagSIZE size = m_device.DrawText(text, box, "sans", 40, color, glow, 1, format, background, 0);
        // A text that could not be drawn has size zero and so gives an empty area at the corner of
        // the box.
        return {box.left, box.top, box.left + size.cx, box.top + size.cy};
    }

    CGeneralID<1> Prepare(const STRING& text, uint32_t format = 0)
    {
        const CTextTextureData* entry = Texts().PrepareTexture(text, kBox, "", 10, kOrange, 0, format, 0, 0);
        // A missing entry becomes a null ID, so callers can compare IDs without checking a
        // pointer.
        return entry ? entry->GetTexID() : CGeneralID<1>();
    }

    /// The bounds of the pixels of exactly that colour within the area.
    CRect4 Find(uint32_t color, const CRect4& area = {0, 0, kDefaultSide, kDefaultSide})
    {
        const CPicture window = ReadWindow();
        // Stays as constructed when no pixel matches. Right and bottom are exclusive: a single
        // pixel at (5, 7) gives 5, 7, 6, 8.
        CRect4 bounds;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (IsColor(window.At(x, y), color))
                    bounds += CRect4(x, y, x + 1, y + 1);
            }
        }
        return bounds;
    }

    /// An "L" has its stem at the left of its upper half, and its foot makes the lower half wider.
    void ExpectUprightL(const CRect4& area)
    {
        const CRect4 ink = Find(kOrange);
        // Stops this helper, though not the calling test, when there is too little ink to halve.
        ASSERT_GT(ink.GetHeight(), 20);
        // The argument of IsIn is the inner rectangle: this asks whether the ink lies within the
        // area.
        EXPECT_TRUE(area.IsIn(ink));
        const CRect4 upperHalf = Find(kOrange, {ink.left, ink.top, ink.right, ink.top + ink.GetHeight() / 2});
        // A mirrored "L" would have its stem at the right and fail here; one upside down would
        // have its foot in the upper half and fail the width check that follows.
        EXPECT_EQ(upperHalf.left, ink.left);
        EXPECT_LT(upperHalf.GetWidth() * 2, ink.GetWidth());
        EXPECT_GT(ink.top - area.top, 2) << "the room above capitals";
    }

    CJavaHost m_host;
};

TEST_F(TextManager, DrawsUprightInItsColorAndAsksTheHostOnlyOnce)
{
    // A text unused for five seconds goes, and a slow machine, such as one under emulation, takes longer to draw one.
    const CFakeClock clock;
    CRect4 area = Draw("L");
    ExpectUprightL(area);
    // The corner right above the foot holds no ink, so it shows that a transparent background
    // leaves the screen alone.
    EXPECT_TRUE(IsColor(PixelAt(area.right - 1, area.top), kScreen));
    EXPECT_THAT(m_host.TakeCalls(), Contains("setFont(sans, 40, 1)"));

    // Only the position differs, so the texture made before must serve again.
    area = Draw("L", 0, kTransparentTextBackground, kBox.MoveRect(20, 3));
    ExpectUprightL(area);
    EXPECT_THAT(m_host.TakeCalls(), IsEmpty());
}

TEST_F(TextManager, ABackgroundFillsExactlyTheTextsArea)
{
    constexpr uint32_t kNavy = 0xFF1020A0;
    // The short text that follows must not pick up the size or the remains of this one.
    Draw("a much longer text, which leaves the host with a larger bitmap");
    const CRect4 area = Draw("L", 0, kNavy);
    ExpectUprightL(area);
    // Searching the whole window finds background that spills over the area as well as background
    // that falls short of it.
    EXPECT_EQ(Find(kNavy), area);
}

TEST_F(TextManager, AGlowSpreadsTheTextByItsRadius)
{
    Draw("L");
    const CRect4 ink = Find(kOrange);
    Draw("L", 0, kTransparentTextBackground, kBox, kOrange, 3);
    const CRect4 glow = Find(kOrange);
    // The glow must reach at least 3 pixels beyond the ink on each side, and at most 4.
    EXPECT_TRUE(glow.IsIn(ink.Enlarge(3, 3)) && ink.Enlarge(4, 4).IsIn(glow));

    Draw("L", 0, kTransparentTextBackground, kBox, kOrange & 0x00FFFFFF, 3);
    EXPECT_EQ(Find(kOrange), CRect4()) << "a glow takes the colour's alpha";
}

TEST_F(TextManager, LooksTheSameInANewContext)
{
    for (const uint32_t format : {0u, uint32_t{TEXT_DYNAMIC}}) {
        Draw("L", format);
        const CRect4 ink = Find(kOrange);
        LoseDevice();
        ExpectUprightL(Draw("L", format));
        EXPECT_EQ(Find(kOrange), ink);
    }
}

TEST_F(TextManager, DynamicTextsOfOneSizeShareATexture)
{
    EXPECT_EQ(Prepare("12", TEXT_DYNAMIC), Prepare("34", TEXT_DYNAMIC));
    EXPECT_NE(Prepare("12", TEXT_DYNAMIC), Prepare("12345678", TEXT_DYNAMIC));
    // If the bar of the "T" stayed behind in a shared texture, it would widen the upper half of
    // the "L" and fail the check.
    Draw("T", TEXT_DYNAMIC);
    ExpectUprightL(Draw("L", TEXT_DYNAMIC));
}

TEST_F(TextManager, DrawsNothingUntilTheHostDeliversPixels)
{
    m_host.ThrowFrom("getPixels");
    EXPECT_EQ(Draw("L").GetWidth(), 0);
    EXPECT_TRUE(IsColor(PixelAt(kBox.left + 1, kBox.top + 1), kScreen));
    // The same text must succeed now, so the failed attempt may not be remembered as its texture.
    m_host.Restore("getPixels");
    ExpectUprightL(Draw("L"));

    m_device.SetWindowInfo(nullptr);
    EXPECT_TRUE(Prepare("no host").IsNull());
}

TEST_F(TextManager, MeasuresWithoutDrawing)
{
    const FontHandle first = Texts().GetFontData("sans", 20, 0);
    // SetFont answers the handle that was set before: None at first, then `first`. The width of
    // "0" is measured in between, before size 8 takes over.
    EXPECT_EQ(Texts().SetFont("", 20, 0), FontHandle::None);
    const tagSIZE one = Texts().GetTextSizeOnSingleLine("0");
    EXPECT_EQ(Texts().SetFont("sans", 8, 0), first);

    // The width holds two digits, so five make three lines, with two gaps of 3 between them. A
    // width of 0, as in the next check, means no wrapping.
    EXPECT_EQ(Texts().GetTextSizeDetail("00000", "sans", 20, 0, 2 * one.cx + 1, 3),
              (tagSIZE{2 * one.cx, 3 * one.cy + 6}));
    EXPECT_EQ(Texts().GetTextSizeDetail("00000", "sans", 20, 0, 0, 3), (tagSIZE{5 * one.cx, one.cy}));
    EXPECT_THAT(m_host.TakeCalls(), testing::Not(Contains(StartsWith("drawText"))));
}

TEST_F(TextManager, CutsOffWhatTheLargestTextureCannotHold)
{
    // The box would hold 2000 rows, so the cut at 512 comes from the texture and not from the box.
    const CTextTextureData* entry =
        Texts().PrepareTexture("a\nb\nc\nd", {0, 0, 500, 2000}, "", 200, kOrange, 0, 0, 0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetSize().cy, 512);
    EXPECT_EQ(entry->GetTexCoords()[1], 1.0f);
}

TEST_F(TextManager, DeletesSixteenUnusedTexturesEveryFiveSeconds)
{
    CFakeClock clock(100000);
    std::vector<CGeneralID<1>> textures;
    for (int i = 0; i < 21; ++i)
        textures.push_back(Prepare(std::to_string(i)));
    const auto aliveAfter = [&](uint32_t milliseconds) {
        // Preparing "0" again keeps it in use, so the other 20 are the ones that can expire.
        clock.Advance(milliseconds);
        Prepare("0");
        Texts().Idle();
        return std::count_if(textures.begin(), textures.end(), [&](auto id) { return m_device.FindTexture(id); });
    };
    EXPECT_EQ(aliveAfter(5000), 21);
    EXPECT_EQ(aliveAfter(4999), 21);
    // The deletion falls due exactly 5000 after the first call, not at 4999. It takes 16 of the 20
    // unused textures, leaving 4 and "0"; the next takes those 4.
    EXPECT_EQ(aliveAfter(1), 5);
    EXPECT_EQ(aliveAfter(5000), 1);
}

} // namespace
} // namespace zarn
