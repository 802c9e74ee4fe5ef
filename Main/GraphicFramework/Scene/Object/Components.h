#pragma once

namespace zarn {

class CBase;
class CBlockObject;
class CBoundingInterface;
class CGraphicNodeObject;
class CGraphicObject;
class CPositionObject;
class CRenderObject;

// The scene components of any engine object, found without a dynamic cast: a logic object answers with those of its
// graphic object. Each is null when there is no object, or it has no such component.

CGraphicObject* GraphicOf(CBase* object);
CPositionObject* PositionOf(CBase* object);
CGraphicNodeObject* NodeOf(CBase* object);
CBoundingInterface* BoundingOf(CBase* object);
CRenderObject* RenderOf(CBase* object);
CBlockObject* BlockOf(CBase* object);

} // namespace zarn
