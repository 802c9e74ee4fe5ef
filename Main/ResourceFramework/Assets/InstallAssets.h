#pragma once

namespace zarn {

class CResourceManager;

/// Gives a new manager what it cannot know of this layer: how FullLoad requests each kind, and the default material.
void InstallAssets(CResourceManager& manager);

} // namespace zarn
