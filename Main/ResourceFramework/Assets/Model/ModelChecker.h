#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"

namespace zarn {

/// Holds a model back from the device until its height map has been downloaded.
class CModelFileChecker final : public CResourceFileChecker {
public:
    CModelFileChecker(CGlobalData* context, CGeneralID<2> model, const STRING& heightmapPath)
        : CResourceFileChecker(context, model), m_heightmapPath(heightmapPath)
    {}
    ~CModelFileChecker() override;

    /// Fails also while it waits.
    Result CheckBeforeLoadingOnDevice(HandlerRef handler) override;

private:
    STRING m_heightmapPath;
    CGeneralID<2> m_heightmap;
};

} // namespace zarn
