#pragma once

namespace zarn {

class C3DCamera;
class CPositionObject;
class CRect4;

/// Scales an object so that one unit of its own space, across the screen, spans `size` / 2 pixels of the view.
/// Where no scale does that, it logs why and leaves the object alone.
void KeepFixedScreenSize(CPositionObject& position, float size, const C3DCamera& camera, const CRect4& view);

} // namespace zarn
