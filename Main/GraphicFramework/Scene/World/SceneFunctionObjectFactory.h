#pragma once

#include "Base/BaseFunctionObjects/Components/BaseFunctionObjectFactory.h"

namespace zarn {

/// Makes the scene's kinds: positions, bounds, blocks, nodes, the two plain render components, graphic and 3D
/// objects, cameras and lights. The graphic factory extends it.
class CSceneFunctionObjectFactory : public CBaseFunctionObjectFactory {
public:
    using CBaseFunctionObjectFactory::CBaseFunctionObjectFactory;

    CReferenceGuard<CFunctionObject> Create(int foid, int kind, CDataStorage* properties) override;

protected:
    /// A component that is also an engine object, initialised. Null, after a failed check, without a context.
    template <class T>
    CReferenceGuard<CFunctionObject> CreateEngineObject(int foid, CDataStorage* properties)
    {
        if (!Verify(GetGlobalData()))
            return nullptr;
        auto object = MakeReference<T>(GetGlobalData(), foid, properties);
        object->Init();
        return object;
    }
};

} // namespace zarn
