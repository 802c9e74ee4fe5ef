#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Host/AndroidInterface.h"
#include "Main/ApplicationCore/ApplicationEntry.h"

/// The last link on a notification's way up: it calls the host, whose interface it borrows.
class CContainerLinker final : public CModuleLinker {
public:
    explicit CContainerLinker(zarn::CAndroidInterface* host) : m_host(host) {}

    int Notify(const char* name, const char* value) override
    {
        return m_host ? m_host->NotifyToAndroid(name, value) : zarn::CAndroidInterface::kNoAnswer;
    }

private:
    zarn::CAndroidInterface* m_host;
};
