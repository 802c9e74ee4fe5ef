#pragma once

#include "Main/GraphicFramework/Shell/GraphicFunctionObjectFactory.h"

namespace zarn {

/// Makes the logic info and the logic node, and every graphic kind.
class CLogicFunctionObjectFactory : public CGraphicFunctionObjectFactory {
public:
    using CGraphicFunctionObjectFactory::CGraphicFunctionObjectFactory;

    CReferenceGuard<CFunctionObject> Create(int foid, int kind, CDataStorage* properties) override;
};

} // namespace zarn
