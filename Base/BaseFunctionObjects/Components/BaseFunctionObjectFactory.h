#pragma once

#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"

namespace zarn {

/// Makes data storages, nodes and notifier sets. As the last factory to be asked, it reports an unknown kind.
class CBaseFunctionObjectFactory : public CFunctionObjectFactory {
public:
    using CFunctionObjectFactory::CFunctionObjectFactory;

    CReferenceGuard<CFunctionObject> Create(int foid, int kind, CDataStorage* properties) override;
};

} // namespace zarn
