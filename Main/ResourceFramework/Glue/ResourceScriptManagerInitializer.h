#pragma once

#include "Base/BaseFunctionObjects/Script/BaseScriptManagerInitializer.h"

namespace zarn {

/// Adds the functions for resources to the basic ones: see docs/reference/resources.md.
class CResourceScriptManagerInitializer : public CBaseScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
