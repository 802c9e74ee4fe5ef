#pragma once

namespace zarn {

class CScriptManager;

// Each file of this folder holds the script functions of one topic, and registers its table through one of these.

// Objects and events

// Cameras and lights

// Models and materials

// Animation and motion

// The GUI

// The system
void AddUnsupportedFunctions(CScriptManager& manager);

} // namespace zarn
