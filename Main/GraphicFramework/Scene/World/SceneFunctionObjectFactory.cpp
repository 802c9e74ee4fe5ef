/*
 * Turns a kind number into a new scene component. A switch picks the class: plain components need
 * just their id and stored properties, while engine objects go through CreateEngineObject, which
 * also wants a context and calls Init. A kind without a case is passed to the base factory, and a
 * derived factory reaches this switch in the same way, from its own default.
 */
#include "Main/GraphicFramework/Scene/World/SceneFunctionObjectFactory.h"

#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/Render3D.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingBox.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingSphere.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/GraphicFramework/Scene/World/3DLight.h"

namespace zarn {

// `kind` alone picks the class; `foid` is handed to the constructor and is never looked at here,
// so the two may differ.
CReferenceGuard<CFunctionObject> CSceneFunctionObjectFactory::Create(int foid, int kind, CDataStorage* properties)
{
    switch (kind) {
    case FOID_POSITION_OBJECT:
        return MakeReference<CPositionObject>(foid, properties);
    case FOID_BOUNDING_INTERFACE:
        return MakeReference<CBoundingInterface>(foid, properties);
    case FOID_BOUNDING_SPHERE:
        return MakeReference<CBoundingSphere>(foid, properties);
    case FOID_BOUNDING_BOX:
        return MakeReference<CBoundingBox>(foid, properties);
    case FOID_BLOCK_OBJECT:
        return MakeReference<CBlockObject>(foid, properties);
    case FOID_GRAPHIC_NODE_OBJECT:
        return MakeReference<CGraphicNodeObject>(foid, properties);
    case FOID_RENDER_OBJECT:
        return MakeReference<CRenderObject>(foid, properties);
    case FOID_RENDER_3D:
        return MakeReference<CRender3D>(foid, properties);
    case FOID_GRAPHIC_OBJECT:
        // These four take the context in their constructor. Without one the result is null, not a
        // half-made object.
        return CreateEngineObject<CGraphicObject>(foid, properties);
    case FOID_3D_OBJECT:
        return CreateEngineObject<C3DObject>(foid, properties);
    case FOID_3D_CAMERA:
        return CreateEngineObject<C3DCamera>(foid, properties);
    case FOID_3D_LIGHT:
        return CreateEngineObject<C3DLight>(foid, properties);
    default:
        return CBaseFunctionObjectFactory::Create(foid, kind, properties);
    }
}

} // namespace zarn
