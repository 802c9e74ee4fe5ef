/*
 * Builds small images and deliberately broken files as byte strings, writes them to a temporary
 * folder and checks what CImageLoader makes of them. The tests on ImageFile give the loader no
 * device and compare decoded pixels, results and logged complaints. Those on ImageTexture hand it
 * a device and compare sizes, texture properties and drawn colours. The usual picture is four
 * coloured quarters, so a flip, a swap of channels or a wrong row length shows in its corners. The
 * helpers at the top produce exact bytes, which lets a test spoil one chosen field and leave the
 * rest intact.
 */
#include "Main/GraphicAPI/Image/ImageLoader.h"

#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/Image/AlignedSize.h"
#include "Main/GraphicAPI/Image/Rasterizer.h"
#include "tests/GraphicAPI/Image/ArgbImage.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/GraphicAPI/DDSFile.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"
#include "tests/Support/GraphicAPI/ImageBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <thread>

namespace zarn {
namespace {

using namespace std::string_literals;

// Colours are ARGB words in the order top left, top right, bottom left, bottom right. This set and
// the next differ in alpha alone, so translucent pixels saved without alpha must read back as
// these: 0x8000FF00 becomes 0xFF00FF00.
constexpr SArgbImage::Corners kOpaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFCC33};
constexpr SArgbImage::Corners kTranslucent = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xC0FFCC33};
// JPEG compression is lossy, so its corners may be off by a little; the other formats are compared
// with a tolerance of 0.
constexpr int kJpegTolerance = 6;

// The image starts after 261 bytes: 256 of filler, one for the marker and four for the type. The
// marker tells how the type is stored: the tests pass a whole number with ' ' and the bits of a
// float with '*'.
std::string Wrapped(char marker, uint32_t type, const std::string& image)
{
    return std::string(256, 'x') + marker + Word(type) + image;
}

// Colour parts between red and blue, whose every row holds the indices 0, 1, 2, 3.
const std::string kRedThenBlue = "\x00\xF8\x1F\x00\xE4\xE4\xE4\xE4"s;
// With the smaller end colour first, 0x001F before 0xF800, a DXT1 block switches to three colours,
// and index 3 means transparent black. DXT3 ignores the order and keeps four colours.
const std::string kBlueThenRed = "\x1F\x00\x00\xF8\xE4\xE4\xE4\xE4"s;

// A DXT colour block of eight bytes whose indices are all 0, so its 16 pixels take the first end
// colour. The second end colour is the upper half of the first word, which is 0.
std::string SolidBlock(uint16_t color)
{
    return Word(color) + Word(0);
}

// Word puts the low byte first, so its first two bytes are the 16-bit value in little-endian
// order.
std::string Half(uint16_t value)
{
    return Word(value).substr(0, 2);
}

// PNG stores its lengths and sizes with the high byte first, the reverse of what Word gives.
std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

/// An icon's own kind of bitmap, 32 bits a pixel: a head that counts the rows of the colours and of the mask together,
/// the colours as B, G, R, A from the bottom row up, then a mask of one bit a pixel, each row a multiple of four bytes.
std::string IconBitmap(const SArgbImage& picture)
{
    const unsigned height = picture.GetHeight();
    // The fields add up to the 40 bytes that the first of them announces: three words, two halves
    // and 24 zeros. The doubled height covers colours and mask, so a picture of 2 x 2 pixels
    // states a height of 4.
    std::string bytes = Word(40) + Word(picture.width) + Word(2 * height) + Half(1) + Half(32) + std::string(24, '\0');
    // The test comes before the decrement, so the unsigned y runs from height - 1 down to 0 and
    // the loop ends without wrapping round.
    for (unsigned y = height; y-- > 0;) {
        for (unsigned x = 0; x < picture.width; ++x)
            bytes += Word(picture.At(x, y));
    }
    // A mask row is rounded up to whole 32-bit words: 2 pixels take 4 bytes and 34 pixels take 8.
    // The mask is all zeros, which leaves transparency to the alpha in the colours.
    return bytes + std::string(size_t{(picture.width + 31) / 32 * 4} * height, '\0');
}

// Files go through a real folder because the loader takes paths. The loader has no device here, so
// limits on texture size play no part.
class ImageFile : public ::testing::Test {
protected:
    std::optional<SLoadedImage> Load(const char* name, const std::string& content, const SImageRequest& request = {})
    {
        return m_loader.LoadImage(m_folder.Write(name, content), request);
    }

    // Alpha is encoded only when the colours are not kOpaque, so an opaque file loads without
    // TEXTURE_ALPHA. The width of 34 is neither a power of two nor a multiple of four, which
    // brings out mistakes in row padding. Each call overwrites the same scratch file, so the bytes
    // are returned and not the path.
    std::string Encoded(const char* format, const SArgbImage::Corners& colors = kOpaque)
    {
        SArgbImage::Quarters(34, 32, colors).Encode(m_folder.Path("encoded"), format, colors != kOpaque);
        return m_folder.Read("encoded");
    }

    // The source pixels are translucent whatever props says; it is props that decides whether
    // their alpha reaches the file.
    Result Save(const std::string& name, CTextureProps props = {}, TextureQuality target = QUALITY_RGBA8)
    {
        return CImageLoader::SaveImage(m_folder.Path(name), 34, 32,
                                       ToPixels(SArgbImage::Quarters(34, 32, kTranslucent).pixels).data(),
                                       QUALITY_RGBA8, props, target);
    }

    CLogCapture m_log;
    CTemporaryFolder m_folder;
    CImageLoader m_loader{nullptr};
};

TEST(ConvertToAlignedSize, RoundsToAPowerOfTwoWithinTheMaximum)
{
    // Each row is size, maximum, mode and expected result. 384 lies midway between 256 and 512 and
    // goes up, while 383 goes down. The maximum wins over the power of two, so 300 with a limit of
    // 260 gives 260. Zero becomes 1 except when rounding down, and UINT_MAX must end at the
    // maximum instead of overflowing on the way up.
    const unsigned cases[][4] = {
        {0, 2048, ALIGN_UP, 1},           {300, 2048, ALIGN_UP, 512},      {300, 260, ALIGN_UP, 260},
        {0, 2048, ALIGN_NEAREST, 1},      {384, 2048, ALIGN_NEAREST, 512}, {383, 2048, ALIGN_NEAREST, 256},
        {0, 2048, ALIGN_DOWN, 0},         {511, 2048, ALIGN_DOWN, 256},    {256, 2048, ALIGN_DOWN, 256},
        {UINT_MAX, 2048, ALIGN_UP, 2048},
    };
    for (const auto& [size, maximum, mode, aligned] : cases)
        EXPECT_EQ(ConvertToAlignedSize(size, maximum, static_cast<uint8_t>(mode)), aligned) << size;
}

TEST_F(ImageFile, EveryFormatLoadsUprightPlainAndWrapped)
{
    // The number is the type that a wrapped file names in its head.
    for (const auto& [format, type] : {std::pair("bmp", 0u), {"gif", 1u}, {"jpg", 2u}, {"png", 4u}}) {
        const std::string file = Encoded(format);
        // The content must count for more than the name: a BMP called misnamed.png still loads.
        // The last form stores a float half above the type, such as 2.5 for JPEG, so the fraction
        // has to be dropped to find the type. Its extension in capitals must be recognised too.
        const std::pair<std::string, std::string> forms[] = {
            {"a."s + format, file},
            {"misnamed.png", file},
            {"a.bin", Wrapped(' ', type, file)},
            {"a.BIN", Wrapped('*', std::bit_cast<uint32_t>(type + 0.5f), file)},
        };
        for (const auto& [name, content] : forms) {
            const auto image = Load(name.c_str(), content);
            ASSERT_TRUE(image) << format << " as " << name;
            EXPECT_TRUE(SArgbImage::From(*image).HasCorners(kOpaque, type == 2 ? kJpegTolerance : 0)) << format;
            EXPECT_EQ(std::tuple(image->width, image->height, image->props), std::tuple(34u, 32u, CTextureProps()));

            uint16_t width = 0, height = 0;
            // The size query must agree with the full load for each form, wrapped ones included.
            // The unary plus below turns uint16_t into int so that the pairs have the same type.
            EXPECT_EQ(CImageLoader::GetImageSize(m_folder.Path(name), width, height), RESULT_OK);
            EXPECT_EQ(std::pair(+width, +height), std::pair(34, 32));
        }
    }
}

TEST_F(ImageFile, IsRescaledOrPaddedToTheRequestedSize)
{
    const std::string file = Encoded("png", kTranslucent);
    // A side left at 0 keeps the file's own length, so only the width changes, from 34 to 8, while
    // fileWidth still reports 34. Of the requested properties the clamp survives, the cube kind is
    // dropped because this is a flat picture, and TEXTURE_ALPHA is added from the content.
    const auto scaled =
        Load("a.png", file, {.width = 8, .props = TEXTURE_CLAMP_U | uint32_t{TEXTURE_KIND_CUBE}}).value();
    EXPECT_EQ(std::tuple(scaled.width, scaled.height, scaled.fileWidth), std::tuple(8u, 32u, 34u));
    EXPECT_EQ(scaled.props.GetWord(), TEXTURE_CLAMP_U | TEXTURE_ALPHA);
    EXPECT_TRUE(SArgbImage::From(scaled).HasCorners(kTranslucent));

    // Padding keeps the pixels at their size in the top left and fills the rest with zeros. Pixel
    // (33, 31) is the last of the picture, and the one below it is already filling.
    const auto padded =
        SArgbImage::From(Load("a.png", file, {.width = 40, .height = 50, .props = TEXTURE_PADDED}).value());
    EXPECT_TRUE(padded.HasCorners({kTranslucent[0], 0, 0, 0}));
    EXPECT_EQ(padded.At(33, 31), kTranslucent[3]);
    EXPECT_EQ(padded.At(33, 32), 0u);

    // A request can pad one side and cut the other. Of the 32 rows the top 4 remain, so the bottom
    // left corner still shows the top left quarter, and columns 34 to 39 are zeros.
    const auto cut = SArgbImage::From(Load("a.png", file, {.width = 40, .height = 4, .props = TEXTURE_PADDED}).value());
    EXPECT_TRUE(cut.HasCorners({kTranslucent[0], 0, kTranslucent[0], 0}));

    // A red block beside a blue one. Stretching from 4 to 10 rows must leave both colours pure at
    // the corners.
    const SDDSFile dds = {"DXT1", 8, 4, SolidBlock(0xF800) + SolidBlock(0x001F)};
    const auto stretched = SArgbImage::From(Load("a.dds", dds.GetBytes(), {.height = 10}).value());
    EXPECT_EQ(stretched.GetHeight(), 10u);
    EXPECT_TRUE(stretched.HasCorners({0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}));
}

TEST_F(ImageFile, BlocksDecodeToExactPixels)
{
    // The DXT5 alpha indices run from 0 to 7 over each pair of rows.
    const std::string steps = "\x88\xC6\xFA\x88\xC6\xFA"s;
    // Colours are cut, not rounded: 16 of 31 gives 16 * 255 / 31 = 131, or 0x83. Thirds are cut
    // one by one, so 262 / 3 + 8 / 3 = 87 + 2 = 0x59, where a single division of 270 would give
    // 0x5A. DXT5 alpha is rounded instead: (6 * 200 + 10) / 7 = 172.9 becomes 173. When its first
    // alpha is the smaller, as with 10 and 201, only four steps lie between them, and indices 6
    // and 7 mean 0 and 255.
    const std::pair<SDDSFile, std::vector<uint32_t>> cases[] = {
        {{"DXT1", 4, 1, kRedThenBlue}, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
        {{"DXT1", 4, 1, kBlueThenRed}, {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0}},
        {{"DXT1", 3, 1, "\x10\x84\x41\x08\x24\0\0\0"s}, {0xFF838183, 0xFF080808, 0xFF595859}},
        {{"DXT3", 4, 1, "\x10\xF8\0\0\0\0\0\0"s + kBlueThenRed}, {0x000000FF, 0x11FF0000, 0x885500AA, 0xFFAA0055}},
        {{"DXT5", 4, 2, "\xC8\x0A" + steps + SolidBlock(0)},
         {200u << 24, 10u << 24, 173u << 24, 146u << 24, 119u << 24, 91u << 24, 64u << 24, 37u << 24}},
        {{"DXT5", 4, 2, "\x0A\xC9" + steps + SolidBlock(0)},
         {10u << 24, 201u << 24, 48u << 24, 86u << 24, 125u << 24, 163u << 24, 0, 255u << 24}},
    };
    for (const auto& [file, pixels] : cases) {
        const auto image = Load("a.DDS", file.GetBytes()).value();
        EXPECT_EQ(SArgbImage::From(image).pixels, pixels);
        // The flag follows the format and not the pixels: the second DXT1 row has a transparent
        // pixel and still carries no TEXTURE_ALPHA.
        EXPECT_EQ(image.props & TEXTURE_ALPHA, file.fourCC != "DXT1"s);

        // Without decoding, the blocks come back byte for byte. The quality values follow one
        // another, so the digits 1, 3 and 5 map to offsets 0, 1 and 2 from QUALITY_DXT1.
        const auto undecoded = Load("a.dds", file.GetBytes(), {.decode = false}).value();
        EXPECT_EQ(AsText({undecoded.pixels.get(), undecoded.byteSize}), file.blocks);
        EXPECT_EQ(undecoded.quality, QUALITY_DXT1 + (file.fourCC[3] - '1') / 2u);
    }
    EXPECT_EQ(m_log.FailedChecks(), 0);
}

TEST_F(ImageFile, BlocksThatReachOverTheEdgesAreCut)
{
    // 6 x 5 pixels need 2 x 2 blocks, which cover 8 x 8. The result must hold 30 pixels in rows of
    // 6, so pixel 6 is the start of the second row and not the seventh column of the first block
    // row.
    const SDDSFile file = {"DXT1", 6, 5,
                           SolidBlock(0xF800) + SolidBlock(0x07E0) + SolidBlock(0x001F) + SolidBlock(0xFFFF)};
    const SArgbImage picture = SArgbImage::From(Load("a.dds", file.GetBytes()).value());
    const SArgbImage blocks = SArgbImage::Quarters(8, 8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    ASSERT_EQ(picture.pixels.size(), 30u);
    for (unsigned i = 0; i < 30; ++i)
        EXPECT_EQ(picture.pixels[i], blocks.At(i % 6, i / 6)) << i;
}

TEST_F(ImageFile, ACubeMapKeepsTheTopLevelOfEachFace)
{
    const std::pair<uint16_t, uint32_t> faces[] = {{0xF800, 0xFFFF0000}, {0x07E0, 0xFF00FF00}, {0x001F, 0xFF0000FF},
                                                   {0xFFE0, 0xFFFFFF00}, {0x07FF, 0xFF00FFFF}, {0xFFFF, 0xFFFFFFFF}};
    // Covers files without smaller levels, with the right count and with an absurd one. A face of
    // 4 x 4 has at most three levels, 4, 2 and 1 pixels wide, so the largest count must be treated
    // as 3 to find the next face.
    for (const uint32_t mipmaps : {0u, 3u, UINT32_MAX}) {
        SDDSFile file = {"DXT1", 4, 4, "", mipmaps ? 0x400008u : 0x8u, 0xFE00, mipmaps};
        std::vector<uint32_t> expected;
        for (const auto& [end, color] : faces) {
            // Each smaller level still fills a whole block of eight bytes. These hold mixed
            // colours, so a wrong step between faces would put red and blue stripes into the
            // expected solid pixels.
            file.blocks += SolidBlock(end) + (mipmaps ? kRedThenBlue + kRedThenBlue : "");
            expected.insert(expected.end(), 16, color);
        }
        // Cube faces come out as RGBA8 even though decoding was not requested; the next checks
        // rely on that.
        const auto image = Load("a.dds", file.GetBytes(), {.decode = false}).value();
        EXPECT_EQ(SArgbImage::From(image).pixels, expected);
        EXPECT_EQ(std::pair(image.props.GetWord(), image.quality),
                  std::pair(uint32_t{TEXTURE_KIND_CUBE}, QUALITY_RGBA8));
    }
}

TEST_F(ImageFile, DamagedFilesAreRefused)
{
    // Exactly enough DXT1 data for six blocks at eight bytes each, so removing one byte makes a
    // six-block picture or a six-face cube too short.
    const std::string sixBlocks(48, 'x');
    // Overwrites the width and height, which lie at bytes 18 to 25 of a BMP, in a copy. The pixels
    // stay as they were, so only the claimed size is wrong.
    const auto bmpClaiming = [bmp = Encoded("bmp")](uint32_t width, uint32_t height) {
        return std::string(bmp).replace(18, 8, Word(width) + Word(height));
    };
    // Past the signature and the head, in the compressed pixels, whose checksum no longer matches.
    constexpr size_t kInFirstPixels = 8 + 25 + 8 + 2;
    // The damaged byte has index 43: 8 for the signature, 25 for the IHDR chunk, 8 for the length
    // and name of IDAT and 2 for the zlib head. XOR with a value other than zero is certain to
    // change it.
    std::string pngDamaged = Encoded("png");
    pngDamaged[kInFirstPixels] ^= 0x5A;
    // FreeImage recovers when libpng finds damaged pixels, but throws through libpng when a PNG ends with its file.
    const std::string pngCut = Encoded("png").substr(0, 60);
    const std::string iconCut = MakeIcon({{34, 32, pngCut}});
    const std::string iconWhole = MakeIcon({{34, 32, Encoded("png")}});
    // A head that claims 20000 x 30000 pixels of red, green, blue and alpha, and an IDAT that stops before its data:
    // the head alone refuses it.
    const std::string pngHuge = "\x89PNG\r\n\x1A\n"s +
                                MakePngChunk("IHDR", BigEndian(20000) + BigEndian(30000) + "\x08\x06\0\0\0"s) +
                                BigEndian(100) + "IDAT\x78\x9C";
    // Each row names the complaint as well as the file, since a refusal for the wrong reason would
    // hide a broken check. DXT5 at 65535 x 65535 needs 16384 * 16384 * 16 = 2^32 bytes, which
    // becomes 0 in 32-bit arithmetic and would make any file look long enough. The icon cut to 21
    // bytes lacks the last byte of its 6-byte head and 16-byte entry. Offset 18 holds the image's
    // place; placing it at the file's size leaves no bytes to read.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"a.dds", "DDS ", "is not a DDS file"},
        {"a.dds", std::string(200, 'x'), "is not a DDS file"},
        {"a.dds", SDDSFile{"DXT2", 4, 4, sixBlocks}.GetBytes(), "We only support"},
        {"a.dds", SDDSFile{"DXT1", 4, 4, ""}.GetBytes(), "has no data size"},
        {"a.dds", SDDSFile{"DXT1", 0, 4, sixBlocks}.GetBytes(), "has a size"},
        {"a.dds", SDDSFile{"DXT1", 4, 65536, sixBlocks}.GetBytes(), "has a size"},
        {"a.dds", SDDSFile{"DXT5", 65535, 65535, sixBlocks}.GetBytes(), "is shorter"},
        {"a.dds", SDDSFile{"DXT1", 9, 5, sixBlocks.substr(1)}.GetBytes(), "is shorter"},
        {"a.dds", SDDSFile{"DXT1", 4, 4, sixBlocks.substr(1), 0x8, 0xFE00}.GetBytes(), "is shorter"},
        {"a.dds", SDDSFile{"DXT1", 4, 4, sixBlocks, 0x8, 0x7E00}.GetBytes(), "missing faces"},
        {"a.bin", Wrapped(' ', 4, ""), "too small"},
        {"a.bin", Wrapped(' ', 3, "x"), "unknown image type"},
        {"a.bin", Wrapped(' ', UINT32_MAX, "x"), "unknown image type"},
        {"a.bin", Wrapped(' ', 4, "x"), "There is no image"},
        {"a.png", pngCut, "There is no image"},
        {"a.png", pngDamaged, "the PNG file is damaged"},
        {"a.bin", Wrapped(' ', 0, pngDamaged), "the PNG file is damaged"},
        {"a.ico", iconCut, "the PNG file is damaged"},
        {"misnamed.png", iconCut, "the PNG file is damaged"},
        {"a.bin", Wrapped(' ', 4, iconCut), "the PNG file is damaged"},
        {"a.ico", MakeIcon({{34, 32, pngDamaged}}), "the PNG file is damaged"},
        {"a.ico", MakeIcon({{0, 0, pngHuge}}), "has a size"},
        {"a.ico", Half(0) + Half(1), "the icon file is damaged"},
        {"a.ico", iconWhole.substr(0, 21), "the icon file is damaged"},
        {"a.ico", iconWhole.substr(0, iconWhole.size() - 1), "the PNG file is damaged"},
        {"a.ico", std::string(iconWhole).replace(18, 4, Word(1000000)), "the icon file is damaged"},
        {"a.ico", std::string(iconWhole).replace(18, 4, Word(static_cast<uint32_t>(iconWhole.size()))),
         "the icon file is damaged"},
        {"a.bmp", bmpClaiming(65536, 1), "has a size"},
        {"a.bin", Wrapped(' ', 0, bmpClaiming(30000, 30000)), "has a size"},
        {"a.txt", "text", "There is no image"},
    };
    for (const auto& [name, content, complaint] : cases) {
        // Without this, a complaint from an earlier row could satisfy the check of a later one.
        m_log.Clear();
        EXPECT_FALSE(Load(name, content));
        EXPECT_TRUE(m_log.Contains(complaint)) << complaint << " is not in " << m_log.Text();
    }

    uint16_t width = 0, height = 0;
    // One name for each way in: DDS, wrapped and plain. A missing file must fail in the size query
    // as well as in the load.
    for (const char* name : {"none.dds", "none.bin", "none.png"}) {
        EXPECT_FALSE(m_loader.LoadImage(m_folder.Path(name)));
        EXPECT_EQ(CImageLoader::GetImageSize(m_folder.Path(name), width, height), RESULT_FAIL);
    }
}

TEST_F(ImageFile, AnIconGivesItsFirstImageWhetherThatIsAPngOrABitmap)
{
    const SArgbImage large = SArgbImage::Quarters(34, 32, kTranslucent);
    const SArgbImage small = SArgbImage::Quarters(2, 2, kTranslucent);
    const std::string png = Encoded("png", kTranslucent);
    const std::string pngCut = png.substr(0, 60);
    const std::string bitmap = IconBitmap(small);
    // Where the head holds the count, and an entry of the directory the size and the place of its image.
    constexpr size_t kCountAt = 4;
    // A directory entry has 16 bytes, with the size of its image at 8 and the offset at 12. After
    // the 6-byte head this gives 14 for the first size, and the next constant gives 34 for the
    // second offset.
    constexpr size_t kFirstSizeAt = 6 + 8;
    constexpr size_t kSecondOffsetAt = 6 + 16 + 12;
    const std::string pngIcon = MakeIcon({{34, 32, png}});
    // The expected pictures are held by reference, so large and small must outlive this table.
    // They differ in size, so taking the wrong image of an icon cannot pass.
    const std::pair<std::string, const SArgbImage&> cases[] = {
        {pngIcon, large},
        {MakeIcon({{2, 2, bitmap}}), small},
        {MakeIcon({{34, 32, png}, {2, 2, bitmap}}), large},
        {MakeIcon({{2, 2, bitmap}, {34, 32, png}}), small},
        // Only the first image is read, so the others may be damaged or lie anywhere.
        {MakeIcon({{2, 2, bitmap}, {34, 32, pngCut}}), small},
        {MakeIcon({{34, 32, png}, {34, 32, pngCut}}), large},
        {MakeIcon({{34, 32, png}, {2, 2, bitmap}}).replace(kSecondOffsetAt, 4, Word(1000000)), large},
        // Sizes and counts that are wrong, as some writers leave them.
        {std::string(pngIcon).replace(kFirstSizeAt, 4, Word(0)), large},
        {std::string(pngIcon).replace(kFirstSizeAt, 4, Word(1000000)), large},
        {std::string(pngIcon).replace(kCountAt, 2, Half(3)), large},
        {std::string(pngIcon).replace(kCountAt, 2, Half(60000)), large},
    };
    for (int row = 0; const auto& [icon, picture] : cases) {
        // An icon must load the same way inside a wrapped file. It goes under type 4, the number
        // used for PNG above, so here too the content decides.
        for (const auto& [name, content] : {std::pair("a.ico"s, icon), {"a.bin", Wrapped(' ', 4, icon)}}) {
            m_log.Clear();
            const auto image = Load(name.c_str(), content);
            ASSERT_TRUE(image) << name << " of row " << row << ": " << m_log.Text();
            EXPECT_EQ(SArgbImage::From(*image).pixels, picture.pixels) << name << " of row " << row;
            EXPECT_EQ(std::pair(image->width, image->props.GetWord()),
                      std::pair(picture.width, uint32_t{TEXTURE_ALPHA}));
        }
        ++row;
    }
}

TEST_F(ImageFile, AnIconBitmapWhoseHeadMisleadsTheReaderIsRefused)
{
    // FreeImage would read these into less than they fill. Where the head holds the width, the height of the colours
    // and the mask together, and the bit count.
    constexpr size_t kWidthAt = 4;
    // This field counts the mask too, so the -64 below stands for a picture of -32 rows.
    constexpr size_t kHeightAt = 8;
    constexpr size_t kBitCountAt = 14;
    const std::string bitmap = IconBitmap(SArgbImage::Quarters(34, 32, kTranslucent));
    // Overwrites without changing the length, so the later fields and the pixels keep their places
    // and just the one claim is false.
    const auto claiming = [&](size_t at, const std::string& value) {
        return std::string(bitmap).replace(at, value.size(), value);
    };
    // Neither 12 nor 40 bits is a usual bitmap depth, and 65535 is the largest value the field can
    // hold. The negative sizes are stored as their unsigned 32-bit patterns.
    const std::pair<std::string, const char*> cases[] = {
        {claiming(kBitCountAt, Half(12)), "a bit count"},
        {claiming(kBitCountAt, Half(40)), "a bit count"},
        {claiming(kBitCountAt, Half(65535)), "a bit count"},
        {claiming(kWidthAt, Word(static_cast<uint32_t>(-34))), "no size"},
        {claiming(kHeightAt, Word(static_cast<uint32_t>(-64))), "no size"},
    };
    for (int row = 0; const auto& [image, complaint] : cases) {
        m_log.Clear();
        EXPECT_FALSE(Load("a.ico", MakeIcon({{34, 32, image}}))) << "row " << row;
        EXPECT_TRUE(m_log.Contains(complaint)) << complaint << " is not in " << m_log.Text();
        ++row;
    }
}

TEST_F(ImageFile, WhatIsSavedReadsRightElsewhere)
{
    // Alpha survives only where both the property and the format allow it: the PNG without
    // TEXTURE_ALPHA comes out opaque, and so do GIF and JPEG with it. The first name needs folders
    // that do not exist yet, and the second an extension in capitals.
    const std::tuple<const char*, CTextureProps, SArgbImage::Corners, int> cases[] = {
        {"new/folder/a.png", TEXTURE_ALPHA, kTranslucent, 0},
        {"b.PNG", {}, kOpaque, 0},
        {"a.bmp", {}, kOpaque, 0},
        {"a.gif", TEXTURE_ALPHA, kOpaque, 0},
        {"a.jpeg", TEXTURE_ALPHA, kOpaque, kJpegTolerance},
    };
    for (const auto& [name, props, corners, tolerance] : cases) {
        ASSERT_EQ(Save(name, props), RESULT_OK) << name;
        // Reads back through the test's own image type instead of the loader, so that a mistake
        // shared by saving and loading cannot cancel itself out.
        const SArgbImage picture = SArgbImage::Decode(m_folder.Path(name));
        EXPECT_EQ(picture.width, 34u);
        EXPECT_TRUE(picture.HasCorners(corners, tolerance)) << name;
    }

    // One byte a pixel. On saving, the value is repeated in all four channels, so 0x10 must read
    // back as 0x10101010.
    const uint8_t alpha[] = {0x10, 0xE0};
    ASSERT_EQ(CImageLoader::SaveImage(m_folder.Path("c.png"), 2, 1, alpha, QUALITY_ALPHA, TEXTURE_ALPHA), RESULT_OK);
    EXPECT_EQ(SArgbImage::Decode(m_folder.Path("c.png")).pixels, (std::vector<uint32_t>{0x10101010, 0xE0E0E0E0}));
}

TEST_F(ImageFile, ASaveThatCannotBeDoneFails)
{
    // Writing a file below these names turns taken.png and convert.sh into folders. The first then
    // cannot be written as an image, and the second blocks the script that a .pvr save has to
    // extend.
    m_folder.Write("taken.png/file", "");
    m_folder.Write("convert.sh/file", "");
    for (const char* name : {"a.xyz", "a.dds", "taken.png", "taken.png/file/a.png", "a.pvr"})
        EXPECT_EQ(Save(name), RESULT_FAIL) << name;

    // Compressed blocks are refused as a source for saving, and so is a null pixel pointer.
    const uint8_t block[8] = {};
    EXPECT_EQ(CImageLoader::SaveImage(m_folder.Path("a.png"), 4, 4, block, QUALITY_DXT1), RESULT_FAIL);
    EXPECT_EQ(CImageLoader::SaveImage(m_folder.Path("a.png"), 4, 4, nullptr), RESULT_FAIL);
}

TEST_F(ImageFile, SavingForPVRTCLeavesASquareAndAHarmlessCommand)
{
    // A PVRTC save writes a PNG beside the requested name and adds a line to convert.sh. The
    // second save must append to that script, not replace it.
    ASSERT_EQ(Save("a.pvr", TEXTURE_ALPHA, QUALITY_PVRTC2), RESULT_OK);
    ASSERT_EQ(Save("$(x)`y`.pvrtc"), RESULT_OK);

    // 34 x 32 grows to 64 x 64, the smallest square with a power of two as its side that holds
    // both lengths. All four corners keep their colours, so the picture is scaled and not padded.
    const SArgbImage square = SArgbImage::Decode(m_folder.Path("a.pvr.png"));
    EXPECT_EQ(std::pair(square.width, square.GetHeight()), std::pair(64u, 64u));
    EXPECT_TRUE(square.HasCorners(kTranslucent));

    const std::string tool = "${BIN}/texturetool -e PVRTC --channel-weighting-linear --bits-per-pixel-";
    // QUALITY_PVRTC2 selects 2 bits a pixel, and the default target of Save gives 4. Inside double
    // quotes a shell still expands $ and backquotes, so each needs a backslash or the file's name
    // would run as a command.
    EXPECT_EQ(m_folder.Read("convert.sh"),
              tool + R"(2 -o "${OUTFILE}/a.pvr" -fPVR "${INFILE}/a.pvr.png")" + "\n" + tool +
                  R"(4 -o "${OUTFILE}/\$(x)\`y\`.pvrtc" -fPVR "${INFILE}/\$(x)\`y\`.pvrtc.png")" + "\n");
}

// The loader gets the fixture's device here, so it can create textures and obey the device's
// limits.
class ImageTexture : public CDeviceTest {
protected:
    std::string WritePng(const char* name, const SArgbImage::Corners& colors)
    {
        SArgbImage::Quarters(34, 20, colors).Encode(m_folder.Path(name), "png");
        return m_folder.Path(name);
    }

    /// The texture blended over a white window.
    void ExpectDrawn(const CGeneralID<1>& texture, const SArgbImage::Corners& corners)
    {
        BeginFrame2D(colors::kWhite);
        m_device.SetBlending(true, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
        m_device.DrawRectangle(GetWindowRect(), colors::kWhite, true, 0, texture);
        // Samples (16, 16), (48, 16), (16, 48) and (48, 48), far from the borders between the
        // quarters, where filtering would mix colours.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(IsColor(PixelAt(16 + i % 2 * 32, 16 + i / 2 * 32), corners[i])) << "corner " << i;
    }

    CTemporaryFolder m_folder;
    CImageLoader m_loader{&m_device};
    unsigned m_width = 0;
    unsigned m_height = 0;
};

TEST_F(ImageTexture, SidesAreAlignedWithinTheLimits)
{
    const std::string path = WritePng("a.png", kOpaque);
    m_device.SetMaxTextureSize(32);
    // The picture is 34 x 20. By default 34 would go up to 64 but stops at the device's 32, and 20
    // goes up to 32. Limits in the request replace that of the device. A requested height of 5 is
    // no power of two, so the file's 20 is aligned instead. In the last row the requested 64 gives
    // way to the file's own 34, which TEXTURE_KEEP_SIZE leaves unaligned.
    const std::pair<SImageRequest, std::pair<unsigned, unsigned>> cases[] = {
        {{}, {32, 32}},
        {{.maxWidth = 128, .maxHeight = 8}, {64, 8}},
        {{.width = 4, .height = 5}, {4, 32}},
        {{.width = 64, .height = 8, .props = TEXTURE_KEEP_SIZE}, {34, 8}},
    };
    // Copied, not referenced, because the next line changes the request.
    for (auto [request, size] : cases) {
        request.alignToPowerOfTwo = true;
        const auto image = m_loader.LoadImage(path, request).value();
        EXPECT_EQ(std::pair(image.width, image.height), size);
        // Without a device the height remains 20 in each row, even where the request asks for 5 or
        // 8.
        EXPECT_EQ(CImageLoader(nullptr).LoadImage(path, request).value().height, 20u);
    }
}

TEST_F(ImageTexture, FilesAreDrawnUprightWithTheirAlpha)
{
    using namespace colors;
    // With no alpha map, magenta acts as the key colour: that corner becomes transparent and shows
    // the white window. The reported size is that of the texture, 34 x 20 aligned to 64 x 32.
    const std::string keyed = WritePng("keyed.png", {kRed, kGreen, kBlue, 0xFFFF00FF});
    ExpectDrawn(m_loader.LoadImage(keyed, m_width, m_height, ""), {kRed, kGreen, kBlue, kWhite});
    EXPECT_EQ(std::pair(m_width, m_height), std::pair(64u, 32u));

    // In the alpha map red means opaque and green transparent, so only the top right corner of the
    // plain picture vanishes.
    const std::string alpha = WritePng("alpha.png", {kRed, kGreen, kRed, kRed});
    ExpectDrawn(m_loader.LoadImage(WritePng("plain.png", kOpaque), m_width, m_height, alpha),
                {kRed, kWhite, kBlue, kOpaque[3]});

    const SDDSFile dds = {"DXT1", 8, 8,
                          SolidBlock(0xF800) + SolidBlock(0x07E0) + SolidBlock(0x001F) + SolidBlock(0xFFE0)};
    ExpectDrawn(m_loader.LoadImage(m_folder.Write("a.dds", dds.GetBytes()), m_width, m_height, ""),
                {kRed, kGreen, kBlue, kYellow});

    // Eight zero bytes give each pixel of this DXT3 block an alpha of 0.
    const SDDSFile withAlpha = {"DXT3", 4, 4, std::string(8, '\0') + SolidBlock(0xF800)};
    const auto texture = m_loader.LoadImage(m_folder.Write("b.dds", withAlpha.GetBytes()), m_width, m_height, "");
    EXPECT_EQ(m_device.FindTexture(texture)->props, CTextureProps()) << "only a key colour or an alpha map blends";

    // A named alpha map that cannot be loaded fails the whole load, even though the picture itself
    // is fine.
    EXPECT_TRUE(m_loader.LoadImage(alpha, m_width, m_height, m_folder.Path("none.png")).IsNull());
    m_loader.Uninitialize();
}

TEST_F(ImageTexture, APathKeepsItsTextureWhileThatLives)
{
    const std::string path = WritePng("a.png", kOpaque);
    CGeneralID<1> first = m_loader.LoadImage(path, m_width, m_height, "");
    // A repeated load returns the same ID while the texture lives, and the size must be reported
    // on this path too.
    EXPECT_EQ(m_loader.LoadImage(path, m_width, m_height, ""), first);
    EXPECT_EQ(m_width, 64u);

    // The texture is deleted behind the loader's back. A remembered ID alone is therefore not
    // enough: the loader has to notice that the texture is gone and create it again.
    m_device.DeleteTexture(first);
    const CGeneralID<1> second = m_loader.LoadImage(path, m_width, m_height, "");
    EXPECT_NE(m_device.FindTexture(second), nullptr);
    // The loader's textures end here, while the device lives on and can still be asked about them.
    m_loader.Uninitialize();
    EXPECT_EQ(m_device.FindTexture(second), nullptr);
}

TEST_F(ImageTexture, ARasterizersBitmapOfFourBytesBecomesOne)
{
    const std::vector<uint8_t> pixels = ToPixels(SArgbImage::Quarters(8, 8, kOpaque).pixels);
    // ExpectDrawn checks the channel order as well, since red and blue sit in different corners.
    ExpectDrawn(CRasterizer(8, 8, 4, pixels.data()).CreateTexture(&m_device, {}), kOpaque);
    EXPECT_TRUE(CRasterizer(8, 8, 1).CreateTexture(&m_device, {}).IsNull());
}

using ImageFileThreads = ImageFile;

TEST_F(ImageFileThreads, LoadOneWrappedImageAtOnce)
{
    ASSERT_EQ(Save("a.png"), RESULT_OK);
    // The wrapped form is used because it must be unpacked before it can be decoded, and width 16
    // adds rescaling to the work done at the same time.
    const STRING path = m_folder.Write("a.bin", Wrapped(' ', 4, m_folder.Read("a.png")));
    const auto loadOften = [&] {
        for (int i = 0; i < 20; ++i) {
            const auto image = m_loader.LoadImage(path, {.width = 16});
            EXPECT_TRUE(image && SArgbImage::From(*image).HasCorners(kOpaque));
        }
    };
    // Both threads share one loader and one path, so state kept between calls without a lock could
    // mix their results. The join must come before the end of the test, because the lambda refers
    // to locals and to the fixture.
    std::thread other(loadOften);
    loadOften();
    other.join();
}

} // namespace
} // namespace zarn
