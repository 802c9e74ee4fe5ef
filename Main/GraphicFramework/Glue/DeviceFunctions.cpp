// The options of the render device and of the resource manager, and textures and images that belong to no object.

#include "Base/BaseLibrary/Files/File.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

/// The one option of the resource manager that scripts may switch.
constexpr unsigned kScriptETCOption = 0x1;

/// For a row of the table: `Function` runs only with the render device.
template <int (*Function)(CGlueCall&, CGraphicAPI&)>
int WithDevice(CGlueCall& call)
{
    // Each use of the template becomes a plain function with the one parameter that the table
    // expects. Without a device the check fails, `Function` is not called and the script gets no
    // results.
    CGraphicAPI* device = GetGraphicAPI(call.GetGlobalData());
    return Verify(device) ? Function(call, *device) : 0;
}

int GlueSetMaterialMask(CGlueCall& call, CGraphicAPI& device)
{
    // Argument 1 chooses between setting and resetting the bits in argument 2. The value in
    // argument 3 is read only when setting.
    if (call.GetBooleanArgument(1))
        device.SetMaterialMask(call.GetUnsignedArgument(2), call.GetBooleanArgument(3));
    else
        device.ResetMaterialMask(call.GetUnsignedArgument(2));
    return 0;
}

int GlueSetGraphicOption(CGlueCall& call, CGraphicAPI& device)
{
    // Takes its arguments in the same order as SetMaterialMask: set or reset, the option bits, and
    // the value to set.
    if (call.GetBooleanArgument(1))
        device.SetEngineOptions(call.GetUnsignedArgument(2), call.GetBooleanArgument(3));
    else
        device.ResetEngineOptions(call.GetUnsignedArgument(2));
    return 0;
}

int GlueSetETCOption(CGlueCall& call)
{
    CResourceManager* resources = FindResourceManager(call.GetGlobalData());
    // Other bits are dropped without a report: 0x3 acts as 0x1, and 0x2 does nothing. The calls
    // below pass the constant and not the argument, so no other option can slip through.
    if (!resources || !(call.GetUnsignedArgument(2) & kScriptETCOption))
        return 0;
    if (call.GetBooleanArgument(1))
        resources->SetETCOption(kScriptETCOption, call.GetBooleanArgument(3));
    else
        resources->ResetETCOption(kScriptETCOption);
    return 0;
}

/// Scripts say which shaders are on; the device keeps which are off.
int GlueSetShaderFlag(CGlueCall& call, CGraphicAPI& device)
{
    // Turns the meaning round: switching a shader on resets its "off" flag, and switching it off
    // sets that flag.
    const auto enable = [&](EngineFlag offFlag, bool on) { on ? device.ResetFlag(offFlag) : device.SetFlag(offFlag); };
    // Argument 1 has no effect on a device whose vertex shader cannot be switched. The pixel
    // shader has no such condition.
    if (device.HasEngineFlag(ENGINE_VERTEX_SHADER_SWITCHABLE))
        enable(ENGINE_VERTEX_SHADER_OFF, call.GetBooleanArgument(1));
    enable(ENGINE_PIXEL_SHADER_OFF, call.GetBooleanArgument(2));
    return 0;
}

int GlueReserveTexture(CGlueCall& call, CGraphicAPI& device)
{
    const int kind = call.GetIntegerArgument(3);
    // Of the three accepted kinds, only the shadow map gets a depth texture; both environment maps
    // get RGBA8 colour. Any other kind is refused before the device is asked for anything.
    const bool isShadow = kind == FOID_SHADOW_MAP_MANAGER;
    if (!Verify(isShadow || kind == FOID_ENVIRONMENT_MAP_MANAGER || kind == FOID_SECOND_ENVIRONMENT_MAP))
        return call.Fail("this foID is not supported now.");
    const TextureQuality quality = isShadow ? QUALITY_DEPTH : QUALITY_RGBA8;
    device.ReserveTexture(quality, call.GetUnsignedArgument(1), call.GetUnsignedArgument(2), quality, {},
                          TEX_USAGE_RENDERTARGET);
    return 0;
}

int GlueSaveGLES2Shader(CGlueCall& call, CGraphicAPI& device)
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("savePath is null.");
    // A device without a shader manager saves nothing, and reports nothing either.
    if (CShaderManager* shaders = device.GetShaderManager())
        shaders->SaveGLES2Shader(&device, path);
    return 0;
}

int GlueChangeImage(CGlueCall& call, CGraphicAPI& device)
{
    // The size stands between the two paths: source, width, height, destination.
    const STRING source = call.GetStringArgument(1);
    const STRING destination = call.GetStringArgument(4);
    if (!Verify(!source.empty() && !destination.empty()))
        return call.Fail("sourcePath or destPath is null.");
    // Runs before the image is loaded, so the folders may have been made even when the load then
    // fails.
    CFile(destination).CreateFullDirectory();

    // The casts keep 16 bits, so 70000 becomes 4464 and 65536 becomes 0. A 0 places no demand on
    // that side in the check below.
    const SImageRequest size{.width = static_cast<uint16_t>(call.GetIntegerArgument(2)),
                             .height = static_cast<uint16_t>(call.GetIntegerArgument(3))};
    const std::optional<SLoadedImage> image = CImageLoader(&device).LoadImage(source, size);
    if (!image)
        return call.Fail("can not load image.");
    // Only a check: an image of another size is still saved. A request of 256 by 0 is met by an
    // image of 256 by 128.
    Verify((size.width == 0 || size.width == image->width) && (size.height == 0 || size.height == image->height));

    // Uses the size of the loaded image and not the requested one, because the pixels are laid out
    // for the former. `image` owns the pixels and must live until this call returns.
    const bool saved =
        IsSucceeded(CImageLoader::SaveImage(destination, image->width, image->height, image->pixels.get()));
    return Verify(saved) ? 0 : call.Fail("can not save image.");
}

// SetETCOption stands without WithDevice, since it needs the resource manager and works without a
// render device.
constexpr SGlueFunction kFunctions[] = {
    {"SetMaterialMask", WithDevice<GlueSetMaterialMask>},
    {"SetGraphicOption", WithDevice<GlueSetGraphicOption>},
    {"SetETCOption", GlueSetETCOption},
    {"SetShaderFlag", WithDevice<GlueSetShaderFlag>},
    {"ReserveTexture", WithDevice<GlueReserveTexture>},
    {"SaveGLES2Shader", WithDevice<GlueSaveGLES2Shader>},
    {"ChangeImage", WithDevice<GlueChangeImage>},
};

} // namespace

void AddDeviceFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
