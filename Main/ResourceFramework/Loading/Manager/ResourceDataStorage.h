#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Include/Reference.h"

namespace zarn {

/// Base of what a resource was given at run time and must find again after it has been unloaded.
class CResourceDataStorage : public CCommon, public CReference<CResourceDataStorage> {
public:
    explicit CResourceDataStorage(CGlobalData* context) : CCommon(context) {}
};

} // namespace zarn
