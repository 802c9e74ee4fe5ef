/*
 * Joins the making of a component, left to the layer's virtual Create, with its registration on an
 * owner. A null from Create skips the registration and is returned as it is.
 */
#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"

#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

CReferenceGuard<CFunctionObject> CFunctionObjectFactory::CreateFunctionObject(CBase* owner, int foid, int kind,
                                                                              CDataStorage* properties)
{
    Verify(foid > 0 && kind > 0);
    auto component = Create(foid, kind, properties);
    if (component && owner)
        owner->RegisterFunctionObject(foid, component.Get());
    return component;
}

} // namespace zarn
