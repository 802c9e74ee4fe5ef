#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFramework/Objects/FunctionObject.h"

namespace zarn {

/// Makes components by kind. Each layer derives one that passes the kinds it does not know to its base class.
/// The context owns one; since a factory holds nothing but its context, one on the stack does as well.
class CFunctionObjectFactory : public CCommon {
public:
    explicit CFunctionObjectFactory(CGlobalData* context) : CCommon(context) {}

    /// Makes the component and registers it on `owner`, if there is one. It is returned even when the owner refuses
    /// it; null when the kind is unknown.
    CReferenceGuard<CFunctionObject> CreateFunctionObject(CBase* owner, int foid, int kind,
                                                          CDataStorage* properties = nullptr);

    virtual CReferenceGuard<CFunctionObject> Create(int foid, int kind, CDataStorage* properties) = 0;
};

} // namespace zarn
