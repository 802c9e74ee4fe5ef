#pragma once

#include "Base/BaseFramework/Objects/Base.h"
#include "tests/Support/BaseFramework/CallTrace.h"

#include <functional>
#include <string>

namespace zarn {

/// Writes "name" into a trace when it runs and "~name" when it is destroyed.
class CTracedObject : public CBase {
public:
    CTracedObject(CGlobalData* context, CCallTrace& trace, std::string name)
        : CBase(context), m_trace(trace), m_label(std::move(name))
    {}

    ~CTracedObject() override
    {
        m_trace.Add("~" + m_label);
        if (whenDestroyed)
            whenDestroyed();
    }

    void Run(const SRunTimeData& time) override
    {
        CBase::Run(time);
        m_trace.Add(m_label);
    }

    std::function<void()> whenDestroyed;

private:
    CCallTrace& m_trace;
    std::string m_label;
};

/// A handler that does something and succeeds.
inline HandlerRef Doing(std::function<void()> action)
{
    return MakeHandler([action] {
        action();
        return RESULT_OK;
    });
}

} // namespace zarn
