/*
 * Checks the interface to the Android host, with a Java class standing at the other end. CJavaHost
 * records each call and can replace a callback's answer, make it throw or restore it, so one part
 * of the tests compares the recorded calls and the answers that come back, and another part lets
 * the real callbacks draw, measure and decode. ExpectNoAnswers holds the results for a silent host
 * and serves both the missing and the throwing callbacks. After Uninitialize nothing may reach
 * Java any more. TakeCalls empties the record, so some tests call it just to start afresh.
 */
#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Host/AndroidInterfaceForImage.h"
#include "Base/BaseLibrary/Host/AndroidInterfaceMT.h"
#include "Base/BaseLibrary/Host/JniAndroidInterface.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace zarn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Colours are ARGB with alpha in the top byte; this one is opaque, the next has an alpha of 0x40.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kFaintBlue = 0x400000FF;

// Returns a copy, because the interface keeps its array and fills it again on the next call. If
// the host gives no answer, the pointer stays null and the result is empty.
std::vector<uint32_t> ReadPixels(CAndroidInterface& host, int width, int height)
{
    const uint32_t* pixels = nullptr;
    host.GetPixels(width, height, pixels);
    return pixels ? std::vector(pixels, pixels + width * height) : std::vector<uint32_t>();
}

struct SDecodedImage {
    SDecodedImage(CJavaHost& java, const STRING& path)
    {
        // The decoder wants the derived type, so the cast holds only as long as the host creates a
        // CJniAndroidInterface.
        CAndroidInterfaceForImage decoder(static_cast<CJniAndroidInterface*>(&java.Interface()));
        succeeded = decoder.GetImageData(path, width, height, pixels, hasAlpha);
    }

    // The starting values differ from what a decoded or refused image should give, so a result
    // that was never written is noticed.
    bool succeeded = false;
    int width = -1;
    int height = -1;
    std::vector<uint32_t> pixels;
    bool hasAlpha = true;
};

TEST(AndroidInterface, CallbacksArriveWithTheirArgumentsAndGiveTheirAnswers)
{
    CJavaHost java;
    java.Replace("playSound", "7");
    java.Replace("stopSound", "1500");
    java.Replace("notifyToAndroid", "3");
    // For getHttpFile 0 stands for success, as the EXPECT_TRUE below shows.
    java.Replace("getHttpFile", "0");
    java.Replace("sendHttpData", "answer");
    CAndroidInterface& host = java.Interface();
    CAndroidInterfaceMT http(&host, false);

    tagSIZE size{};
    STRING response;
    const uint32_t picture[6] = {};
    host.SetFont("serif", 12, 7);
    EXPECT_TRUE(host.GetStringSize("한😀", size));
    host.CreateTextBitmap(8, 4);
    // Java has only signed ints, so 0xFFFFFFFE arrives as -2, and likewise 0xFFFFFFFF further down
    // as -1.
    host.FillRect(CRect4(1, 2, 3, 4), 0xFFFFFFFE);
    host.DrawText("text", CRect4(5, 6, 7, 8), 9);
    // A rectangle without width makes no call; for the others only the left and top edges are
    // passed on.
    host.DrawText("no width", CRect4(5, 6, 5, 8), 9);
    ReadPixels(host, 8, 4);
    host.CreateTemporaryBitmap(3, 2, picture);
    EXPECT_EQ(host.PlaySound("a.wav", 0.5f, false, true), 7);
    host.PlaySoundByID(7, 0.25f, 100);
    EXPECT_EQ(host.StopSound(7), 1500);
    host.SetVolume(7, 0.75f);
    host.ResetSound(7);
    EXPECT_EQ(host.NotifyToAndroid("name", "value"), 3);
    EXPECT_TRUE(http.GetHttpFile("http://h/f", "cache/f"));
    // An empty address fails without a call to Java, as it does for SendHttpData, where the
    // earlier answer also stays in place.
    EXPECT_FALSE(http.GetHttpFile("", "cache/f"));
    EXPECT_TRUE(http.SendHttpData("http://h/", "body", 0xFFFFFFFF, "Up/Load.PNG", response, "data"));
    EXPECT_FALSE(http.SendHttpData("", "body", 0, "", response, "data"));
    EXPECT_EQ(response, "answer");

    // The sixth argument list to note is the last: the upload passes the path and, cut from it,
    // the file name with its case kept.
    EXPECT_THAT(java.TakeCalls(),
                ElementsAre("setFont(serif, 12, 1)", "getStringSize(한😀, int[2])", "createTextBitmap(8, 4)",
                            "fillRect(1, 2, 3, 4, -2)", "drawText(text, 5, 6, 9)", "getPixels(8, 4, int[32])",
                            "createTemporaryBitmap(3, 2, int[6])", "playSound(a.wav, 0.5, false, true)",
                            "playSoundByID(7, 0.25, 100)", "stopSound(7)", "setVolume(7, 0.75)", "resetSound(7)",
                            "notifyToAndroid(name, value)", "getHttpFile(http://h/f, cache/f)",
                            "sendHttpData(http://h/, body, -1, Up/Load.PNG, Load.PNG, data)"));

    host.Uninitialize();
    // A closed interface gives the same results as a host that does not answer: -1 here and 0 for
    // StopSound.
    EXPECT_EQ(host.NotifyToAndroid("name", "value"), -1);
    EXPECT_EQ(host.StopSound(7), 0);
    EXPECT_THAT(java.TakeCalls(), IsEmpty());
}

TEST(AndroidInterface, DecodesAnImageThroughTheStaticCallbacks)
{
    // A BMP of 2 x 1 pixels: red, blue.
    const char bitmap[] = "BM\x3E\0\0\0\0\0\0\0\x36\0\0\0"
                          "\x28\0\0\0\2\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                          "\0\0\xFF\xFF\0\0\0\0";
    const CTemporaryFolder folder;
    // The size is given because the data contains zero bytes; the one that ends the literal is
    // left out.
    const std::string path = folder.Write("그림.bmp", {bitmap, sizeof bitmap - 1});
    CJavaHost java;

    const SDecodedImage image(java, path);
    EXPECT_TRUE(image.succeeded);
    EXPECT_EQ(std::tuple(image.width, image.height, image.hasAlpha), std::tuple(2, 1, false));
    EXPECT_THAT(image.pixels, ElementsAre(kRed, 0xFF0000FF));
    EXPECT_THAT(java.TakeCalls(),
                ElementsAre("getImageSize(" + path + ", int[2])", "getImagePixels(" + path + ", int[2])"));

    EXPECT_FALSE(SDecodedImage(java, folder.Write("text.bmp", "no picture")).succeeded);
    // The size is still answered here, but when the pixels are refused it must not come through:
    // width and height go back to 0.
    java.Replace("getImagePixels", "-1");
    const SDecodedImage refused(java, path);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(std::tuple(refused.width, refused.height, refused.pixels.size()), std::tuple(0, 0, size_t{0}));
    java.ThrowFrom("getImagePixels");
    EXPECT_FALSE(SDecodedImage(java, path).succeeded);
    java.Restore("getImagePixels");

    // A decoder may live on any thread: the end of the engine closes its way to the host too.
    java.TakeCalls();
    // Built while the link is open, so the failure below comes from Uninitialize and not from the
    // constructor.
    CAndroidInterfaceForImage decoder(static_cast<CJniAndroidInterface*>(&java.Interface()));
    java.Interface().Uninitialize();
    int width = -1, height = -1;
    std::vector<uint32_t> pixels;
    bool hasAlpha = true;
    EXPECT_FALSE(decoder.GetImageData(path, width, height, pixels, hasAlpha));
    EXPECT_THAT(java.TakeCalls(), IsEmpty());
}

TEST(AndroidInterface, GetPixelsShowsEachNewPictureAndKeepsItsArray)
{
    CJavaHost java;
    CAndroidInterface& host = java.Interface();
    CLogCapture log;

    const uint32_t picture[] = {1, 2, 3, 4, 5, 6};
    host.CreateTemporaryBitmap(3, 2, picture);
    EXPECT_THAT(ReadPixels(host, 3, 2), ElementsAre(1, 2, 3, 4, 5, 6));
    host.FillRect(CRect4(0, 0, 2, 1), kRed);
    // The fill replaces the pixel instead of blending with the red below it, so the faint blue is
    // read back exactly.
    host.FillRect(CRect4(1, 0, 2, 1), kFaintBlue);
    // A 2 by 2 view of the 3 by 2 picture skips the third column. Its 4 pixels fit into the array
    // of 6 made before, so no second allocation is logged.
    EXPECT_THAT(ReadPixels(host, 2, 2), ElementsAre(kRed, kFaintBlue, 4, 5));
    EXPECT_EQ(log.Count("CAndroidInterface::GetPixels - newSize"), 1);

    // 8 pixels need a larger array, and the column beyond the picture reads as 0.
    EXPECT_THAT(ReadPixels(host, 4, 2), ElementsAre(kRed, kFaintBlue, 3, 0, 4, 5, 6, 0));
    EXPECT_TRUE(log.Contains("newSize 8 (4,2)"));

    java.TakeCalls();
    // The product alone would not give these sizes away: -2 * -2 is 4, and 0x10000 * 0x10000 is
    // 2^32, which wraps to 0 in 32 bits. They must be refused before Java is called, with the
    // pointer left alone.
    for (const auto& [width, height] : {std::pair(-2, -2), {0x10000, 0x10000}}) {
        const uint32_t* pixels = picture;
        host.GetPixels(width, height, pixels);
        host.CreateTemporaryBitmap(width, height, picture);
        EXPECT_EQ(pixels, picture);
    }
    EXPECT_THAT(java.TakeCalls(), IsEmpty());
}

TEST(AndroidInterface, TextFillsTheBoxThatWasMeasuredForIt)
{
    constexpr int kSide = 128, kLeft = 10, kTop = 20;
    CJavaHost java;
    CAndroidInterface& host = java.Interface();
    const auto draw = [&](const char* text) {
        // Each text gets a new bitmap, so the comparison at the end sees no traces of the earlier
        // one.
        host.CreateTextBitmap(kSide, kSide);
        host.DrawText(text, CRect4(kLeft, kTop, kSide, kSide), kRed);
        return ReadPixels(host, kSide, kSide);
    };

    host.SetFont("sans", 24, 0);
    tagSIZE size{};
    ASSERT_TRUE(host.GetStringSize("Hg한", size));
    const auto pixels = draw("Hg한");
    // Both are one past the last pixel drawn. The measured box must hold all the ink and may
    // exceed it by 4 pixels at most; nothing may be drawn left of or above the starting point.
    int right = 0, bottom = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        if (!pixels[i])
            continue;
        ASSERT_TRUE(i % kSide >= kLeft && i / kSide >= kTop);
        right = std::max(right, i % kSide + 1);
        bottom = std::max(bottom, i / kSide + 1);
    }
    EXPECT_THAT(kLeft + size.cx - right, testing::AllOf(testing::Ge(0), testing::Le(4)));
    EXPECT_THAT(kTop + size.cy - bottom, testing::AllOf(testing::Ge(0), testing::Le(4)));

    // A face without these letters would draw the same box for both.
    host.SetFont("DejaVu Serif", 24, 0);
    EXPECT_NE(draw("한"), draw("글"));
}

/// What the calls that have a result must answer when the host does not.
void ExpectNoAnswers(CJavaHost& java)
{
    CAndroidInterface& host = java.Interface();
    CAndroidInterfaceMT http(&host, false);
    // Size and response start with values of their own, to show that a failed call leaves them
    // untouched.
    tagSIZE size{1, 2};
    STRING response = "unchanged";
    // SetFont has no result to check, but where it throws, a Java exception left pending would
    // disturb the JNI calls that follow.
    host.SetFont("sans", 10, 0);
    EXPECT_FALSE(host.GetStringSize("text", size));
    EXPECT_EQ(size.cx, 1);
    EXPECT_THAT(ReadPixels(host, 1, 1), IsEmpty());
    EXPECT_EQ(host.PlaySound("a.wav", 1, false, false), -1);
    EXPECT_EQ(host.StopSound(1), 0);
    EXPECT_FALSE(http.GetHttpFile("http://h/f", "f"));
    EXPECT_FALSE(http.SendHttpData("http://h/", "", 0, "", response, ""));
    EXPECT_EQ(response, "unchanged");
    EXPECT_FALSE(SDecodedImage(java, "a.png").succeeded);
}

TEST(AndroidInterface, MissingCallbacksAreLoggedOnceAndLeaveTheOthersWorking)
{
    CJavaHost java("com/zarn/zarnqe/test/SparseBrowser");
    CLogCapture log;
    ExpectNoAnswers(java);
    EXPECT_EQ(log.Count("CAndroidInterface::CAndroidInterface: no playSound."), 1);
    EXPECT_EQ(log.Count("CAndroidInterfaceMT::CAndroidInterfaceMT: no getHttpFile."), 1);
    // This class does have notifyToAndroid, which answers 5, so the missing callbacks have not
    // disabled it.
    EXPECT_EQ(java.Interface().NotifyToAndroid("name", "value"), 5);
}

TEST(AndroidInterface, AThrowingCallbackCountsAsMissingForThatCall)
{
    CJavaHost java;
    for (const char* method : {"setFont", "getStringSize", "getPixels", "playSound", "stopSound", "getHttpFile",
                               "sendHttpData", "getImageSize", "notifyToAndroid"})
        java.ThrowFrom(method);
    ExpectNoAnswers(java);
    EXPECT_EQ(java.Interface().NotifyToAndroid("name", "value"), -1);

    // The exception counted for single calls only: once restored, the callback answers again
    // without a new interface.
    java.Restore("notifyToAndroid");
    EXPECT_EQ(java.Interface().NotifyToAndroid("name", "value"), 0);
}

TEST(AndroidInterface, SoundsThatCannotBePlayedStillGetTheirIds)
{
    CJavaHost java;
    CAndroidInterface& host = java.Interface();
    EXPECT_EQ(host.PlaySound("missing.wav", 1, false, false), 1);
    // This call gets 0 and uses up no number, so the next sound is 2 and not 3.
    EXPECT_EQ(host.PlaySound("missing.wav", 1, true, true), 0);
    EXPECT_EQ(host.PlaySound("missing.wav", 1, false, false), 2);
}

} // namespace
} // namespace zarn
