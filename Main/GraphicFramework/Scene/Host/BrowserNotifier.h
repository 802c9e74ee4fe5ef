#pragma once

#include "Base/BaseFramework/Objects/GlobalData.h"

namespace zarn {

/// The way up to the host application. The application implements it, and GLOBAL_APPLICATION holds it as this type.
class CBrowserNotifier {
public:
    virtual ~CBrowserNotifier() = default;

    /// `value` is a text with an end, or null. Answers what the host answers.
    virtual int NotifyToBrowser(const STRING& name, const char* value) = 0;
};

/// Null without a context or an application.
inline CBrowserNotifier* GetBrowserNotifier(CGlobalData* context)
{
    return context ? context->GetService<CBrowserNotifier>(GLOBAL_APPLICATION) : nullptr;
}

} // namespace zarn
