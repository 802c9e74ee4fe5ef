#pragma once

namespace zarn {

class CScriptManager;

// Each file of this folder holds the script functions of one topic, and registers its table through one of these.

// Objects and events
void AddObjectFunctions(CScriptManager& manager);
void AddAreaFunctions(CScriptManager& manager);
void AddEventFunctions(CScriptManager& manager);
void AddLoadingFunctions(CScriptManager& manager);

// Cameras and lights
void AddCameraFunctions(CScriptManager& manager);
void AddPickingFunctions(CScriptManager& manager);
void AddLightFunctions(CScriptManager& manager);

// Models and materials
void AddModelFunctions(CScriptManager& manager);
void AddMaterialFunctions(CScriptManager& manager);
void AddDeviceFunctions(CScriptManager& manager);

// Animation and motion
void AddAnimationFunctions(CScriptManager& manager);
void AddMorphingFunctions(CScriptManager& manager);
void AddMotionFunctions(CScriptManager& manager);

// The GUI
void AddWidgetFunctions(CScriptManager& manager);

// The system
void AddSystemFunctions(CScriptManager& manager);
void AddUnsupportedFunctions(CScriptManager& manager);

} // namespace zarn
