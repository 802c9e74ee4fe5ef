#pragma once

#include "Main/GraphicFramework/Glue/GraphicScriptManagerInitializer.h"

namespace zarn {

/// Adds the network functions and those for logic objects to the graphic ones: see docs/reference/logic.md.
class CLogicScriptManagerInitializer : public CGraphicScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
