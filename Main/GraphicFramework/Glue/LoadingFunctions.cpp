// Scripts, resources and shader programs that a page loads by hand: see docs/reference/events.md.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicFramework/Binding/ScriptFunctionHandler.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"
#include "Main/ResourceFramework/Loading/Image/ImageProp.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"

namespace zarn {
namespace {

// Returns nothing when the resource can't be requested, false when it was requested but is not
// downloaded, and true once the script has been passed to LoadClass.
int GlueLoadScript(CGlueCall& call, CResourceManager& resources)
{
    const bool mayBeAbsent = call.GetBooleanArgument(2);
    // A script that may be absent adds the flag to fail at once to the plain download request.
    const ResourceFlag request = REQUEST_DOWNLOAD_ONLY | (mayBeAbsent ? REQUEST_FAIL_AT_ONCE : 0);
    // The holder lives until the function returns, so the paths read below come from a resource
    // that is still held.
    const CHeldResource script(resources.GetLuaScript(call.GetStringArgument(1), request, false, false));
    if (!Verify(script))
        return 0;

    const STRING localPath = script->GetLocalPath();
    // Only a script that was expected to exist is worth a log line. Either way the caller can tell
    // from false that nothing was run.
    if (!script.IsDownloaded()) {
        if (!mayBeAbsent)
            CLogger::Instance()->WriteLog("GlueLoadScript - lua script is not downloaded abnormally.[%s]",
                                          localPath.c_str());
        return call.Return(false);
    }
    CLuaScriptObject::LoadClass(call.GetGlobalData()->GetScriptManager(), localPath, script->GetFullPath(), false,
                                call.GetBooleanArgument(3), true);
    return call.Return(true);
}

// The argument list varies with the type. The path, the type, the receiving object and the success
// function sit at fixed places, then come the values only some types need, and last the mode and
// the failure function.
int GlueLoadManually(CGlueCall& call, CResourceManager& resources)
{
    constexpr int kImagePropArguments = 6;

    const STRING path = call.GetStringArgument(1);
    const auto type = static_cast<ResourceType>(call.GetIntegerArgument(2));
    Verify(type >= RESOURCE_OBJECT && type <= RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE);

    // What only this type needs comes ahead of the last two arguments.
    int next = 6;
    // Declared out here rather than in the branch below, because data may point to it until
    // FullLoad returns.
    SImageProp image;
    SFullLoadData data;
    if (type == RESOURCE_BITMAPIMAGE) {
        image = GetImagePropArguments(call, next);
        data.imageProp = &image;
        // An image takes arguments 6 to 11, which moves the mode to 12 and the failure function to
        // 13. A type without extras has them at 6 and 7.
        next += kImagePropArguments;
    } else if (type == RESOURCE_MOONWICK_EXTERN_MODEL_RESOURCE || type == RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE) {
        // One extra argument, so the mode is at 7 and the failure function at 8.
        data.moonwickIndex = call.GetIntegerArgument(next++);
    }
    const int mode = call.GetIntegerArgument(next);
    const STRING onFailure = call.GetStringArgument(next + 1);

    // Builds the handler for one outcome. Both outcomes go to the object in argument 3 and carry
    // the outcome's name together with the path as the script gave it, so one script function can
    // serve several loads.
    const auto report = [&](const STRING& function, const char* outcome) -> HandlerRef {
        const CTemplateMessageData2<STRING, STRING> outcomeAndPath(outcome, path);
        return MakeReference<CScriptFunctionHandler>(call.GetGlobalData(), call.GetIDArgument(3), function, MSG_STRING,
                                                     &outcomeAndPath, CGeneralID<1000>());
    };
    // The success handler is made in any case, the failure handler only if the script named a
    // function for it. The value returned tells whether FullLoad itself succeeded.
    const Result result =
        resources.FullLoad(type, path, report(call.GetStringArgument(5), "resourceLoaded"), data, mode,
                           onFailure.empty() ? nullptr : report(onFailure, "resourceLoadFailed"));
    return call.Return(IsSucceeded(result));
}

// Takes the properties that form the shader's key, the vertex and pixel code, a number that is
// passed through, and an optional switch for loading at once.
int GlueRegisterShaderInfo(CGlueCall& call)
{
    CDataStorage properties(call.GetGlobalData());
    if (!call.RequirePropertiesArgument(1, properties))
        return 0;
    const STRING vertexCode = call.GetStringArgument(2);
    const STRING pixelCode = call.GetStringArgument(3);
    if (!Verify(!vertexCode.empty() && !pixelCode.empty()))
        return call.Fail("(vertexCode or pixelCode) is null.");
    // The first section is dereferenced next, so a storage without data must be turned away before
    // that.
    if (!Verify(properties.GetTotalData() > 0))
        return call.Fail("no shaderInfoProp.");
    // Only the first section is used for the key. Further sections are ignored.
    CParamSet* section = properties.GetSections().begin()->second.get();
    if (!Verify(!section->IsAllRead()))
        return call.Fail("error on shaderInfoProp.GetData(materialItem).");

    SShaderInfo key;
    key.LoadData(section, true);
    CGraphicAPI* device = GetGraphicAPI(call.GetGlobalData());
    // Without a device or a shader manager the registration is skipped, and the script is not
    // told.
    if (CShaderManager* shaders = device ? device->GetShaderManager() : nullptr) {
        // A missing argument 5 means load now, so a script has to pass false to put the loading
        // off.
        const bool loadNow = call.IsNilArgument(5) || call.GetBooleanArgument(5);
        shaders->RegisterShader(device, key, vertexCode, pixelCode, call.GetIntegerArgument(4), loadNow);
    }
    return 0;
}

// A row holds a function that takes the call alone. Functions that also need the resource manager
// go through the wrapper.
constexpr SGlueFunction kFunctions[] = {
    {"LoadScript", WithResources<GlueLoadScript>},
    {"LoadManually", WithResources<GlueLoadManually>},
    {"RegisterShaderInfo", GlueRegisterShaderInfo},
};

} // namespace

void AddLoadingFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
