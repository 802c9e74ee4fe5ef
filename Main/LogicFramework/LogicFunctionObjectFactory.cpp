/*
 * Puts the two logic kinds in front of the graphic factory's: Create builds a logic info or a
 * logic node itself, and passes any other kind up the chain with its arguments unchanged.
 */
#include "Main/LogicFramework/LogicFunctionObjectFactory.h"

#include "Main/LogicFramework/LogicInfo.h"
#include "Main/LogicFramework/LogicNodeObject.h"

namespace zarn {

CReferenceGuard<CFunctionObject> CLogicFunctionObjectFactory::Create(int foid, int kind, CDataStorage* properties)
{
    switch (kind) {
    case FOID_LOGIC_INFO:
        return MakeReference<CLogicInfo>(foid, properties);
    case FOID_LOGIC_NODE_OBJECT:
        return MakeReference<CLogicNodeObject>(foid, properties);
    default:
        return CGraphicFunctionObjectFactory::Create(foid, kind, properties);
    }
}

} // namespace zarn
