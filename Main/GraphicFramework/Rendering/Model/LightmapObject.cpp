/*
 * Finds the lightmap for a model and hands out its texture once it can be drawn. Loading is a
 * chain of steps: the baked image first, then the model's lightmap coordinates in a matching size,
 * and if the image fails, the same two steps with the model's default shadowmap. Each step either
 * runs on at once or leaves a notify handler that continues later. The model is pinned while the
 * chain runs, and the pin is released when a state is set or the chain gives up.
 */
#include "Main/GraphicFramework/Rendering/Model/LightmapObject.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Model/LightmapUVObject.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

class CWindowManagerBase;

namespace {

/// The coordinates are for whatever size their file says.
constexpr unsigned kAnySize = 0;

SImageProp MakeLightmapProp()
{
    return {.props = TEXTURE_CLAMP};
}

// Reads option, level, size, two factors and path, in this order and divided by '|'. Fields
// missing at the end keep the values that the caller put in. For "1|2|512" only option, level and
// size change, to true, 2 and 512.
void ReadParameters(const STRING& text, SLightmapParameters& parameters)
{
    const std::vector<std::string_view> fields = SplitText(text, '|');
    auto field = fields.begin();
    const auto next = [&](STRING& value) {
        if (field == fields.end())
            return false;
        value = STRING(*field++);
        return true;
    };

    STRING value;
    // Only these two spellings count as true; any other text switches the option off.
    if (next(value))
        parameters.option = value == "1" || value == "true";
    if (next(value))
        parameters.level = value.ToInteger();
    if (next(value))
        parameters.size = static_cast<unsigned>(value.ToInteger());
    if (next(value))
        parameters.firstFactor = value.ToFloat();
    if (next(value))
        parameters.secondFactor = value.ToFloat();
    next(parameters.path);
}

} // namespace

CLightmapObject::CLightmapObject(CGlobalData* context, const STRING& path, float intensity)
    : CCommon(context), m_path(path), m_intensity(intensity), m_delayedCalls(context)
{}

CLightmapObject::~CLightmapObject()
{
    LogDebug("CLightmapObject::~CLightmapObject start");
    if (CResourceManager* resources = FindResourceManager(GetGlobalData())) {
        // The model may already be gone when this object dies, and then there is no pin left to
        // release.
        if (resources->FindInstance(m_model))
            SetModelGuard(false);
        resources->CloseResourceID(m_image);
    }
    LogDebug("CLightmapObject::~CLightmapObject end");
}

bool CLightmapObject::ReleaseLightmapObject(CReferenceGuard<CLightmapObject>& object)
{
    if (!object)
        return false;
    LogDebug("CLightmapObject::Uninitialize");
    // Drops just this one reference. A step that is running holds another, so the object may live
    // a little longer.
    object.Reset();
    return true;
}

Result CLightmapObject::GetLightmapParameterFromMessageData(CMessageData* data, SLightmapParameters& parameters)
{
    // A message comes in two forms: a pair that carries only the option, or a text with all the
    // parameters. With the pair, the other parameters stay as they were.
    if (const auto* request = PayloadOf<CWindowManagerBase*, bool>(data)) {
        parameters.option = request->second;
        return RESULT_OK;
    }
    const STRING* text = PayloadOf<STRING>(data);
    if (!text)
        return RESULT_FAIL;
    CLogger::Instance()->WriteLog("CLightmapObject::GetLightmapParameterFromMessageData - %s", text->c_str());
    ReadParameters(*text, parameters);
    return RESULT_OK;
}

// Loading: first an image, then the model's coordinates for it

Result CLightmapObject::UseBakedLightmap(CModel* model)
{
    // Without a model there is nothing to pin, and the coordinate steps are passed over later.
    if (model) {
        m_model = model->GetID();
        SetModelGuard(true);
    }
    CImage* image = RequestImage(m_path);
    if (!image)
        return RESULT_FAIL;
    if (image->HasFlag(FLAG_DOWNLOAD_FAILED))
        return CheckDefaultShadowmap();

    if (image->IsDownloaded()) {
        CheckUVHandlerForUsingTempFile();
    } else {
        // Both outcomes get a handler, since a failed download has to lead on to the default
        // shadowmap.
        Await(*image, NOTIFY_DOWNLOADED, &CLightmapObject::CheckUVHandlerForUsingTempFile);
        Await(*image, NOTIFY_DOWNLOAD_FAILED, &CLightmapObject::CheckDefaultShadowmap);
    }
    return RESULT_OK;
}

Result CLightmapObject::CheckUVHandlerForUsingTempFile()
{
    // The coordinates have to be made for the size of this very image, so it is read from the file
    // first.
    return AwaitCoordinates(ReadImageSize(), &CLightmapObject::UseTempFileHandler, "CheckUVHandlerForUsingTempFile");
}

Result CLightmapObject::CheckDefaultShadowmap()
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    // The default shadowmap's path comes from the model, so without one there is nothing to fall
    // back on.
    if (m_model.IsNull() || !Verify(resources))
        return RESULT_FAIL;
    const CModel* model = resources->GetModel(m_model);
    if (!model) {
        LogDebug("CLightmapObject::CheckDefaultShadowmap - targetmodel is null.");
        return RESULT_FAIL;
    }

    // This also closes the baked image, whose place the shadowmap takes.
    CImage* image = RequestImage(model->GetDefaultShadowmapFullPath());
    // There is no further image to try after this one.
    if (!image || image->HasFlag(FLAG_DOWNLOAD_FAILED))
        return GiveUp();
    if (image->IsDownloaded()) {
        CheckUVHandlerForUsingDefaultShadowmap();
    } else {
        Await(*image, NOTIFY_DOWNLOADED, &CLightmapObject::CheckUVHandlerForUsingDefaultShadowmap);
        Await(*image, NOTIFY_DOWNLOAD_FAILED, &CLightmapObject::GiveUp);
    }
    return RESULT_OK;
}

Result CLightmapObject::CheckUVHandlerForUsingDefaultShadowmap()
{
    return AwaitCoordinates(kAnySize, &CLightmapObject::UseDefaultShadowmapHandler,
                            "CheckUVHandlerForUsingDefaultShadowmap");
}

// Leaves m_state untouched and only releases the pin.
Result CLightmapObject::GiveUp()
{
    SetModelGuard(false);
    return RESULT_FAIL;
}

/// In the place of the image that it holds.
CImage* CLightmapObject::RequestImage(const STRING& path)
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    if (!Verify(resources))
        return nullptr;
    // The handlers for the former image go first, so that its late outcome cannot start a step
    // after another image has taken its place.
    m_delayedCalls.DeleteHandler();
    resources->CloseResourceID(m_image);
    CImage* image = resources->GetImage(path, MakeLightmapProp(), REQUEST_FAIL_AT_ONCE);
    if (Verify(image))
        m_image = image->GetID();
    return image;
}

/// Lightmaps are square.
unsigned CLightmapObject::ReadImageSize() const
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    const CImage* image = resources ? resources->GetImage(m_image) : nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    const bool isRead =
        Verify(image && image->IsDownloaded()) &&
        IsSucceeded(CImage::GetImageSize(GetGlobalData(), nullptr, image->GetLocalPath(), width, height));
    // A size of 512 by 512 gives 512. An image that is not square or cannot be read gives
    // kAnySize, which leaves the size to the coordinates' file.
    return isRead && Verify(width == height) ? width : kAnySize;
}

void CLightmapObject::Await(CResourceObject& resource, NotifyGroup moment, Step step)
{
    // A request runs the handlers of whatever it completes, and those may replace this object.
    const auto call = [this, step] { return (ShareReference(this).Get()->*step)(); };
    // Registered through m_delayedCalls, so that RequestImage can withdraw it. The closure holds a
    // bare pointer and takes a reference only while its step runs.
    resource.RegisterNotifyHandler(moment, m_delayedCalls.GetKey({}), m_delayedCalls.GetHandler(MakeHandler(call)));
}

// Runs the step at once if there is no model or its coordinates are already on the device;
// otherwise the step waits until they have loaded. Without coordinates the chain gives up.
Result CLightmapObject::AwaitCoordinates(unsigned size, Step step, const char* caller)
{
    if (m_model.IsNull())
        return (this->*step)();
    CLightmapUVObject* coordinates = GetCoordinates(size, caller);
    if (!coordinates)
        return GiveUp();
    if (coordinates->IsOnDevice())
        return (this->*step)();
    Await(*coordinates, NOTIFY_LOADED, step);
    return RESULT_OK;
}

CLightmapUVObject* CLightmapObject::GetCoordinates(unsigned size, const char* caller) const
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    CModel* model = Verify(resources) ? resources->GetModel(m_model) : nullptr;
    CLightmapUVObject* coordinates = model ? model->GetLightmapUVObject(size, size) : nullptr;
    if (!coordinates)
        LogDebug("CLightmapObject::%s - can not get %s.", caller, model ? "pLightmapUVObject" : "pModel");
    return coordinates;
}

// Whatever state is set, the loading is over, so the model no longer needs its pin.
Result CLightmapObject::SetCurrentState(LightmapState state)
{
    m_state = state;
    SetModelGuard(false);
    return RESULT_OK;
}

void CLightmapObject::SetModelGuard(bool on)
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    // Asking for the state that already holds does nothing. Steps may therefore call this freely,
    // and each AddPin is matched by one ReleasePin at most.
    if (m_model.IsNull() || on == m_pinsModel || !Verify(resources))
        return;
    CModel* model = ResourceCast<CModel>(resources->FindInstance(m_model));
    if (!Verify(model)) {
        LogDebug("CLightmapObject::SetModelGuard - no model.");
        return;
    }
    // Set only once the model is found, so the flag never claims a pin that was not taken.
    m_pinsModel = on;
    if (on)
        model->AddPin();
    else
        model->ReleasePin();
}

// Drawing

CGeneralID<1> CLightmapObject::GetLightmapTexID()
{
    // While the choice is still open, a null ID is returned even if an image is already held.
    if (m_state == LightmapState::Undecided)
        return {};
    if (m_image.IsNull()) {
        LogDebug("CLightmapObject::GetLightmapTexID - lightmap resource id is null.");
        return {};
    }
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    const CImage* image = Verify(resources) ? resources->GetImage(m_image) : nullptr;
    if (!image) {
        LogDebug("CLightmapObject::GetLightmapTexID - lightmap resource is null.");
        return {};
    }
    // Without a model the texture is handed out whether or not it is on the device, as no
    // coordinates have to come back with it.
    if (image->IsOnDevice() || m_model.IsNull())
        return image->GetTextureID();

    // An image that was unloaded for being idle went with its model, which has lost the coordinates too.
    GetCoordinates(kAnySize, "GetLightmapTexID");
    // The coordinates were asked for only to have them requested again; this call still has no
    // texture to give.
    return {};
}

} // namespace zarn
