/*
 * Keeps an image's pixels in memory together with the properties, colour adjustment and mask that
 * apply to them. Pixels come in through SetPixels or CopyData, and ResetClonedData then keeps an
 * untouched second copy while an adjustment is set. AdjustColor reads that copy and writes the
 * result into the live pixels, so the copy has to be taken after new pixels arrive and before they
 * are adjusted. Changes of adjustment all pass through ChangeAdjustment, which either recolours
 * the pixels in memory or unloads an image that is on the device. File access goes through the
 * static calls that talk to the image device.
 */
#include "Main/ResourceFramework/Loading/Image/Image.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Image/BitmapConverter.h"
#include "Main/ResourceFramework/Loading/Image/ImageFileChecker.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <optional>

namespace zarn {
namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

/// The adjustment values that one type of adjustment sets.
struct SValueRange {
    // Index into the four adjustment values; `count` values from there on are replaced.
    size_t first;
    size_t count;
};

// Looks the type up by its number. Type 8 gives {1, 1}, so one float goes into slot 1. Types 0 and
// 10 have an empty entry and 13 upwards lies past the table; these give no range.
std::optional<SValueRange> ValuesSetBy(CImage::AdjustColorType type)
{
    constexpr SValueRange kHue{0, 1}, kSaturation{1, 1}, kIntensity{2, 1}, kTwo{0, 2}, kThree{0, 3}, kAll{0, 4};
    constexpr std::optional<SValueRange> kByType[] = {
        {}, kHue, kSaturation, kIntensity, kTwo, kThree, kAll, kHue, kSaturation, kIntensity, {}, kThree, kAll,
    };
    return type < std::size(kByType) ? kByType[type] : std::nullopt;
}

// Turns a coordinate into a texel from 0 to side - 1. `side` must be above 0, as both branches
// depend on it. With side 4, coordinate 1.5 gives 5.5 and so texel 5, which clamps to 3 or wraps
// to 1.
size_t ToTexel(float coordinate, int side, bool clamp)
{
    const int texel = TruncateToInt(static_cast<float>(side) * coordinate - 0.5f);
    // The remainder of a negative number is negative in C++, so `side` is added and the remainder
    // taken again: for side 4, texel -2 gives -2, then 2. Texel 1 becomes 5 and returns to 1.
    return static_cast<size_t>(clamp ? std::clamp(texel, 0, side - 1) : (texel % side + side) % side);
}

} // namespace

CImage::CImage(CGlobalData* context, const STRING& fileName, const SImageProp& prop)
    : CResourceObject(context, fileName)
{
    // Uses the setter so that a dynamic texture flag also reaches m_usage.
    SetImageProp(prop);
}

// The buffer and its size start out empty and are filled by CopyData, so a source without pixels
// gives a copy without pixels. m_texture is left null, because two images must not release the
// same texture.
CImage::CImage(const CImage* source)
    : CResourceObject(source),
      m_data{.pixels = nullptr,
             .sourceWidth = source->m_data.sourceWidth,
             .sourceHeight = source->m_data.sourceHeight,
             .width = source->m_data.width,
             .height = source->m_data.height,
             .quality = source->m_data.quality,
             .isDxOrder = source->m_data.isDxOrder},
      m_prop(source->m_prop),
      m_usage(source->m_usage),
      m_memoryUsed(source->m_memoryUsed),
      m_adjustType(source->m_adjustType),
      m_adjustValues(source->m_adjustValues),
      m_maskName(source->m_maskName),
      m_unadjusted(source->m_unadjusted)
{
    CopyData(source->GetData());
}

void CImage::SetImageProp(const SImageProp& prop)
{
    m_prop = prop;
    SetTextureProp(prop.props);
}

void CImage::SetTextureProp(CTextureProps props)
{
    m_prop.props = props;
    // Properties without the dynamic bit leave the usage as it was.
    if (props & TEXTURE_DYNAMIC)
        m_usage = TEX_USAGE_DYNAMIC;
}

// Files

bool CImage::IsPVRTCFile(const STRING& path)
{
    const STRING extension = path.GetExtension(true);
    return extension == "pvr" || extension == "pvrtc";
}

// An empty name stands for the image's own file. Absolute paths come back unchanged; others are
// tried in the image folder and, if no file exists there, left to the base class.
STRING CImage::GetFullPath(const STRING& name) const
{
    const STRING& path = name.empty() ? GetResourceFileName() : name;
    const CResourceManager* manager = GetResourceManager();
    if (path.HasAbsolutePath(true) || !Verify(manager))
        return path;
    const STRING candidate = manager->GetFolder(FOLDER_IMAGE) + path;
    return CFile(candidate).CheckExistence() ? candidate : CResourceObject::GetFullPath(path);
}

void CImage::GatherResourceFiles(FileMap& files)
{
    CResourceObject::GatherResourceFiles(files);
    if (!m_prop.alphaMapName.empty())
        files[GetFullPath(m_prop.alphaMapName)] = GetLocalPath(m_prop.alphaMapName);
}

std::unique_ptr<CResourceFileChecker> CImage::NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler)
{
    return std::make_unique<CImageFileChecker>(GetGlobalData(), GetID(), GetFullPath(), GetLocalPath(),
                                               std::move(handler), loader, m_prop.alphaMapName);
}

Result CImage::SaveBody(CParamSet* /*set*/, const STRING& path)
{
    // The null device means the manager's. Pixels are written as RGBA8 whatever their present
    // quality, and an empty path saves over the image's local path.
    const Result result =
        SaveImageData(GetGlobalData(), nullptr, path.empty() ? GetLocalPath() : path, m_data.width, m_data.height,
                      m_data.pixels.get(), m_data.quality, m_prop.props, QUALITY_RGBA8);
    return IsSucceeded(result) ? RESULT_SAVED_BY_BODY : result;
}

// Asks for the image's current size, so the image itself has to be read first: sides still at 0
// would leave the size to the companion file.
Result CImage::LoadCompanion(CResourceDevice* device, const STRING& name, CTextureProps& props, SImageData& map) const
{
    return LoadImageData(GetGlobalData(), device, GetLocalPath(name), m_data.width, m_data.height, props, true, map);
}

bool CImage::HasImageSize(const SImageData& map, const STRING& name) const
{
    const bool fits = map.width == m_data.width && map.height == m_data.height;
    if (!fits)
        LogDebug("CImage::HasImageSize - [%s] is ignored: it can not be brought to the size of its image.",
                 name.GetFileName().c_str());
    return fits;
}

// The pixels

void CImage::SetPixels(PixelBuffer pixels, size_t byteSize)
{
    m_data.pixels = std::move(pixels);
    m_data.byteSize = byteSize;
    // The counter is an int, so larger buffers are counted as INT32_MAX instead of turning
    // negative.
    m_memoryUsed = static_cast<int>(std::min<size_t>(byteSize, INT32_MAX));
}

void CImage::CopyData(std::span<const uint8_t> pixels)
{
    // An empty span or a failed allocation leaves the present pixels in place. The copy is
    // finished before SetPixels frees the old buffer.
    if (PixelBuffer copy = pixels.empty() ? nullptr : AllocatePixels(pixels.size())) {
        std::ranges::copy(pixels, copy.get());
        SetPixels(std::move(copy), pixels.size());
    }
}

// Drops the pixels and their unadjusted copy but keeps the sizes, quality and adjustment. The file
// flag is cleared because the data it vouches for is gone.
void CImage::ResetData()
{
    m_data.pixels.reset();
    m_data.byteSize = 0;
    ResetClonedData(true);
    ResetFlag(FLAG_FILE_LOADED);
}

Result CImage::SetBitmapData(uint16_t width, uint16_t height, std::span<const uint8_t> pixels, TextureQuality quality)
{
    if (!Verify(width > 0 && height > 0 && !pixels.empty() &&
                pixels.size() >= GetTextureDataSize(quality, width, height))) {
        LogDebug("CImage::SetBitmapData - not (size > 0 && pSourceData)");
        return RESULT_FAIL;
    }

    // The old content is unloaded only after the arguments have passed, so a refused call changes
    // nothing.
    Unload(LOAD_ALL);
    // File size and pixel size are the same here, and isDxOrder falls back to its default, so the
    // bytes are taken as B, G, R, A.
    m_data = {nullptr, 0, width, height, width, height, quality};
    m_prop.props.SetValue(TEXTURE_KIND_2D);
    CopyData(pixels);
    // Has to follow CopyData, since it clones whatever pixels are held at that moment.
    ResetClonedData(false);
    ReplaceFlags(kLoadStateFlags, FLAG_FILE_LOADED);
    SetResourceVersion(GetResourceVersion() + 1);
    return RESULT_OK;
}

Result CImage::PrepareImageData()
{
    if (m_data.pixels && m_data.quality == QUALITY_RGBA8)
        return RESULT_OK;

    ResetData();
    // The flag is set just for this read and cleared whether or not it succeeds, so that it does
    // not stay in the properties.
    m_prop.props.SetFlag(TEXTURE_UNCOMPRESSED);
    const Result result = LoadBody(LOAD_FILE, nullptr);
    m_prop.props.ResetFlag(TEXTURE_UNCOMPRESSED);
    return result;
}

// Without pixels the offset is 0, which is also that of the first pixel, so callers must check for
// pixels themselves. In a 4 by 4 image, (0.5, 0.5) is texel (1, 1), pixel 5, at 5 *
// kBytesPerPixel.
size_t CImage::GetIndex(float u, float v) const
{
    if (!m_data.pixels)
        return 0;
    const size_t x = ToTexel(u, m_data.width, m_prop.props & TEXTURE_CLAMP_U);
    const size_t y = ToTexel(v, m_data.height, m_prop.props & TEXTURE_CLAMP_V);
    return (x + y * m_data.width) * kBytesPerPixel;
}

uint32_t CImage::GetPixel(float u, float v) const
{
    if (!m_data.pixels || !Verify(!IsDXT(m_data.quality)) || m_data.quality != QUALITY_RGBA8)
        return kOpaqueWhite;
    const uint8_t* pixel = &m_data.pixels[GetIndex(u, v)];
    // Bytes 10 20 30 FF (hex) give 0xFF302010 in DirectX order and 0xFF102030 otherwise.
    return m_data.isDxOrder ? PackColor(pixel[3], pixel[2], pixel[1], pixel[0])
                            : PackColor(pixel[3], pixel[0], pixel[1], pixel[2]);
}

// Colour adjustment

Result CImage::SetColorAdjust(AdjustColorType type, const float* values, bool /*unused*/, const STRING& maskName)
{
    m_maskName = maskName;
    if (type == ADJUST_NONE)
        return ChangeAdjustment(type, {});

    const std::optional<SValueRange> range = ValuesSetBy(type);
    if (!Verify(range && values))
        return RESULT_INVALID_CALL;
    // Slots that the type does not name keep their values: type 4 with {0.2, 0.5} turns {0, 0,
    // 0.3, 0} into {0.2, 0.5, 0.3, 0}.
    AdjustValues merged = m_adjustValues;
    std::copy_n(values, range->count, &merged[range->first]);
    return ChangeAdjustment(type, merged);
}

Result CImage::ChangeAdjustment(AdjustColorType type, const AdjustValues& values)
{
    // Compared before the new values are stored, or they would be compared with themselves.
    const bool isSame = type == m_adjustType && std::ranges::equal(values, m_adjustValues, IsNearEqual);
    m_adjustValues = values;
    if (isSame)
        return RESULT_OK;

    m_adjustType = type;
    // The pixels may already be gone, so the image is unloaded and the adjustment waits for the
    // next load.
    if (IsOnDevice()) {
        Unload(LOAD_ALL);
        return RESULT_OK;
    }
    if (!m_data.pixels)
        return RESULT_OK;

    // Goes back to the original colours first, so adjustments do not pile up. With no previous
    // adjustment the copy is empty and the pixels are already the originals. ResetClonedData then
    // consults m_adjustType, which must be the new one by now.
    std::ranges::copy(m_unadjusted, m_data.pixels.get());
    ResetClonedData(false);
    return AdjustColor();
}

void CImage::ResetClonedData(bool drop)
{
    // Without an adjustment the copy stays empty, which saves a second buffer of the same size.
    const auto pixels = drop || m_adjustType == ADJUST_NONE ? std::span<const uint8_t>() : GetData();
    m_unadjusted = std::vector(pixels.begin(), pixels.end());
}

Result CImage::AdjustColor()
{
    if (!Verify(m_data.pixels))
        return RESULT_INVALID_CALL;
    if (m_adjustType == ADJUST_NONE)
        return RESULT_OK;
    if (m_unadjusted.empty() || (m_data.quality != QUALITY_RGBA8 && !IsDXT(m_data.quality)))
        return RESULT_INVALID_CALL;

    SImageData mask;
    if (HasAdjustMaskImage()) {
        // A local copy, so that what the mask file adds to the properties does not end up in the
        // image's own.
        CTextureProps props = m_prop.props;
        if (const Result result = LoadCompanion(nullptr, m_maskName, props, mask); IsFailed(result)) {
            LogDebug("CImage::AdjustColor - loading a mask image is failed.");
            return result;
        }
        // A mask of another format or size is skipped with RESULT_OK and the pixels stay as they
        // are, whereas a mask that can not be read is returned as a failure.
        if (mask.quality != m_data.quality) {
            LogDebug("CImage::AdjustColor - mask image has different texture quality from source.");
            return RESULT_OK;
        }
        if (!HasImageSize(mask, m_maskName))
            return RESULT_OK;
    }

    // Reads the unadjusted copy and writes to the live pixels. The mask pointer is null when no
    // mask is set.
    CBitmapConverter converter(m_unadjusted.data(), m_data.width, m_data.height, kBytesPerPixel, m_data.quality);
    converter.PrepareBitmapFlag(CBitmapConverter::ADJUST_HSI);
    converter.PrepareAdjustHSI(m_adjustValues[0], m_adjustValues[1], m_adjustValues[2], m_data.pixels.get(),
                               mask.pixels.get());
    converter.Convert();
    return RESULT_OK;
}

Result CImage::SetVariableDataFrom(CResourceObject* other)
{
    const CImage* image = ResourceCast<CImage>(other);
    if (!Verify(image))
        return RESULT_FAIL;
    // Set before ChangeAdjustment, which may run AdjustColor at once and read the mask's name.
    m_maskName = image->m_maskName;
    ChangeAdjustment(image->m_adjustType, image->m_adjustValues);
    return CResourceObject::SetVariableDataFrom(other);
}

} // namespace zarn
