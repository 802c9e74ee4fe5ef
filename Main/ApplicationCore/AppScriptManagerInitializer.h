#pragma once

#include "Main/LogicFramework/LogicScriptManagerInitializer.h"

namespace zarn {

/// Adds the functions that navigate and that speak to the host, and then has the scripts protect the whole table.
class CAppScriptManagerInitializer final : public CLogicScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
