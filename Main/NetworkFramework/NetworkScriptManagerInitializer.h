#pragma once

#include "Base/BaseFunctionObjects/Script/ScriptManagerInitializer.h"

namespace zarn {

/// Registers the network functions, and no others: see docs/reference/network.md.
/// It is no link of the chain of initialisers; the logic layer's calls one.
class CNetworkScriptManagerInitializer : public CScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
