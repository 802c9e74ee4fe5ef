#pragma once

#include "Include/GeneralID.h"
#include "Include/Result.h"

namespace zarn {

class C3DCamera;
class CBase;
class CWindowManagerBase;

/// The private camera with which a pass sees its owner's scene from elsewhere. It is in that scene only during the
/// pass. Held by id, so the main manager owns it.
class CPassCamera {
public:
    /// Makes the camera, unless there is one.
    void Create(const CBase& owner);
    void Delete(const CBase& owner) const;
    /// Null when it is gone.
    C3DCamera* Find(const CBase& owner) const;

    /// Puts the camera beside the owner, with the owner's view and projection.
    Result EnterScene(CBase& owner) const;
    static void LeaveScene(C3DCamera& camera);

private:
    CGeneralID<1000> m_id;
};

/// The object itself, or its visible form. Null unless that is a camera.
C3DCamera* CameraOf(CBase* object);

/// Has a camera draw into the present render target as it does for that view.
Result RenderCameraView(C3DCamera& camera, const CGeneralID<1000>& view, CWindowManagerBase& manager);

} // namespace zarn
