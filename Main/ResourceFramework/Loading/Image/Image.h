#pragma once

#include "Main/GraphicAPI/Image/PixelBuffer.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

class CResourceDevice;

/// An image file as the image device has read it.
struct SImageData {
    PixelBuffer pixels;
    size_t byteSize = 0; ///< Of all faces.
    uint16_t sourceWidth = 0;
    uint16_t sourceHeight = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    TextureQuality quality = QUALITY_RGBA8;
    bool isDxOrder = true; ///< Whether a pixel's bytes are B, G, R, A.
};

/// An image resource: its pixels, which as a rule it keeps only until they are on the device, and its texture.
/// It does its work through the image device. Where an operation takes a device, null means the manager's.
class CImage : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_IMAGE;
    /// A load flag: the pixels stay when the texture has been made.
    static constexpr unsigned LOAD_KEEP_PIXELS = 0x8;

    /// Which values a call of SetColorAdjust brings. The types from 7 on mean what those from 1 on do; 10 is no type.
    enum AdjustColorType : uint32_t {
        ADJUST_NONE = 0,
        ADJUST_HUE = 1,
        ADJUST_SATURATION = 2,
        ADJUST_INTENSITY = 3,
        ADJUST_HUE_SATURATION = 4,
        ADJUST_HSI = 5,
        ADJUST_ALL = 6,
    };

    CImage(CGlobalData* context, const STRING& fileName, const SImageProp& prop);
    /// With pixels of its own, and without a texture.
    explicit CImage(const CImage* source);

    static STRING MakeResourceName(const STRING& path, const SImageProp& prop) { return path + prop.GetName(); }
    /// Such a file goes to the device as it is.
    static bool IsPVRTCFile(const STRING& path);

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override { return type == kResourceType || type == RESOURCE_OBJECT; }
    STRING GetResourceName() const override { return MakeResourceName(GetResourceFileName(), m_prop); }
    /// Looks in the image folder first.
    STRING GetFullPath(const STRING& name = {}) const override;
    void GatherResourceFiles(FileMap& files) override;

    /// Reading the file adds what it finds out, such as TEXTURE_ALPHA, to the property bits.
    const SImageProp& GetImageProp() const { return m_prop; }
    /// Only the property bits may change once the manager knows the image by its name.
    void SetImageProp(const SImageProp& prop);
    void SetTextureProp(CTextureProps props);

    // The sizes are 0 until the file has been read.

    uint16_t GetSourceWidth() const { return m_data.sourceWidth; }
    uint16_t GetSourceHeight() const { return m_data.sourceHeight; }
    uint16_t GetWidth() const { return m_data.width; }
    uint16_t GetHeight() const { return m_data.height; }
    TextureQuality GetQuality() const { return m_data.quality; }
    int GetMemoryUsed() const override { return m_memoryUsed; }

    // The texture

    /// Null until the image is on the device.
    CGeneralID<1> GetTextureID() const { return IsOnDevice() ? m_texture : CGeneralID<1>(); }
    virtual Result LoadDataOnDevice(CResourceDevice* device) = 0;
    Result UnloadDataOutofDevice(CResourceDevice* device);
    Result CheckForDeviceLost() override;
    Result ResetGraphicDeviceData() override;

    // The pixels

    /// Empty when it holds none.
    std::span<const uint8_t> GetData() const { return {m_data.pixels.get(), m_data.byteSize}; }
    void ResetData();
    /// Replaces the whole image.
    Result SetBitmapData(uint16_t width, uint16_t height, std::span<const uint8_t> pixels, TextureQuality quality);
    /// Reads the file again, here and now, unless there are pixels for GetPixel.
    Result PrepareImageData();
    /// The offset in bytes of the pixel at these texture coordinates.
    size_t GetIndex(float u, float v) const;
    /// As 0xAARRGGBB. Opaque white without plain pixels.
    uint32_t GetPixel(float u, float v) const;
    /// The player does not compress: this succeeds only for an image that is compressed already.
    Result CompressImageData() const { return IsDXT(m_data.quality) ? RESULT_OK : RESULT_INVALID_CALL; }

    // Colour adjustment

    /// Sets those of hue, saturation and intensity that the type names. An image on the device is unloaded, to come
    /// back adjusted. The mask's red channel says how much of the new colour each pixel takes.
    Result SetColorAdjust(AdjustColorType type, const float* values, bool unused, const STRING& maskName);
    bool HasAdjustMaskImage() const { return m_adjustType != ADJUST_NONE && !m_maskName.empty(); }
    Result SetVariableDataFrom(CResourceObject* other) override;

    // Image files without a resource. Any thread.

    /// A side of 0 is left to the file. `props` gains what the file tells. Without `convert`, blocks stay blocks.
    static Result LoadImageData(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t width,
                                uint16_t height, CTextureProps& props, bool convert, SImageData& image);
    /// Has the device free the pixels now. A buffer that is just dropped frees itself.
    static Result UnloadImageData(CGlobalData* context, CResourceDevice* device, PixelBuffer& pixels);
    static Result GetImageSize(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t& width,
                               uint16_t& height);
    static Result SaveImageData(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t width,
                                uint16_t height, const uint8_t* pixels, TextureQuality quality, CTextureProps props,
                                TextureQuality targetQuality);

protected:
    /// `device`, else the manager's; logs `complaint` when there is neither.
    static CResourceDevice* FindDevice(CGlobalData* context, CResourceDevice* device, const char* complaint);

    void SetPixels(PixelBuffer pixels, size_t byteSize);
    void CopyData(std::span<const uint8_t> pixels);
    /// Reads an alpha map or a mask at the image's size, as far as the loader can give it that size.
    Result LoadCompanion(CResourceDevice* device, const STRING& name, CTextureProps& props, SImageData& map) const;
    /// Logs when it has not.
    bool HasImageSize(const SImageData& map, const STRING& name) const;

    /// Takes the pixels as they are for the unadjusted ones, if there is an adjustment.
    void ResetClonedData(bool drop);
    Result AdjustColor();

    SImageData m_data;
    SImageProp m_prop;
    CGeneralID<1> m_texture;
    TexUsage m_usage = TEX_USAGE_DEFAULT;

private:
    /// The image device reads the file, so there is no stream to prepare.
    Result PrepareToLoadBody(unsigned /*flags*/, CBinarySet* /*set*/) override { return RESULT_OK; }
    Result SaveBody(CParamSet* set, const STRING& path) override;
    std::unique_ptr<CResourceFileChecker> NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler) override;

    using AdjustValues = std::array<float, 4>;

    Result ChangeAdjustment(AdjustColorType type, const AdjustValues& values);

    int m_memoryUsed = 0;
    AdjustColorType m_adjustType = ADJUST_NONE;
    AdjustValues m_adjustValues{};
    STRING m_maskName;
    std::vector<uint8_t> m_unadjusted; ///< Beside adjusted pixels, so that a new adjustment starts afresh.
};

} // namespace zarn
