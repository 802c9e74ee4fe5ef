/*
 * Chooses the class by `kind` alone and hands `foid` and `properties` on to its constructor; the
 * caller gets the new object, or null for an unknown kind.
 */
#include "Base/BaseFunctionObjects/Components/BaseFunctionObjectFactory.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseFunctionObjects/Components/NotifierSet.h"

namespace zarn {

CReferenceGuard<CFunctionObject> CBaseFunctionObjectFactory::Create(int foid, int kind, CDataStorage* properties)
{
    switch (kind) {
    case FOID_DATA_STORAGE:
        // This kind and the notifier set are built with the global data, which a node is not
        // given.
        Verify(GetGlobalData());
        return MakeReference<CDataStorage>(GetGlobalData(), foid, properties);
    case FOID_NODE_OBJECT:
        return MakeReference<CNodeObject>(foid, properties);
    case FOID_NOTIFIER_SET:
        Verify(GetGlobalData());
        return MakeReference<CNotifierSet>(GetGlobalData(), foid, properties);
    default:
        STRING::Formatted("There is no factory code for creating CFunctionObject [%d].", kind).PrintToDebug();
        Verify(false);
        return nullptr;
    }
}

} // namespace zarn
