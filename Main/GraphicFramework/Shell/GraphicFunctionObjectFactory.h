#pragma once

#include "Main/GraphicFramework/Scene/World/SceneFunctionObjectFactory.h"

namespace zarn {

/// Makes every graphic kind: the scene's, and the render components, passes, GUI objects and the script loader.
class CGraphicFunctionObjectFactory : public CSceneFunctionObjectFactory {
public:
    using CSceneFunctionObjectFactory::CSceneFunctionObjectFactory;

    CReferenceGuard<CFunctionObject> Create(int foid, int kind, CDataStorage* properties) override;

private:
    CReferenceGuard<CFunctionObject> CreateWindow(CDataStorage* properties);
};

} // namespace zarn
