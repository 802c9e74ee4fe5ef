#pragma once

#include "Main/ResourceFramework/Glue/ResourceScriptManagerInitializer.h"

namespace zarn {

/// Adds the functions for scenes and GUIs, topic by topic, to those for resources.
class CGraphicScriptManagerInitializer : public CResourceScriptManagerInitializer {
public:
    void InitializeScriptManager(CScriptManager* manager) override;
};

} // namespace zarn
