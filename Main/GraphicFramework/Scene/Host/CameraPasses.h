#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"

// What a camera asks of the components that draw ahead of its view. It finds each by its kind.

namespace zarn {

class CWindowManagerBase;

/// FOID_ENVIRONMENT_MAP_MANAGER.
class CEnvironmentMapPass : public CFunctionObject {
public:
    using CFunctionObject::CFunctionObject;

    /// Called before each view, in which the reflecting objects then register anew.
    virtual void ResetEnvMapObjectsMap() = 0;
};

/// FOID_SHADOW_MAP_MANAGER.
class CShadowMapPass : public CFunctionObject {
public:
    using CFunctionObject::CFunctionObject;

    /// These two enclose each view, for which the device is lent the shadow map.
    virtual Result SetShadowMap(CWindowManagerBase* manager) = 0;
    virtual Result ResetShadowMap(CWindowManagerBase* manager) = 0;
};

/// FOID_POST_EFFECTOR.
class CPostEffectPass : public CFunctionObject {
public:
    using CFunctionObject::CFunctionObject;

    virtual bool IsEnabled() const = 0;
    /// The finished picture of the view; the null id until there is one.
    virtual CGeneralID<1> GetScreenTexID() const = 0;
};

} // namespace zarn
