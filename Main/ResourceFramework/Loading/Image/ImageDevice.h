#pragma once

#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"

namespace zarn {

/// Reads and writes image files, and makes and deletes textures, for the image resources.
/// The commands that name no texture may come from loader threads.
class CImageDevice final : public CResourceDevice {
public:
    /// What follows the device type in a stream for LoadDataOnDevice. Sizes have 16 bits.
    enum Command : int {
        /// In: path, width, height, properties, convert. Out: the file's and the pixels' width and height, the pixels,
        /// properties, quality, DirectX order, the bytes of one face.
        READ_FILE,
        /// In: pixels, quality, width, height, texture quality, properties, texture to reuse, usage. Out: texture.
        CREATE_TEXTURE,
        /// In: pixels, quality, width, height, properties. Out: pixels, quality, size.
        COMPRESS,
        /// In: path, width, height, pixels, quality, properties, target quality.
        SAVE_FILE,
        /// In: path. Out: width, height.
        GET_SIZE,
        /// In: texture. Fails when the render device no longer has it.
        CHECK_TEXTURE,
    };

    /// Likewise for ReleaseData; the pixels or the texture follow.
    enum ReleaseKind : int { RELEASE_PIXELS, RELEASE_TEXTURE };

    explicit CImageDevice(CParamSet* parameters) : CResourceDevice(parameters) {}
    CImageDevice(const CImageDevice& other) : CResourceDevice(other) {}

    /// The pixels in an answer are the caller's, as a PixelBuffer's are.
    Result LoadDataOnDevice(CParamSet* in, CParamSet* out) override;
    Result ReleaseData(CParamSet* in) override;

    DEVICETYPE GetDeviceType() const override { return DEVICE_IMAGE; }
    std::unique_ptr<CResourceDevice> Clone() const override { return std::make_unique<CImageDevice>(*this); }
    int GetDeviceMemoryUsed() const override;

private:
    Result LoadFile(CParamSet& in, CParamSet& out) const;
    Result CreateTexture(CParamSet& in, CParamSet& out) const;

    CImageLoader m_loader{GetGraphicAPI()};
};

} // namespace zarn
