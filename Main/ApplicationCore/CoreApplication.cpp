/*
 * Installs the application's script manager initializer once the base class has initialised, and
 * forwards browser notifications to the core, answering 0 when there is none.
 */
#include "Main/ApplicationCore/CoreApplication.h"

#include "Main/ApplicationCore/AppScriptManagerInitializer.h"
#include "Main/ApplicationCore/ApplicationCore.h"

namespace zarn {

void CCoreApplication::Initialize(CDataStorage* configuration)
{
    CLogicApplication::Initialize(configuration);
    GetGlobalData()->SetScriptManagerInitializer(std::make_unique<CAppScriptManagerInitializer>());
}

int CCoreApplication::NotifyToBrowser(const STRING& name, const char* value)
{
    return m_core ? m_core->NotifyToBrowser(name, value) : 0;
}

} // namespace zarn
