/*
 * Takes each input as an image file from the disk to the device, with the texture's properties
 * chosen by the bits of the form. The bits combine freely, so one file can be scaled, padded and
 * its own alpha map at once. Only the file load decides whether the input is accepted; the steps
 * after it are made for the calls themselves.
 */
#include "Main/ResourceFramework/Loading/Image/BitmapImage.h"
#include "tests/Fuzz/Targets/AssetTarget.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/GraphicAPI/DDSFile.h"
#include "tests/Support/GraphicAPI/ImageBytes.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn::fuzz {
namespace {

enum FormBit : uint8_t {
    kWrapped = 0x1,
    kOwnAlphaMap = 0x2, ///< The file is its own alpha map.
    kScaled = 0x4,
    kResized = 0x8,
    kPadded = 0x10,
    kAdjusted = 0x20,
};

/// DDS files and wrapped images, among them PNG and icon files, from the file to a texture.
class CImageTarget final : public CAssetTarget {
    std::vector<SSeed> MakeSeeds() override
    {
        constexpr uint32_t kComplexWithMipmaps = 0x400008;
        constexpr uint32_t kWholeCube = 0xFE00;
        const auto blocks = [](size_t size) { return std::string(size, '\x1B'); };
        const std::string wrapped = moonwick::BuildImage(MakeBMP(3, 2, colors::kRed));
        const std::string png = MakePNG(3, 2, {colors::kRed, colors::kGreen, colors::kBlue, 0x80FFFFFF, 0, 0x40FF0000});
        const std::string small = MakePNG(1, 1, {colors::kBlue});
        // DXT1 takes 8 bytes for a block of 4x4 pixels, DXT3 and DXT5 take 16, and a part of a
        // block counts as a whole one: 5x3 pixels need 2 blocks, so 32 bytes. The cube has 6 faces
        // with 3 levels of 4x4, 2x2 and 1x1, one block each, which makes 6 * 3 * 8 = 144 bytes.
        return {
            {0, SDDSFile{"DXT1", 4, 4, blocks(8)}.GetBytes()},
            {kScaled | kAdjusted, SDDSFile{"DXT3", 5, 3, blocks(32)}.GetBytes()},
            {kOwnAlphaMap, SDDSFile{"DXT5", 8, 4, blocks(32)}.GetBytes()},
            {0, SDDSFile{"DXT1", 4, 4, blocks(6 * 3 * 8), kComplexWithMipmaps, kWholeCube, 3}.GetBytes()},
            {kWrapped | kOwnAlphaMap, wrapped},
            {kWrapped | kResized | kPadded, wrapped},
            {kWrapped | kScaled, moonwick::BuildImage(png)},
            {kWrapped, moonwick::BuildImage(MakeIcon({{3, 2, png}}))},
            {kWrapped | kOwnAlphaMap, moonwick::BuildImage(MakeIcon({{3, 2, png}, {1, 1, small}}))},
        };
    }

    bool ReadAsset(uint8_t form, const std::string& bytes) override
    {
        const STRING path = Write(form & kWrapped ? "image.bin" : "image.dds", bytes);
        uint16_t width = 0, height = 0;
        // Comes before the load, so it also meets the files that the load refuses.
        CImage::GetImageSize(GetContext(), nullptr, path, width, height);

        SImageProp prop;
        if (form & kOwnAlphaMap)
            prop.alphaMapName = path;
        if (form & kScaled)
            prop.ratio = {0.5f, 2, 1, 0.5f};
        if (form & kResized)
            prop.width = prop.height = 8;
        if (form & kPadded)
            prop.props = TEXTURE_PADDED;

        CBitmapImage image(GetContext(), path, prop);
        if (const float values[] = {0.25f, 0.5f, 0.75f}; form & kAdjusted)
            image.SetColorAdjust(CImage::ADJUST_HSI, values, false, path);
        if (IsFailed(image.Load(LOAD_FILE)))
            return false;
        image.Load(LOAD_DEVICE);
        image.PrepareImageData();
        // The input decides the image's size, so this pixel can lie outside, as it does in an
        // image of 1x1.
        image.GetPixel(1, 1);
        return true;
    }
};

} // namespace

std::unique_ptr<CTarget> MakeImageTarget()
{
    return std::make_unique<CImageTarget>();
}

} // namespace zarn::fuzz
