#pragma once

#include "Main/GraphicFramework/Shell/Application.h"

namespace zarn {

/// The application shell around a CLogicGlobalData.
class CLogicApplication : public CApplication {
public:
    /// Asks for two loading threads, unless the configuration has a "loadingThread" of its own.
    void Initialize(CDataStorage* configuration) override;
};

} // namespace zarn
