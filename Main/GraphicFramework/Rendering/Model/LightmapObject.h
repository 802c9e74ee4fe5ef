#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/Reference.h"
#include "Main/ResourceFramework/Loading/Manager/DelayHandlerContainer.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceTypes.h"

namespace zarn {

class CImage;
class CLightmapUVObject;
class CModel;
class CResourceObject;

/// What MSG_GENERATE_LIGHTMAP asks of the baking tool. The engine reads them, and bakes nothing.
struct SLightmapParameters {
    bool option = false;
    int level = 3;
    unsigned size = 512;
    float firstFactor = 10.0f;
    float secondFactor = 0.75f;
    STRING path;
};

/// The baked light of one drawn model: an image file or, when that cannot be had, the model's default shadow map.
/// Either shows once the model has the coordinates for it. Held by a model proxy, GL thread only.
class CLightmapObject final : public CCommon, public CReference<CLightmapObject> {
public:
    enum class LightmapState { Undecided, BakedImage, DefaultShadowmap };

    CLightmapObject(CGlobalData* context, const STRING& path, float intensity);
    ~CLightmapObject() override;

    /// False when there is none.
    static bool ReleaseLightmapObject(CReferenceGuard<CLightmapObject>& object);
    /// From a (window manager, option) payload, or a text with the fields in their order between '|'.
    static Result GetLightmapParameterFromMessageData(CMessageData* data, SLightmapParameters& parameters);

    /// Starts the loading, during which the model, which may be null, is not unloaded.
    Result UseBakedLightmap(CModel* model);
    /// Moves the loading on, and is the null id until that is done.
    CGeneralID<1> GetLightmapTexID();
    float GetIntensity() const { return m_intensity; }
    LightmapState GetState() const { return m_state; }

    // These tell how far a lightmap has been baked. This one came ready, and has no file of its own making.

    bool IsReady() const { return true; }
    bool IsInManager() const { return false; }
    STRING GetLightmapPath() const { return {}; }
    int GetGeneratingLightmapProgress(STRING* /*text*/) const { return kDonePercent; }

private:
    using Step = Result (CLightmapObject::*)();

    static constexpr int kDonePercent = 100;

    CImage* RequestImage(const STRING& path);
    void Await(CResourceObject& resource, NotifyGroup moment, Step step);
    CLightmapUVObject* GetCoordinates(unsigned size, const char* caller) const;
    Result AwaitCoordinates(unsigned size, Step step, const char* caller);
    unsigned ReadImageSize() const;

    Result CheckUVHandlerForUsingTempFile();
    Result CheckDefaultShadowmap();
    Result CheckUVHandlerForUsingDefaultShadowmap();
    Result UseTempFileHandler() { return SetCurrentState(LightmapState::BakedImage); }
    Result UseDefaultShadowmapHandler() { return SetCurrentState(LightmapState::DefaultShadowmap); }

    Result GiveUp();
    Result SetCurrentState(LightmapState state);
    void SetModelGuard(bool on);

    STRING m_path;
    CGeneralID<2> m_image;
    CGeneralID<2> m_model;
    float m_intensity;
    LightmapState m_state = LightmapState::Undecided;
    bool m_pinsModel = false;
    CDelayHandlerContainer m_delayedCalls;
};

} // namespace zarn
