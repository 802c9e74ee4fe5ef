// The commands that CImage sends to the image device.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Image/ImageCommand.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

// Sends each image operation to the image device as a command stream. The calls find a device
// first, the given one or else the manager's, and return RESULT_NO_DEVICE when there is none. They
// then write their arguments in the order the device reads them, run the command and unpack the
// answer in the order it was written; a change on one side needs the same change on the other. The
// texture calls at the end share m_texture, where a null ID means that there is nothing to release
// or check.
CResourceDevice* CImage::FindDevice(CGlobalData* context, CResourceDevice* device, const char* complaint)
{
    // A given device makes the manager null, which skips the lookup. With neither, `device` stays
    // null and the complaint is logged.
    if (const CResourceManager* manager = device ? nullptr : FindResourceManager(context))
        device = manager->GetResourceDevice(CResourceDevice::DEVICE_IMAGE);
    if (!Verify(device))
        LogDebug("%s", complaint);
    return device;
}

Result CImage::LoadImageData(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t width,
                             uint16_t height, CTextureProps& props, bool convert, SImageData& image)
{
    device = FindDevice(context, device, "There is no resource device for LoadImageData.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::READ_FILE);
    command.in << path << width << height << props << convert;
    // On failure the answer is not read, so `props` and `image` keep what they held before the
    // call.
    if (!Verify(IsSucceeded(command.Run(*device)))) {
        CLogger::Instance()->WriteLog(LOG_FILE | LOG_DEBUG_OUTPUT, "loading image file [%s] was failed.", path.c_str());
        return RESULT_FAIL;
    }

    CParamSet& answer = command.out;
    answer >> image.sourceWidth >> image.sourceHeight >> image.width >> image.height;
    // Takes ownership of the buffer that the device released into the stream.
    image.pixels.reset(answer.ReadPointer<uint8_t>());
    answer >> props;
    image.quality = TextureQuality(answer.Read<int32_t>());
    answer >> image.isDxOrder;
    // The device reports one face. A 64 by 64 RGBA8 face has 16384 bytes, so a cube of six has
    // 98304. The count is widened to size_t before multiplying, and `props` must already hold the
    // file's answer, as it decides the factor.
    image.byteSize = size_t{answer.Read<uint32_t>()} * (props.GetValue() == TEXTURE_KIND_CUBE ? kCubeFaceCount : 1);
    return RESULT_OK;
}

Result CImage::UnloadImageData(CGlobalData* context, CResourceDevice* device, PixelBuffer& pixels)
{
    // With nothing to free, success does not depend on a device.
    if (!pixels)
        return RESULT_OK;
    device = FindDevice(context, device, "There is no resource device for UnloadImageData.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::RELEASE_PIXELS);
    // From here on the device owns the pixels and the caller's buffer is null. When no device was
    // found, the function has returned earlier and the caller still owns them.
    command.in.WritePointer(pixels.release());
    return command.Release(*device);
}

Result CImage::GetImageSize(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t& width,
                            uint16_t& height)
{
    // Cleared first, so that every failure leaves 0 by 0.
    width = height = 0;
    device = FindDevice(context, device, "CImage::GetImageSize - There is no resource device.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::GET_SIZE);
    command.in << path;
    if (!Verify(IsSucceeded(command.Run(*device)))) {
        LogDebug("CImage::GetImageSize - file[%s] was failed.", path.c_str());
        return RESULT_FAIL;
    }
    command.out >> width >> height;
    return RESULT_OK;
}

Result CImage::SaveImageData(CGlobalData* context, CResourceDevice* device, const STRING& path, uint16_t width,
                             uint16_t height, const uint8_t* pixels, TextureQuality quality, CTextureProps props,
                             TextureQuality targetQuality)
{
    device = FindDevice(context, device, "There is no resource device for SaveImageData.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::SAVE_FILE);
    command.in << path << width << height;
    // The pixels are lent, not released: the caller keeps them after the save.
    command.in.WritePointer(pixels) << static_cast<int32_t>(quality) << props << static_cast<int32_t>(targetQuality);
    if (!Verify(IsSucceeded(command.Run(*device)))) {
        LogDebug("saving image file [%s] was failed.", path.c_str());
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

Result CImage::UnloadDataOutofDevice(CResourceDevice* device)
{
    if (m_texture.IsNull())
        return RESULT_OK;
    device = FindDevice(GetGlobalData(), device, "There is no resource device for UnloadDataOutofDevice.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::RELEASE_TEXTURE);
    // The ID is cleared as it is sent, so a second call finds nothing to do and the texture is not
    // released twice. Without a device the function has returned before this and the ID is kept.
    command.in << std::exchange(m_texture, {});
    // A failed release goes no further than Verify; the image has let go of the texture either
    // way.
    Verify(IsSucceeded(command.Release(*device)));
    return RESULT_OK;
}

// Asks the device whether it still knows the texture. An image without one has nothing to lose and
// returns at once.
Result CImage::CheckForDeviceLost()
{
    if (m_texture.IsNull())
        return RESULT_OK;
    CResourceDevice* device =
        FindDevice(GetGlobalData(), nullptr, "There is no resource device for CheckForDeviceLost.");
    if (!device)
        return RESULT_NO_DEVICE;

    SImageCommand command(CImageDevice::CHECK_TEXTURE);
    command.in << m_texture;
    if (IsFailed(command.Run(*device))) {
        // Cleared before unloading, so that UnloadDataOutofDevice would find no texture and send
        // no release for one that is gone.
        m_texture = {};
        Unload(LOAD_DEVICE);
    }
    return RESULT_OK;
}

Result CImage::ResetGraphicDeviceData()
{
    // Calls the body directly, where CheckForDeviceLost goes through Unload. Its result is not
    // passed on.
    UnloadBody(LOAD_DEVICE);
    return RESULT_OK;
}

} // namespace zarn
