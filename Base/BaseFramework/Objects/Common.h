#pragma once

#include "Base/BaseFramework/Objects/PooledObject.h"

namespace zarn {

class CGlobalData;
class CMainManager;
class CTimeManager;

/// Base of everything that belongs to a context. The context outlives it. Its memory comes from the object pool.
class CCommon : public CPooledObject {
public:
    CCommon() = default;
    explicit CCommon(CGlobalData* context) : m_globalData(context) {}
    /// Joins the context of `other`, which may be null.
    explicit CCommon(const CCommon* other) : m_globalData(other ? other->m_globalData : nullptr) {}
    CCommon(const CCommon&) = default;
    CCommon& operator=(const CCommon&) = default;
    virtual ~CCommon() = default;

    CGlobalData* GetGlobalData() const { return m_globalData; }
    void SetGlobalData(CGlobalData* context) { m_globalData = context; }

    /// Null without a context.
    CMainManager* GetMainManager() const;
    /// Null without a context, and also in the destructors that the end of the context runs: the timers go first.
    CTimeManager* GetTimeManager() const;

private:
    CGlobalData* m_globalData = nullptr;
};

} // namespace zarn
