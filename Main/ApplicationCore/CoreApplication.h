#pragma once

#include "Main/LogicFramework/LogicApplication.h"

namespace zarn {

class CApplicationCore;

/// The top of the application chain, through which engine code and scripts reach the core that owns it.
class CCoreApplication final : public CLogicApplication {
public:
    explicit CCoreApplication(CApplicationCore* core) : m_core(core) {}

    void Initialize(CDataStorage* configuration) override;
    int NotifyToBrowser(const STRING& name, const char* value) override;

    CApplicationCore* GetCore() const { return m_core; }

private:
    CApplicationCore* m_core;
};

} // namespace zarn
