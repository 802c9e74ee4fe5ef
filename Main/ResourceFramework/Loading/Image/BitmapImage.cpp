/*
 * Turns an image file into pixels in memory, works an alpha map and colour ratios into them, and
 * creates a texture on the device from the result. LoadBody leads the way: ReadFile fills m_data
 * and has ConvertBitmap change it, then LoadDataOnDevice sends it off. The pixels are normally
 * dropped after that, while m_texture stays until it is unloaded. The flags in m_prop.props change
 * along the way, and later steps go by their current state.
 */
#include "Main/ResourceFramework/Loading/Image/BitmapImage.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"
#include "Main/ResourceFramework/Loading/Image/ImageCommand.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

constexpr const char* kNoDevice = "There is no resource device for loading image.";

// Accepts only plain RGBA8 or DXT blocks, and an alpha map must be of the same kind as the image.
// Without an alpha map, the image's own quality stands in for the other.
bool CanConvert(TextureQuality quality, bool hasAlphaMap, TextureQuality alphaQuality)
{
    const TextureQuality other = hasAlphaMap ? alphaQuality : quality;
    if ((quality == QUALITY_RGBA8 && other == QUALITY_RGBA8) || (IsDXT(quality) && IsDXT(other)))
        return true;
    LogDebug(hasAlphaMap ? "CBitmapImage::ConvertBitmap - can not support this format.(with opa)"
                         : "CBitmapImage::ConvertBitmap - can not support this format.");
    return false;
}

} // namespace

CImage* CResourceManager::GetImage(const STRING& path, const SImageProp& properties, ResourceFlag request)
{
    SImageProp resolved = properties;
    // Resolved before the resource name is made from it, so that two spellings of one alpha map
    // lead to one resource. An empty name stays empty, as it means that there is no alpha map.
    if (!resolved.alphaMapName.empty())
        resolved.alphaMapName = ResolvePath(resolved.alphaMapName);
    const STRING fullPath = ResolvePath(path);
    return GetNamedResource<CBitmapImage>(CImage::MakeResourceName(fullPath, resolved), fullPath, request, resolved);
}

CImage* CResourceManager::GetImage(CGeneralID<2> id)
{
    return GetResource<CBitmapImage>(id);
}

CBitmapImage::CBitmapImage(CGlobalData* context, const STRING& fileName, const SImageProp& prop)
    : CImage(context, fileName, prop)
{}

CBitmapImage::CBitmapImage(const CBitmapImage* source) : CImage(source)
{
    // The copy needs a texture of its own, which can only be made from pixels. The null leaves the
    // choice of device to FindDevice.
    if (m_data.pixels)
        LoadDataOnDevice(nullptr);
}

CBitmapImage::~CBitmapImage()
{
    // Not by Unload, which goes by the flags: a fresh copy has a texture without being marked as on the device.
    UnloadDataOutofDevice(nullptr);
}

std::unique_ptr<CResourceObject> CBitmapImage::CloneBody(CloneType) const
{
    return std::make_unique<CBitmapImage>(this);
}

Result CBitmapImage::LoadBody(unsigned flags, CParamSet* /*set*/)
{
    CResourceDevice* device = FindDevice(GetGlobalData(), nullptr, kNoDevice);
    if (!device)
        return RESULT_NO_DEVICE;

    // Pixels left by an earlier load are used again. If there are none the file is read, even when
    // the flags ask only for the device part.
    if (const Result read = m_data.pixels ? RESULT_OK : ReadFile(device); IsFailed(read)) {
        // Pixels that lack their alpha map must not pass for a finished read the next time.
        ResetData();
        return read;
    }
    if (!(flags & LOAD_DEVICE))
        return RESULT_OK;

    const Result result = LoadDataOnDevice(device);
    // The pixels go even when the texture could not be made, so the next try reads the file again.
    if (!(flags & LOAD_KEEP_PIXELS))
        ResetData();
    return result;
}

// The texture and the pixels can be let go separately. A device must be found in either case, even
// if only the pixels are to go.
Result CBitmapImage::UnloadBody(unsigned flags)
{
    CResourceDevice* device = FindDevice(GetGlobalData(), nullptr, kNoDevice);
    if (!device)
        return RESULT_NO_DEVICE;
    if (flags & LOAD_DEVICE)
        UnloadDataOutofDevice(device);
    if (flags & LOAD_FILE)
        ResetData();
    return RESULT_OK;
}

Result CBitmapImage::ReadFile(CResourceDevice* device)
{
    const STRING path = GetLocalPath();
    // A PVRTC file is used as it is, so neither an alpha map nor ratios are applied to it.
    const bool convert = !IsPVRTCFile(path);
    const bool hasAlphaMap = !m_prop.alphaMapName.empty();
    // Noted before the flags are touched, because the caller's wish is needed again after the
    // load.
    const bool wantsAlpha = m_prop.props & TEXTURE_ALPHA;
    // Without an alpha map, the file alone says whether there is alpha.
    if (!hasAlphaMap)
        m_prop.props.ResetFlag(TEXTURE_ALPHA);

    const Result read = LoadImageData(GetGlobalData(), device, path, static_cast<uint16_t>(m_prop.width),
                                      static_cast<uint16_t>(m_prop.height), m_prop.props, convert, m_data);
    if (IsFailed(read))
        return read;
    SetPixels(std::move(m_data.pixels), m_data.byteSize);

    if (convert && hasAlphaMap) {
        // With an alpha map, the caller decides whether the image counts as having alpha, whatever
        // the flags say after the load.
        if (!wantsAlpha)
            m_prop.props.ResetFlag(TEXTURE_ALPHA);
        if (const Result merged = MergeAlphaMap(device); IsFailed(merged))
            return merged;
    } else if (convert) {
        // Without an alpha map only the level map and the ratios can apply. The result is ignored,
        // since false may just mean that there was nothing to do.
        ConvertBitmap(nullptr, QUALITY_RGBA8);
    }

    ResetClonedData(false);
    AdjustColor();
    return RESULT_OK;
}

Result CBitmapImage::MergeAlphaMap(CResourceDevice* device)
{
    SImageData alpha;
    // A copy, so that reading the alpha map cannot change the flags of the image itself.
    CTextureProps props = m_prop.props;
    if (const Result read = LoadCompanion(device, m_prop.alphaMapName, props, alpha); IsFailed(read))
        return read;

    Verify(props.GetValue() == TEXTURE_KIND_2D && alpha.quality == QUALITY_RGBA8);
    // An alpha map of another size is left out, and the image is converted without it. The
    // converter takes the image's width and height for both, and would read past the end of a
    // smaller map.
    ConvertBitmap(HasImageSize(alpha, m_prop.alphaMapName) ? alpha.pixels.get() : nullptr, alpha.quality);
    return RESULT_OK;
}

uint32_t CBitmapImage::ChooseOperations(bool hasAlphaMap) const
{
    // An alpha map takes precedence over a level map. A result of 0 tells ConvertBitmap that there
    // is nothing to do.
    uint32_t operations = 0;
    if (hasAlphaMap)
        operations = CBitmapConverter::HAS_OPAMAP;
    else if (m_prop.props & TEXTURE_LEVEL_MAP)
        operations = CBitmapConverter::SET_LEVEL;
    if (!m_prop.HasRatio())
        return operations;

    // The ratio goes to the bump map, the alpha, or both if both flags are set. It goes to the
    // colours only when neither is: a bump map with alpha gets BUMP_RATIO and OPA_RATIO, a plain
    // image gets RATIO.
    const bool isBumpMap = m_prop.props & TEXTURE_BUMP_MAP;
    if (isBumpMap)
        operations |= CBitmapConverter::BUMP_RATIO;
    if (m_prop.props & TEXTURE_ALPHA)
        operations |= CBitmapConverter::OPA_RATIO;
    else if (!isBumpMap)
        operations |= CBitmapConverter::RATIO;
    return operations;
}

// Returns true only if the image was converted. On false, the pixels, the quality and the flags
// are as they were.
bool CBitmapImage::ConvertBitmap(const uint8_t* alphaPixels, TextureQuality alphaQuality)
{
    const bool hasAlphaMap = alphaPixels != nullptr;
    if (!CanConvert(m_data.quality, hasAlphaMap, alphaQuality) || m_prop.props.GetValue() != TEXTURE_KIND_2D)
        return false;
    const uint32_t operations = ChooseOperations(hasAlphaMap);
    if (operations == 0)
        return false;

    CBitmapConverter converter(m_data.pixels.get(), m_data.width, m_data.height, kBytesPerPixel, m_data.quality);
    converter.PrepareBitmapFlag(operations);
    converter.PrepareRatioData(m_prop.ratio);
    if (hasAlphaMap)
        converter.PrepareAlphaMap(alphaPixels, m_data.width, m_data.height, kBytesPerPixel, alphaQuality);

    // Pixels are converted in place. Blocks are written anew, with an alpha part if the alpha has a source.
    const TextureQuality blockQuality = hasAlphaMap || (m_prop.props & TEXTURE_LEVEL_MAP) ? QUALITY_DXT5 : QUALITY_DXT1;
    // A DXT5 block of 4 by 4 pixels takes 16 bytes and a DXT1 block 8, so the quality must be
    // settled before the size.
    const size_t blocksSize = GetTextureDataSize(blockQuality, m_data.width, m_data.height);
    PixelBuffer blocks;
    // The converter reads the old blocks while it writes the new ones, so both buffers must live
    // until Convert is done.
    if (IsDXT(m_data.quality)) {
        blocks = std::make_unique<uint8_t[]>(blocksSize);
        converter.PrepareBitmapFlag(CBitmapConverter::COMPRESSED_IMAGE);
        converter.PrepareCompressedImageData(blocks.get());
    }
    if (!Verify(converter.CheckBeforeConvert()))
        return false;

    // Flags from the converter are added to those that are set, and none is cleared.
    m_prop.props = m_prop.props.GetWord() | converter.Convert().GetWord();
    if (blocks) {
        // Buffer and quality change together, because the quality tells the device how to read the
        // blocks.
        SetPixels(std::move(blocks), blocksSize);
        m_data.quality = blockQuality;
    }
    return true;
}

Result CBitmapImage::LoadDataOnDevice(CResourceDevice* device)
{
    if (!Verify(m_data.pixels)) {
        LogDebug("CBitmapImage::LoadDataOnDevice - you must load pData from file.");
        return RESULT_FAIL;
    }
    device = FindDevice(GetGlobalData(), device,
                        "CBitmapImage::LoadDataOnDevice - There is no resource device for LoadDataOnDevice.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::CREATE_TEXTURE);
    const uint32_t quality = m_data.quality;
    // Only the address of the pixels is sent, so they must stay in place until Run returns.
    // LoadBody drops them after that.
    command.in.WritePointer(m_data.pixels.get()) << quality << m_data.width << m_data.height << quality << m_prop.props
                                                 << m_texture << static_cast<int32_t>(m_usage);
    // On failure m_texture keeps its former value, as the output is read only after success.
    if (const Result result = command.Run(*device); !Verify(IsSucceeded(result))) {
        LogDebug("CBitmapImage::LoadDataOnDevice - loading data on device was failed.");
        return result;
    }
    command.out >> m_texture;
    // A command may succeed and still yield no texture, which counts as a failure too.
    return m_texture.IsNull() ? RESULT_FAIL : RESULT_OK;
}

} // namespace zarn
