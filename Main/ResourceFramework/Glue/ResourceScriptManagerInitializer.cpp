/*
 * Gives scripts their functions for paths, models, materials, images, sounds and the release of
 * resources. The initializer adds the basic functions, then the table here, then those for
 * animation and Moonwick files. Rows wrapped in WithResources get the context's resource manager,
 * and what a function returns is the number of results for the script. Some requests keep their
 * holder on purpose, so that a change or an image outlives the call; the others use CHeldResource,
 * which gives it back. Sound functions differ in whether they start the player or only use one
 * that has been started.
 */
#include "Main/ResourceFramework/Glue/ResourceScriptManagerInitializer.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/ResourceFramework/Assets/Animation/Animation.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "Main/ResourceFramework/Loading/Script/LuaScriptObject.h"
#include "Main/ResourceFramework/Loading/Sound/Sound.h"
#include "Main/ResourceFramework/Loading/Sound/SoundPlayer.h"

namespace zarn {
namespace {

// A request by path resolves it against the context's current path, which during a call is the script's folder.

int GlueGetLocalPath(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("path is null.");
    return call.Return(resources.GetLocalPath(path, true).ArrangePath());
}

// Models and materials

int GlueRegisterModel(CGlueCall& call, CResourceManager& resources)
{
    CDataStorage properties(call.GetGlobalData());
    if (!call.RequirePropertiesArgument(2, properties))
        return 0;
    // Keeps begin() below from being dereferenced on an empty set.
    if (!Verify(properties.GetTotalData() > 0))
        return call.Fail("no modelItem.");
    // Only the first section is used. Further ones in the same table are ignored.
    CParamSet* item = properties.GetSections().begin()->second.get();
    // A section with nothing left to read describes no model, so it is refused before the model is
    // requested.
    if (item->IsAllRead())
        return call.Fail("error on modelProp.GetData(modelItem).");

    // It has no file to be read from again, so the script stays its holder.
    CModel* model = resources.GetModel(call.GetStringArgument(1), REQUEST_NO_CHECK);
    // A null model and a failed load end alike, as false. The script gets that boolean either way,
    // not a failure message.
    const bool loaded = Verify(model) && IsSucceeded(model->LoadWithParam(item));
    // Only a model that did load is pinned.
    if (loaded && call.GetBooleanArgument(3))
        model->SetFlag(FLAG_PINNED);
    return call.Return(loaded);
}

int GlueChangeMaterialProperty(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    const STRING name = call.GetStringArgument(2);
    // Both names are tested before the properties are parsed and before the library is requested,
    // so a refused call leaves no holder behind.
    if (path.empty() || name.empty())
        return call.Fail("filePath or materialName is null.");
    CDataStorage properties(call.GetGlobalData());
    if (!call.RequirePropertiesArgument(3, properties))
        return 0;

    // The script stays a holder: the change would go with the library.
    if (CMaterialResource* library = resources.GetMaterial(path, 0); Verify(library))
        library->ChangeMaterialData(name, properties, false);
    return 0;
}

// Images

int GlueSetImageContainer(CGlueCall& call, CResourceManager& resources)
{
    // Argument 1 is the image, 2 to 5 are the corners in the order x1, y1, x2, y2, and 6 to 8 are
    // the container with its width and height. They are passed on as they come, with no check
    // here.
    resources.SetImageContainer(call.GetStringArgument(1), {.x1 = call.GetIntegerArgument(2),
                                                            .y1 = call.GetIntegerArgument(3),
                                                            .x2 = call.GetIntegerArgument(4),
                                                            .y2 = call.GetIntegerArgument(5),
                                                            .containerPath = call.GetStringArgument(6),
                                                            .containerWidth = call.GetIntegerArgument(7),
                                                            .containerHeight = call.GetIntegerArgument(8)});
    return 0;
}

// Answers from a loaded image when there is one, and otherwise from the file alone, without making
// an image resource. Either way there are four results: source width and height, then the image's
// own.
int GlueGetImageSize(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("imageName is null.");
    STRING fullPath;
    // Two paths come out of one call: `fullPath` is filled for the lookup in the manager, and the
    // returned one is what the file is opened by.
    const STRING localPath = resources.GetSubLocalPath(call.GetGlobalData()->GetCurrentPath(), path, fullPath, true);

    // REQUEST_FIND_ONLY keeps a question about the size from starting a load.
    const CHeldResource image(resources.GetImage(fullPath, {}, REQUEST_FIND_ONLY));
    // An image that is known but does not pass the flag test is not asked, and the size is read
    // from the file below.
    if (image && image->HasFlag(FLAG_FILE_LOADED | FLAG_ON_DEVICE))
        return call.Return(image->GetSourceWidth(), image->GetSourceHeight(), image->GetWidth(), image->GetHeight());

    uint16_t width = 0;
    uint16_t height = 0;
    if (IsFailed(CImage::GetImageSize(call.GetGlobalData(), nullptr, localPath, width, height)))
        return call.Fail("can not load image.");
    // The file knows one size, so it stands for both pairs: a file of 300 by 200 gives 300, 200,
    // 300, 200.
    return call.Return(width, height, width, height);
}

int GlueGetImagePixel(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("imageName is null.");
    // The image stays requested: a script that asks for one pixel asks for more.
    CImage* image = resources.GetImage(path, {}, 0);
    // While the file is still coming the script gets a failure. It can ask again later, as the
    // request stays.
    if (!image || !image->IsDownloaded())
        return call.Fail("pImage is null or not loaded.");

    // Must come before GetPixel, which reads from the data prepared here.
    image->PrepareImageData();
    const uint32_t color = image->GetPixel(call.GetFloatArgument(2), call.GetFloatArgument(3));
    // Four results, in the order red, green, blue, alpha.
    return call.Return(RedOf(color), GreenOf(color), BlueOf(color), AlphaOf(color));
}

// Letting go

int GlueDoResourceGarbageCollection(CGlueCall& call, CResourceManager& resources)
{
    // Objects go first: those that are collected let go of their resources, which the manager can
    // then collect in the same call. Without a main manager only the resources are collected.
    if (CMainManager* objects = call.GetMainManager())
        objects->GarbageCollection(true);
    resources.DoGarbageCollection(0);
    return 0;
}

// Looks a resource up by type without loading it: each case passes REQUEST_FIND_ONLY, so a release
// cannot bring in the file it is meant to drop. Null means not found or a type without a case.
CResourceObject* FindResource(const CGlueCall& call, CResourceManager& resources, const STRING& path, unsigned type)
{
    // This only reports. The type is unsigned, so a negative number from a script arrives as a
    // huge one and ends in the default case.
    Verify(type <= RESOURCE_MOONWICK_EXTERN_ANIMATION_RESOURCE);
    switch (type) {
    case RESOURCE_FRAMEANIMATION:
        return resources.GetAnimation(path, REQUEST_FIND_ONLY);
    case RESOURCE_BITMAPIMAGE:
        // An image is found by its path together with its properties, so the script has to repeat
        // the ones it was requested with, from argument 4 on.
        return resources.GetImage(path, GetImagePropArguments(call, 4), REQUEST_FIND_ONLY);
    case RESOURCE_LUASCRIPT:
        return resources.GetLuaScript(path, REQUEST_FIND_ONLY, false, false);
    case RESOURCE_MATERIAL:
        return resources.GetMaterial(path, REQUEST_FIND_ONLY);
    case RESOURCE_MODEL:
        return resources.GetModel(path, REQUEST_FIND_ONLY);
    case RESOURCE_MORPHING:
        return resources.GetMorphing(path, REQUEST_FIND_ONLY);
    case RESOURCE_SOUND:
        return resources.GetSound(path, REQUEST_FIND_ONLY);
    case RESOURCE_FILE:
        return resources.GetAnyFile(path, REQUEST_FIND_ONLY);
    case RESOURCE_MOONWICKRESOURCE:
        return resources.GetMoonwickResource(path, REQUEST_FIND_ONLY);
    default:
        return nullptr;
    }
}

int GlueReleaseResource(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    // The lookup takes a holder of its own, and the guard gives it back on every return. Without
    // that, asking to release a resource would itself keep it.
    const CHeldResource resource(FindResource(call, resources, path, call.GetUnsignedArgument(2)));
    if (!resource)
        return call.Fail("not found.%s", MaskAddress(path).c_str());

    // With argument 3 true, a holder is closed by ID, besides the one that the guard gives back.
    // Otherwise the resource is told to unload everything, and only that path can report a
    // failure.
    if (call.GetBooleanArgument(3)) {
        CGeneralID<2> id = resource->GetID();
        resources.CloseResourceID(id, false);
    } else if (IsFailed(resource->Unload(LOAD_ALL))) {
        return call.Fail("error on unloading resource.");
    }
    return 0;
}

// Sounds

CSoundPlayer* FindStartedPlayer(CResourceManager& resources)
{
    // Null both without a player and with one that has not been started, so that stopping or
    // pausing does not start the sound system.
    CSoundPlayer* player = resources.GetSoundPlayer();
    return player && player->IsInitialized() ? player : nullptr;
}

CSoundPlayer* StartPlayer(CResourceManager& resources)
{
    // Starts the player on first use. It is answered whatever Init did, so null means only that
    // the manager has none.
    CSoundPlayer* player = resources.GetSoundPlayer();
    if (Verify(player) && !player->IsInitialized())
        player->Init();
    return player;
}

int GluePlaySound(CGlueCall& call, CResourceManager& resources)
{
    if (CSoundPlayer* player = StartPlayer(resources)) {
        // Arguments 4 and 5 are inverted on the way: a script's true arrives in Play as false.
        player->Play(call.GetStringArgument(1), call.GetBooleanArgument(2), call.GetFloatArgument(3),
                     !call.GetBooleanArgument(4), !call.GetBooleanArgument(5));
    }
    return 0;
}

int GlueStopSound(CGlueCall& call, CResourceManager& resources)
{
    CSoundPlayer* player = FindStartedPlayer(resources);
    if (!player)
        return call.Fail("sound player is not ready.");
    player->Stop(call.GetStringArgument(1));
    return 0;
}

int GluePauseSound(CGlueCall& call, CResourceManager& resources)
{
    const STRING path = call.GetStringArgument(1);
    // An empty path is passed on empty, since resolving it could turn it into a folder. Without a
    // started player there is nothing to pause and no failure, unlike StopSound.
    if (CSoundPlayer* player = FindStartedPlayer(resources))
        player->Pause(path.empty() ? path : resources.ResolvePath(path), call.GetBooleanArgument(2));
    return 0;
}

int GlueSetSoundVolume(CGlueCall& call, CResourceManager& resources)
{
    // Starts the player if need be, so that a volume set before the first sound has somewhere to
    // go.
    CSoundPlayer* player = StartPlayer(resources);
    if (!player)
        return 0;
    // Without a path the volume is the player's own, with one it is that file's. The volume is
    // argument 1 in both cases.
    if (const STRING path = call.GetStringArgument(2); path.empty())
        player->SetVolume(call.GetFloatArgument(1));
    else
        player->SetFileVolume(path, call.GetFloatArgument(1));
    return 0;
}

// Tools that the player does not have. The log line of some ends without a point.

int GlueToolNotSupported(CGlueCall& call)
{
    return call.Fail("not supported for qe");
}

// constexpr, so that its rows can stand in the constant table below.
constexpr SGlueFunction ToolNotSupported(const char* name)
{
    return {name, GlueToolNotSupported, GlueContext::Unused};
}

// The unsupported tools keep their rows on purpose: a script that calls one gets a failure
// message, whereas a name missing from the table would be nil in Lua and raise an error.
constexpr SGlueFunction kFunctions[] = {
    {"GetLocalPath", WithResources<GlueGetLocalPath>},
    {"RegisterModel", WithResources<GlueRegisterModel>},
    {"ChangeMaterialProperty", WithResources<GlueChangeMaterialProperty>},
    {"SetImageContainer", WithResources<GlueSetImageContainer>},
    {"GetImageSize", WithResources<GlueGetImageSize>},
    {"GetImagePixel", WithResources<GlueGetImagePixel>},
    {"DoResourceGarbageCollection", WithResources<GlueDoResourceGarbageCollection>},
    {"ReleaseResource", WithResources<GlueReleaseResource>},
    {"PlaySound", WithResources<GluePlaySound>},
    {"StopSound", WithResources<GlueStopSound>},
    {"PauseSound", WithResources<GluePauseSound>},
    {"SetSoundVolume", WithResources<GlueSetSoundVolume>},
    ToolNotSupported("OpenModelContainer"),
    ToolNotSupported("InsertMaterialIntoModelContainer"),
    ToolNotSupported("InsertMeshIntoModelContainer"),
    ToolNotSupported("CloseModelContainer"),
    ToolNotSupported("SplitModelByBone"),
    ToolNotSupported("OpenImageContainer"),
    ToolNotSupported("InsertImageIntoContainer"),
    ToolNotSupported("CloseImageContainer"),
    ToolNotSupported("ToolSetImageFoler"),
    ToolNotSupported("ToolCompressAllFiles"),
    ToolNotSupported("ToolSaveFileVersion"),
    ToolNotSupported("ToolDecodingLuaFiles"),
    ToolNotSupported("ToolEncodingLuaFiles"),
    NotSupported("ToolCopyDifference"),
    NotSupported("ToolLogPackage"),
    NotSupported("ToolPackaging"),
    NotSupported("ToolModifyMorphing"),
    NotSupported("ToolDeleteSVNFolders"),
    NotSupported("ToolConvertSpaceObjectScript"),
    NotSupported("ToolConvertResourceToText"),
    NotSupported("ToolRestoreVersion"),
    NotSupported("ToolOptimizeAnimation"),
    NotSupported("GetUsedImageList"),
    NotSupported("TestPrintResources"),
    NotSupported("GetRelativeImages"),
    NotSupported("SetLightmapLogicID"),
};

} // namespace

// The alpha map is at index + 1 and the ratios at index + 2 to index + 5. ReleaseResource passes
// 4, so there the properties are argument 4, the alpha map 5 and the ratios 6 to 9.
SImageProp GetImagePropArguments(const CGlueCall& call, int index)
{
    SImageProp properties{call.GetUnsignedArgument(index), call.GetStringArgument(index + 1)};
    const CVector4 ratio = call.GetVector4Argument(index + 2);
    // Only four zeros leave the default in place. A ratio of 0, 0, 0, 1 is taken as it stands.
    if (!ratio.Equal({}))
        properties.ratio = ratio;
    return properties;
}

void CResourceScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    // The basic functions are added first. The base is called even for null, and the test below
    // covers just what this class adds.
    CBaseScriptManagerInitializer::InitializeScriptManager(manager);
    if (!manager)
        return;
    manager->AddGlueFunctions(kFunctions);
    AddAnimationFileFunctions(*manager);
    AddMoonwickFunctions(*manager);
}

} // namespace zarn
