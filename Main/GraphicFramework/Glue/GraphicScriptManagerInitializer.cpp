#include "Main/GraphicFramework/Glue/GraphicScriptManagerInitializer.h"

#include "Main/GraphicFramework/Glue/GlueTopics.h"

namespace zarn {

void CGraphicScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    CResourceScriptManagerInitializer::InitializeScriptManager(manager);
    if (!manager)
        return;

    // Objects and events

    // Cameras and lights

    // Models and materials

    // Animation and motion

    // The GUI

    // The system
    AddUnsupportedFunctions(*manager);
}

} // namespace zarn
