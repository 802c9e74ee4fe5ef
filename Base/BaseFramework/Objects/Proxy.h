#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/String.h"

#include <cstddef>
#include <cstdint>

namespace zarn {

/// A named object that a CProxyManager keeps for reuse until it has been idle for too long. Context's thread only.
/// The proxies of one name, such as those of a model that thousands of objects show, share one copy of it.
class CProxy : public CCommon {
public:
    CProxy(CGlobalData* context, const STRING& name);
    CProxy(const CProxy&) = delete;
    CProxy& operator=(const CProxy&) = delete;
    ~CProxy() override;

    const STRING& GetName() const { return m_name->text; }
    /// The key under which a manager keeps it.
    virtual STRING GetNameForCollector() const { return m_name->text; }

    /// Marks it as used now.
    void TimeStamp();
    /// True when it has not been used for `lifetime` milliseconds.
    bool IsIdle(uint32_t lifetime) const;
    /// Discards it, and answers true, when it is idle.
    bool CheckDiscard(uint32_t lifetime);

    /// Takes over the ownership that the manager has given up.
    virtual void Discard() { delete this; }

private:
    class CSharedNames;

    /// A name, and how many proxies have it, which the table of names counts under its lock.
    struct SSharedName {
        STRING text;
        size_t holders = 0;
    };

    SSharedName* m_name; ///< Never null, and never changed.
    uint32_t m_timeStamp = 0;
};

/// The frame clock by which proxies age; 0, after a failed check, without a context.
uint32_t GetProxyTime(const CCommon& member);

} // namespace zarn
