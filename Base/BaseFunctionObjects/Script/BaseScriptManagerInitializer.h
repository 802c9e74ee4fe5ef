#pragma once

#include "Base/BaseFunctionObjects/Script/ScriptManagerInitializer.h"

namespace zarn {

/// Registers the engine functions that every context offers: see docs/reference/script-basics.md.
class CBaseScriptManagerInitializer : public CScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
