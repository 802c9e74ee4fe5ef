/*
 * Tests images from the file through pixel changes to the texture and back again after idling, a
 * memory limit or a device loss. Most tests write a small bitmap, request it, and look either at
 * the pixels in memory or at the window after drawing. Resources are looked up by ID after a wait,
 * because a load may put another object behind the same ID. The basic fixture advances time frame
 * by frame, and a derived one adds a host, a local server and workers for remote and concurrent
 * loads.
 */
#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Main/ResourceFramework/Loading/Image/BitmapImage.h"
#include "Main/ResourceFramework/Loading/Image/ImageCommand.h"
#include "Main/ResourceFramework/Loading/Manager/ShaderDevice.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Loading/Cabinet.h"
#include "tests/Support/Loading/ResourceTest.h"

#include <cmath>

namespace zarn {
namespace {

using namespace colors;
using namespace std::string_literals;

constexpr uint32_t kGrey = 0xFF808080;
// Without filtering, each pixel of a 2x2 image fills a quarter of the window with its exact
// colour.
constexpr uint32_t kNearest = TEXTURE_MIN_NEAREST | TEXTURE_MAG_NEAREST;
/// No saturation, and the intensity as it is.
constexpr float kToGrey[] = {0.0f, 0.0f, 0.5f};
// Pure red has the intensity (255 + 0 + 0) / 3 = 85, which is 0x55 in each channel once the
// saturation is gone.
constexpr uint32_t kRedAsGrey = 0xFF555555;

class Images : public CResourceTest {
protected:
    STRING Write(const std::string& name, const std::string& bytes) const { return m_engine.folder.Write(name, bytes); }

    /// An image with its pixels, and no texture yet.
    CImage& Read(const std::string& name, const std::string& bytes, const SImageProp& prop = {})
    {
        return *Resources().GetImage(Write(name, bytes), prop, REQUEST_LOAD_AT_ONCE);
    }

    // Looks the object up anew on each call, since a pointer kept across frames may refer to an
    // object that a clone has replaced.
    CImage& Find(CGeneralID<2> id) const { return *ResourceCast<CImage>(Resources().FindInstance(id)); }
    size_t TextureBytes() const { return m_device.GetUsedMemorySize(MEMORY_TEXTURES); }
    // Runs frames of 10 ms and drops a remainder, so 95 would advance the time by 90 ms only.
    void RunFor(uint32_t milliseconds) { m_engine.RunFrames(static_cast<int>(milliseconds / 10), 10); }

    /// The four quarters of the image as it is drawn over blue.
    void ExpectDrawn(CGeneralID<2> id, const std::array<uint32_t, 4>& quarters)
    {
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(RunUntilOnDevice(id));
        BeginFrame2D(kBlue);
        m_device.SetBlending(true, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
        m_device.DrawRectangle(GetWindowRect(), kWhite, true, 0, Find(id).GetTextureID());
        const CPicture picture = ReadWindow();
        // Samples the points 16 and 48 on each axis, left to right and then top to bottom, well
        // away from the borders between the quarters. A difference of 2 per channel is allowed for
        // rounding in the blend.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(IsColor(picture.At(16 + i % 2 * 32, 16 + i / 2 * 32), quarters[i], 2)) << "quarter " << i;
    }
};

TEST(ImageProp, NamesAndStreamsWhatMakesAnImageDiffer)
{
    // A ratio within rounding of 1 counts as unchanged, and the alpha flag is not part of the
    // name. Otherwise the name holds the map, the ratio as a signed ARGB number, the width and the
    // height. The ratio {1, 0.5, 0, 0} becomes 0x00FF8000, or 16744448, and all ones become
    // 0xFFFFFFFF, or -1.
    const std::pair<SImageProp, const char*> names[] = {
        {{.props = TEXTURE_ALPHA, .ratio = {1, 1, 1.0005f, 1}}, ""},
        {{.alphaMapName = "m.png"}, "m.png-1_0_0"},
        {{.ratio = {1, 0.5f, 0, 0}}, "16744448_0_0"},
        {{.width = 64, .height = 32}, "-1_64_32"},
    };
    for (const auto& [prop, name] : names)
        EXPECT_EQ(prop.GetName(), name);

    CBinarySet set(false, false, true);
    // The size 8 by 8 is not written to the stream. A reader therefore keeps the width and height
    // of the default it passes in, here 4 and 0.
    set << SImageProp{TEXTURE_CLAMP_U, "m", {1, 2, 0, 0.5f}, 8, 8};
    CBinarySet expected(false, false, true);
    expected << 0x40 << "m" << 1.0f << 2.0f << 0.0f << 0.5f;
    EXPECT_TRUE(set == expected);
    EXPECT_EQ(expected.Read(SImageProp{.width = 4}), (SImageProp{TEXTURE_CLAMP_U, "m", {1, 2, 0, 0.5f}, 4, 0}));
}

TEST_F(Images, AFileBecomesATextureOfAlignedSizeAndThenHoldsNoPixels)
{
    CImage& image = Read("a.bmp", MakeBMP(3, 5, kRed));
    EXPECT_TRUE(image.GetTextureID().IsNull());
    ExpectDrawn(image.GetID(), {kRed, kRed, kRed, kRed});
    // The source size stays 3 by 5, while the texture is rounded up to 4 by 8 and takes 4 * 8 * 4
    // = 128 bytes.
    EXPECT_EQ(std::tuple(image.GetSourceWidth(), image.GetSourceHeight(), image.GetWidth(), image.GetHeight()),
              std::tuple(3, 5, 4, 8));
    EXPECT_EQ(image.GetMemoryUsed(), 4 * 8 * 4);
    EXPECT_TRUE(image.GetData().empty());
    // With the pixels gone, white is returned in place of a colour until PrepareImageData brings
    // them back.
    EXPECT_EQ(image.GetPixel(0, 0), kWhite);
    EXPECT_EQ(image.PrepareImageData(), RESULT_OK);
    EXPECT_EQ(image.GetPixel(0, 0), kRed);

    const STRING path = image.GetResourceFileName();
    // Clamping does not make a different image, so the same object comes back. Another width does,
    // and gives a second one.
    EXPECT_EQ(Resources().GetImage(path, {.props = TEXTURE_CLAMP}, 0), &image);
    EXPECT_EQ(Resources().GetImage(path, {.width = 16}, REQUEST_LOAD_AT_ONCE)->GetWidth(), 16);
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

TEST_F(Images, PropertiesChangeThePixelsAsTheyAreRead)
{
    const STRING map = Write("map.bmp", MakeBMP(8, 8, 0xFF404040));
    // The level map flag copies the grey value 0x80 into alpha. A ratio scales the channels, so
    // 0x80 * 0.5 gives 0x40 for red. With an alpha map and the alpha flag, the last case keeps its
    // colour despite the zero ratios, and its alpha goes halfway from 0x40 to opaque: (64 + 255) /
    // 2 is about 160, or 0xA0. The alpha flag survives only where the image really gets an alpha
    // channel from a map.
    const struct {
        SImageProp prop;
        uint32_t pixel;
        bool hasAlpha;
    } cases[] = {
        {{.props = TEXTURE_ALPHA}, kGrey, false},
        {{.props = TEXTURE_LEVEL_MAP}, 0x80808080, false},
        {{.ratio = {0.5f, 1, 0, 1}}, 0xFF408000, false},
        {{.alphaMapName = map}, 0x40808080, false},
        {{.props = TEXTURE_ALPHA, .alphaMapName = map}, 0x40808080, true},
        {{.props = TEXTURE_ALPHA, .alphaMapName = map, .ratio = {0, 0, 0, 0.5f}}, 0xA0808080, true},
    };
    // Every case has its own file, since images that differ only in the alpha flag share a name
    // and would be one object. The row in a failure message is already one higher than the number
    // in the file name.
    for (int row = 0; const auto& [prop, pixel, hasAlpha] : cases) {
        const CImage& image = Read(std::to_string(row++) + ".bmp", MakeBMP(2, 2, kGrey), prop);
        EXPECT_TRUE(IsColorAndAlpha(image.GetPixel(1, 1), pixel)) << row;
        EXPECT_EQ(image.GetImageProp().props & TEXTURE_ALPHA, hasAlpha) << row;
    }
}

TEST_F(Images, AnAlphaMapOrMaskThatCannotTakeTheImagesSizeIsIgnored)
{
    const STRING map = Write("small.bmp", MakeBMP(1, 1, kGrey));
    CImage& image = Read("a.bmp", MakeBMP(7, 7, kRed), {.props = TEXTURE_KEEP_SIZE, .alphaMapName = map});
    // The call succeeds, yet the pixel stays red: when the mask is ignored, the adjustment is not
    // applied to the whole image instead. The log line is counted twice, once for the alpha map
    // and once for the mask.
    EXPECT_EQ(image.SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, map), RESULT_OK);
    EXPECT_EQ(image.GetPixel(1, 1), kRed);
    EXPECT_EQ(m_engine.log.Count("[small.bmp] is ignored"), 2);
}

TEST_F(Images, ACorruptAlphaMapFailsEveryRead)
{
    // Unlike a map of the wrong size, one that cannot be read makes the image itself fail, and a
    // second read fails in the same way.
    CImage& image = Read("a.bmp", MakeBMP(2, 2, kRed), {.alphaMapName = Write("map.bmp", "junk")});
    EXPECT_FALSE(image.IsFileLoaded());
    EXPECT_EQ(image.Load(LOAD_FILE), RESULT_FAIL);
    EXPECT_TRUE(m_engine.log.Contains("map.bmp] was failed."));
}

TEST_F(Images, CoordinatesWrapOrClampAndNeverLeaveTheImage)
{
    CImage& image = Read("a.bmp", MakeBMP(4, 2, kRed));
    const struct {
        float u;
        size_t wrapped, clamped;
    } cases[] = {{0, 0, 0}, {1, 3, 3}, {1.25f, 0, 3}, {-0.25f, 3, 0}, {NAN, 0, 0}, {1e30f, 3, 3}, {-INFINITY, 0, 0}};
    // The index counts bytes, (row * 4 + column) * 4. The v of 1.25 lies beyond the lower edge, so
    // it gives row 1 when clamped and row 0 when wrapped. For u = 1.25 that makes (4 + 0) * 4 = 16
    // with v clamped, and 3 * 4 = 12 with u clamped. NaN and infinite values must also end on a
    // valid column.
    for (const auto& [u, wrapped, clamped] : cases) {
        image.SetTextureProp(TEXTURE_CLAMP_V);
        EXPECT_EQ(image.GetIndex(u, 1.25f), (4 + wrapped) * 4) << u;
        image.SetTextureProp(TEXTURE_CLAMP_U);
        EXPECT_EQ(image.GetIndex(u, 1.25f), clamped * 4) << u;
    }
}

TEST_F(Images, EachColourAdjustmentStartsFromTheUnadjustedPixels)
{
    CImage& image = Read("a.bmp", MakeBMP(2, 2, kRed), {.props = kNearest});
    EXPECT_EQ(image.SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, ""), RESULT_OK);
    EXPECT_TRUE(IsColor(image.GetPixel(0, 0), kRedAsGrey));
    // An intensity of 0.5 is neutral, so 1 doubles 0x55 to 0xAA. The black of the first round
    // could not become grey again if the second started from it. The result has no hue because the
    // saturation set by the earlier call stays in force.
    for (const auto& [intensity, pixel] : {std::pair(0.0f, kBlack), std::pair(1.0f, 0xFFAAAAAA)}) {
        image.SetColorAdjust(CImage::ADJUST_INTENSITY, &intensity, false, "");
        EXPECT_TRUE(IsColor(image.GetPixel(0, 0), pixel));
    }
    for (const uint32_t noType : {10, 13})
        EXPECT_EQ(image.SetColorAdjust(CImage::AdjustColorType(noType), kToGrey, false, ""), RESULT_INVALID_CALL);
    image.SetColorAdjust(CImage::ADJUST_NONE, nullptr, false, "");
    ExpectDrawn(image.GetID(), {kRed, kRed, kRed, kRed});

    // The image has reached the device by now and its pixels have been dropped, so this adjustment
    // has to bring them back before it can show.
    image.SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, "");
    ExpectDrawn(image.GetID(), {kRedAsGrey, kRedAsGrey, kRedAsGrey, kRedAsGrey});
    image.SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, "");
    EXPECT_TRUE(image.IsOnDevice()) << "nothing has changed";
}

TEST_F(Images, ACopyIsAdjustedApartFromItsSourceAndFreesItsTextureInAnyState)
{
    // Only the ID is kept, and the source has no texture yet when the memory is measured.
    const CGeneralID<2> source = Read("a.bmp", MakeBMP(2, 2, kRed)).GetID();
    const size_t before = TextureBytes();
    // A clone that is destroyed before it was ever loaded must leave the texture memory as it was.
    Find(source).Clone(CResourceObject::CLONE_FOR_LOADING).reset();
    EXPECT_EQ(TextureBytes(), before);

    const CGeneralID<2> copy = Resources().Clone(source);
    Find(copy).SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, "");
    ExpectDrawn(copy, {kRedAsGrey, kRedAsGrey, kRedAsGrey, kRedAsGrey});
    ExpectDrawn(source, {kRed, kRed, kRed, kRed});
    // The restart drops the source and the copy while both have textures, so the memory falls back
    // only if each frees its own.
    Restart(0);
    EXPECT_EQ(TextureBytes(), before);
}

TEST_F(Images, ACopyOfACubeMapHoldsAllSixFaces)
{
    const auto copy = Read("sky.dds", MakeCubeDDS()).Clone(CResourceObject::CLONE_FOR_LOADING);
    const auto pixels = ResourceCast<CImage>(copy.get())->GetData();
    // Six faces of 4 by 4 pixels with four bytes each make 384 bytes. The last pixel is checked
    // because a copy that stops after the first face would miss it.
    ASSERT_EQ(pixels.size(), 6u * 4 * 4 * 4);
    EXPECT_TRUE(std::ranges::equal(pixels.last(4), ToPixels({kBlue})));
}

TEST_F(Images, BlocksAreConvertedWithoutBeingDecoded)
{
    // One DXT1 block: two RGB565 end colours, both white, and then zero indices that choose the
    // first colour for all 16 pixels.
    const uint8_t white[8] = {0xFF, 0xFF, 0xFF, 0xFF};
    CBitmapImage scaled(m_engine.GetContext(), "a", {.ratio = {1, 0, 0, 1}});
    scaled.SetBitmapData(4, 4, white, QUALITY_DXT1);
    EXPECT_FALSE(scaled.ConvertBitmap(white, QUALITY_RGBA8));
    EXPECT_TRUE(m_engine.log.Contains("can not support this format.(with opa)"));
    // Null converts the image's own data. The ratio is applied to the end colours, so white 0xFFFF
    // becomes red 0xF800, stored low byte first as 00 F8. The data stays compressed, which is why
    // GetPixel can only answer white.
    EXPECT_TRUE(scaled.ConvertBitmap(nullptr, QUALITY_RGBA8));
    EXPECT_EQ(std::tuple(scaled.GetQuality(), scaled.GetData().size(), scaled.GetData()[0], scaled.GetData()[1]),
              std::tuple(QUALITY_DXT1, 8u, 0x00, 0xF8));
    EXPECT_EQ(scaled.GetPixel(0, 0), kWhite);

    CBitmapImage level(m_engine.GetContext(), "b", {.props = TEXTURE_LEVEL_MAP});
    // An 8 by 8 image needs four blocks, or 32 bytes, and the array holds 8.
    EXPECT_EQ(level.SetBitmapData(8, 8, white, QUALITY_DXT1), RESULT_FAIL);
    level.SetBitmapData(4, 4, white, QUALITY_DXT1);
    EXPECT_TRUE(level.ConvertBitmap(nullptr, QUALITY_RGBA8));
    // DXT5 has room for alpha levels beside the colours, so a block grows from 8 to 16 bytes.
    EXPECT_EQ(std::tuple(level.GetQuality(), level.GetData().size()), std::tuple(QUALITY_DXT5, 16u));
}

TEST_F(Images, FilesAreSavedMeasuredAndReadWithoutAResource)
{
    CGlobalData* context = m_engine.GetContext();
    const STRING path = m_engine.folder.Path("saved.png");
    // A successful save has its own result code, so a comparison with RESULT_OK would take it for
    // a failure.
    EXPECT_EQ(Read("a.bmp", MakeBMP(4, 2, kYellow)).Save(false, -1, path), RESULT_SAVED_BY_BODY);

    uint16_t width = 0, height = 0;
    EXPECT_EQ(CImage::GetImageSize(context, nullptr, path, width, height), RESULT_OK);
    EXPECT_EQ(std::pair(int{width}, int{height}), std::pair(4, 2));
    EXPECT_EQ(CImage::GetImageSize(context, nullptr, "missing.png", width, height), RESULT_FAIL);
    EXPECT_EQ(CImage::GetImageSize(nullptr, nullptr, path, width, height), RESULT_NO_DEVICE);

    SImageData data;
    CTextureProps props;
    ASSERT_EQ(CImage::LoadImageData(context, nullptr, path, 0, 0, props, true, data), RESULT_OK);
    EXPECT_TRUE(std::ranges::equal(std::span(data.pixels.get(), 4), ToPixels({kYellow})));
    // Frees the pixels and also clears the caller's pointer.
    EXPECT_EQ(CImage::UnloadImageData(context, nullptr, data.pixels), RESULT_OK);
    EXPECT_EQ(data.pixels, nullptr);
}

TEST_F(Images, ReachTheDeviceOneToATickInTheOrderOfTheQueue)
{
    std::vector<const CImage*> images;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        Resources().GetImage(Write(name, MakeBMP(2, 2, kRed)), {}, 0);
    // The urgent requests come in another order than the plain ones, and it is this order, c, a,
    // b, in which the images must reach the device.
    for (const char* name : {"c.bmp", "a.bmp", "b.bmp"})
        images.push_back(Resources().GetImage(m_engine.folder.Path(name), {}, REQUEST_LOAD_AT_ONCE));

    // A tick comes every 100 ms and uploads one image, so the next one is still missing after 90
    // ms.
    for (const CImage* next : images) {
        RunFor(90);
        EXPECT_FALSE(next->IsOnDevice());
        RunFor(10);
        EXPECT_NE(m_device.FindTexture(next->GetTextureID()), nullptr);
    }
}

TEST_F(Images, OverTheMemoryLimitNothingIsLoadedUntilMemoryFalls)
{
    // The limit leaves 1000 bytes. The large image needs 16 * 16 * 4 = 1024, so it is still let in
    // while usage is below the limit and then exceeds it by itself.
    Restart(0, static_cast<int>(TextureBytes()) + 1000);
    CGeneralID<2> large = Read("large.bmp", MakeBMP(16, 16, kRed)).GetID();
    // This image is read before the limit is exceeded, so only its upload has to wait. The one
    // requested after the run is not even read.
    const CImage& queued = Read("queued.bmp", MakeBMP(2, 2, kRed));
    RunFor(1000);
    const CImage& unread = Read("unread.bmp", MakeBMP(2, 2, kRed));
    bool isLoaded = false;
    const HandlerRef done = MakeHandler([&isLoaded] {
        isLoaded = true;
        return RESULT_OK;
    });
    EXPECT_EQ(Resources().FullLoad(RESOURCE_BITMAPIMAGE, Write("manual.bmp", MakeBMP(2, 2, kRed)), done, {}, 0),
              RESULT_WILL_NOTIFY);
    RunFor(500);
    EXPECT_TRUE(Find(large).IsOnDevice());
    EXPECT_FALSE(queued.IsOnDevice());
    EXPECT_FALSE(unread.IsFileLoaded());
    EXPECT_FALSE(isLoaded);
    EXPECT_TRUE(m_engine.log.Contains("CheckMemory - memory is over limit."));

    // The limit forces a collection, which does not wait for the usual three seconds. What was asked for at once
    // needs no second request.
    Resources().CloseResourceID(large);
    RunFor(100);
    EXPECT_TRUE(queued.IsOnDevice());
    RunFor(300);
    EXPECT_TRUE(unread.IsOnDevice());
    EXPECT_TRUE(isLoaded);
}

TEST_F(Images, AnIdleImageGivesUpItsTextureAndComesBack)
{
    const size_t before = TextureBytes();
    const CGeneralID<2> id = Read("a.bmp", MakeBMP(2, 2, kGreen)).GetID();
    // A 2x2 texture takes 16 bytes. It is still there after five seconds and is given up within
    // the next half second.
    RunFor(5000);
    EXPECT_EQ(TextureBytes(), before + 16);
    RunFor(500);
    EXPECT_EQ(TextureBytes(), before);
    ExpectDrawn(id, {kGreen, kGreen, kGreen, kGreen});
}

TEST_F(Images, DevicesRefuseWhatIsNotMeantForThem)
{
    InstallDevice<CShaderDevice>(Resources(), m_device);
    CResourceDevice& images = *Resources().GetResourceDevice(CResourceDevice::DEVICE_IMAGE);
    CResourceDevice& shaders = *Resources().GetResourceDevice(CResourceDevice::DEVICE_SHADER);
    // An occupied slot is not replaced, and DEVICE_COUNT is the end of the range rather than a
    // slot.
    EXPECT_EQ(Resources().SetResourceDevice(CResourceDevice::DEVICE_IMAGE, images.Clone()), RESULT_EXISTS);
    EXPECT_EQ(Resources().SetResourceDevice(CResourceDevice::DEVICE_COUNT, images.Clone()), RESULT_FAIL);

    CBinarySet empty;
    EXPECT_EQ(images.LoadDataOnDevice(&empty, nullptr), RESULT_FAIL);
    EXPECT_EQ(images.ReleaseData(&empty), RESULT_FAIL);
    EXPECT_EQ(SImageCommand(CImageDevice::READ_FILE).Run(shaders), RESULT_FAIL);
    EXPECT_EQ(SImageCommand(CImageDevice::Command(6)).Run(images), RESULT_FAIL);
    // The four refused calls above leave four different lines, each of them once.
    for (const char* line : {"You must put arguments pIn/pOut into this method.", "Device type must be DEVICE_IMAGE.",
                             "Device type must be DEVICE_SHADER.", "Wrong Load Type."})
        EXPECT_EQ(m_engine.log.Count(line), 1) << line;

    for (const auto& [files, result] : {std::pair("a.vs\tb.ps", RESULT_OK), std::pair("a.vs", RESULT_FAIL)}) {
        CBinarySet in, out;
        in << int{CResourceDevice::DEVICE_SHADER} << files;
        EXPECT_EQ(shaders.LoadDataOnDevice(&in, &out), result);
        // The default of 9, 9 is not null, so a null ID proves that a failed load writes one to
        // the output instead of leaving it empty.
        EXPECT_EQ(out.Read(CGeneralID<1>(9, 9)).IsNull(), result == RESULT_FAIL);
    }
}

class ImageThreads : public Images {
protected:
    // The host interface is in the context before the restart, so whatever the restart sets up
    // finds it there.
    void SetUp() override
    {
        Images::SetUp();
        m_engine.GetContext()->SetHostInterface(&m_host.Interface());
        Restart(2);
    }

    CJavaHost m_host;
    CLoopbackServer m_server;
};

TEST_F(ImageThreads, ARemoteImageWaitsForItsAlphaMapAndIsDrawnRightAlsoAfterADeviceLoss)
{
    m_server.Serve("/art/a.bmp", MakeContainer(MakeBMP(2, 2, {kRed, kGreen, kYellow, kRed})));
    m_server.Serve("/art/alpha.bmp", MakeBMP(2, 2, {kWhite, kWhite, kBlack, kGrey}));
    // Holds back the answer for the alpha map, so that the image can be observed while it is still
    // checking its files.
    m_server.Block("/art/alpha.bmp");
    m_engine.GetContext()->SetCurrentPath(m_server.Url("/art/"));

    const SImageProp prop{.props = kNearest | TEXTURE_ALPHA, .alphaMapName = "alpha.bmp"};
    const CImage* requested = Resources().GetImage("a.bmp", prop, REQUEST_LOAD_AT_ONCE);
    const CGeneralID<2> id = requested->GetID();
    ASSERT_TRUE(m_engine.RunUntil([this] { return m_server.Requests().size() == 2; }));
    EXPECT_EQ(requested->GetFlags() & kLoadStateFlags, FLAG_CHECKING);
    EXPECT_TRUE(Resources().IsChecking(id, m_server.Url("/art/alpha.bmp")));
    m_server.Release("/art/alpha.bmp");

    // Alpha 0 lets the blue background through where the image is yellow. Red with alpha 0x80 over
    // blue keeps 128 of red and 127 of blue, which is 0xFF80007F.
    const std::array<uint32_t, 4> quarters = {kRed, kGreen, kBlue, 0xFF80007F};
    ExpectDrawn(id, quarters);
    EXPECT_NE(&Find(id), requested) << "a worker has read it into a clone";
    CResourceObject::FileMap files;
    Find(id).GatherResourceFiles(files);
    EXPECT_EQ(files.size(), 2u);

    // Without a loss the check must leave the texture alone.
    Resources().CheckForDeviceLost();
    EXPECT_TRUE(Find(id).IsOnDevice());
    LoseDevice();
    EXPECT_TRUE(Find(id).GetTextureID().IsNull());
    ExpectDrawn(id, quarters);
    // The reload after the loss uses the files already fetched, so the server sees no further
    // request.
    EXPECT_EQ(m_server.Requests().size(), 2u);
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();

    RunFor(3500);
    EXPECT_EQ(Resources().GetInstanceCount(), 1u) << "the alpha map is held only during the check";
}

TEST_F(ImageThreads, AMaskedAdjustmentMadeDuringTheReadSurvivesTheSwapAndADeviceLoss)
{
    const STRING mask = Write("mask.bmp", MakeBMP(2, 2, {kWhite, kBlack, kBlack, kWhite}));
    CImage& image = Read("a.bmp", MakeBMP(2, 2, kRed), {.props = kNearest});
    const CGeneralID<2> id = image.GetID();
    // The adjustment must be made while the read is still running, or the test would not cover the
    // step that carries it over to the newly read object. After that only the ID is used, as the
    // reference may no longer be valid.
    ASSERT_TRUE(image.HasFlag(FLAG_FILE_LOADING));
    image.SetColorAdjust(CImage::ADJUST_HSI, kToGrey, false, mask);

    // The mask applies the adjustment where it is white and leaves the pixel alone where it is
    // black.
    ExpectDrawn(id, {kRedAsGrey, kRed, kRed, kRedAsGrey});
    LoseDevice();
    ExpectDrawn(id, {kRedAsGrey, kRed, kRed, kRedAsGrey});
}

} // namespace
} // namespace zarn
