/*
 * Finds one scene component of an engine object by its FO id and hands it back with its concrete
 * type. Each lookup goes through FindInRole, which first asks the object who fills the role and
 * then asks that component whether it is a member of it, so the static cast rests on the
 * component's own answer and not on the id alone. A null object, an empty role and a component
 * that denies the role all give null.
 */
#include "Main/GraphicFramework/Scene/Object/Components.h"

#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

namespace {

/// A script can register any kind under any FO id, so the component is asked whether it can fill the role.
template <class T>
T* FindInRole(CBase* object, int role)
{
    CFunctionObject* component = object ? object->GetFO(role) : nullptr;
    return component && component->IsFOMember(role) ? static_cast<T*>(component) : nullptr;
}

} // namespace

CGraphicObject* GraphicOf(CBase* object)
{
    return FindInRole<CGraphicObject>(object, FOID_GRAPHIC_OBJECT);
}

CPositionObject* PositionOf(CBase* object)
{
    return FindInRole<CPositionObject>(object, FOID_POSITION_OBJECT);
}

CGraphicNodeObject* NodeOf(CBase* object)
{
    return FindInRole<CGraphicNodeObject>(object, FOID_GRAPHIC_NODE_OBJECT);
}

CBoundingInterface* BoundingOf(CBase* object)
{
    return FindInRole<CBoundingInterface>(object, FOID_BOUNDING_INTERFACE);
}

CRenderObject* RenderOf(CBase* object)
{
    return FindInRole<CRenderObject>(object, FOID_RENDER_OBJECT);
}

CBlockObject* BlockOf(CBase* object)
{
    return FindInRole<CBlockObject>(object, FOID_BLOCK_OBJECT);
}

} // namespace zarn
