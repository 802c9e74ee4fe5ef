/*
 * Fills a script manager with the functions that scripts can call, the resource layer's first and
 * then those for scenes and GUIs. Each topic gets the same manager and adds its own functions to
 * it.
 */
#include "Main/GraphicFramework/Glue/GraphicScriptManagerInitializer.h"

#include "Main/GraphicFramework/Glue/GlueTopics.h"

namespace zarn {

void CGraphicScriptManagerInitializer::InitializeScriptManager(CScriptManager* manager)
{
    CResourceScriptManagerInitializer::InitializeScriptManager(manager);
    // The calls below turn the pointer into a reference, so null must stop here, after the base
    // class has run.
    if (!manager)
        return;

    // Objects and events
    AddObjectFunctions(*manager);
    AddAreaFunctions(*manager);
    AddEventFunctions(*manager);
    AddLoadingFunctions(*manager);

    // Cameras and lights
    AddCameraFunctions(*manager);
    AddPickingFunctions(*manager);
    AddLightFunctions(*manager);

    // Models and materials
    AddModelFunctions(*manager);
    AddMaterialFunctions(*manager);
    AddDeviceFunctions(*manager);

    // Animation and motion
    AddAnimationFunctions(*manager);
    AddMorphingFunctions(*manager);
    AddMotionFunctions(*manager);

    // The GUI
    AddWidgetFunctions(*manager);

    // The system
    AddSystemFunctions(*manager);
    AddUnsupportedFunctions(*manager);
}

} // namespace zarn
