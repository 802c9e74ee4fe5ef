#pragma once

#include "Main/GraphicFramework/Shell/GraphicGlobalData.h"

namespace zarn {

/// A context with the logic components, and the logic and network script functions. It refuses GLOBAL_CHANNEL_MANAGER.
class CLogicGlobalData : public CGraphicGlobalData {
public:
    explicit CLogicGlobalData(CDataStorage* configuration = nullptr);
    CLogicGlobalData(CModuleLink* /*unused*/, CDataStorage* configuration) : CLogicGlobalData(configuration) {}

    std::unique_ptr<CGlobalData> CreateChildGlobalData(CDataStorage* configuration) override;

    void* GetData(int slot) override;
    void SetData(int slot, void* value) override;
};

} // namespace zarn
