#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/GeneralID.h"

namespace zarn {

/// One mirroring mesh, as a model reports it to the pass that draws reflections.
struct SEnvironmentMapData {
    CGeneralID<1000> object;
    int slot = 0; ///< Whatever the pass gave with its request: the body's slot of the model.
    int meshIndex = 0;
    CVector3 normal; ///< Of the mirror's plane, in the mesh's space.
    CVector3 center;
    bool flag = false; ///< Cleared by the material that accepts the request.
    CGeneralID<1> texture;
    int textureValue = 0;
    int16_t mainBoneIndex = -1;
    CMatrix4 mainBoneMatrix = kIdentityMatrix; ///< From the mesh's space to the object's.
    CBox box;
};

} // namespace zarn
