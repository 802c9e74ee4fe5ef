#pragma once

#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

class CParamSet;

/// An object's instance name: a unique name by which the main manager finds it or, when local, a plain label.
class CBaseName {
public:
    CBaseName() = default;
    CBaseName(const STRING& name, bool local) { SetName(name, local); }

    void SetName(const STRING& name, bool local)
    {
        m_name = name;
        m_local = local;
    }

    /// The name if it is of the kind asked for, else an empty text.
    STRING GetName(bool local) const { return local == m_local ? m_name : STRING(); }
    bool IsUnique() const { return !m_local && !m_name.empty(); }
    /// Without a text it is no name of either kind.
    bool IsEmpty() const { return m_name.empty(); }

    friend CParamSet& operator<<(CParamSet& set, const CBaseName& name);
    friend CParamSet& operator>>(CParamSet& set, CBaseName& name);

private:
    STRING m_name;
    bool m_local = true;
};

} // namespace zarn
