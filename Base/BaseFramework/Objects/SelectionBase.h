#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/GeneralID.h"

#include <map>

namespace zarn {

/// A set of engine objects in id order, each with the point where it was hit. A value, for the context's thread.
/// With `notify`, an object is sent MSG_SELECT when it joins and MSG_DESELECT when it leaves; that takes a context.
class CSelectionBase : public CCommon {
public:
    using Entries = std::map<CGeneralID<1000>, CVector3>;

    explicit CSelectionBase(CGlobalData* context = nullptr) : CCommon(context) {}
    CSelectionBase(const CSelectionBase& other) : CCommon(other.GetGlobalData()), m_entries(other.m_entries) {}
    CSelectionBase& operator=(const CSelectionBase&) = delete;

    /// Adds the object, or replaces its point. The null id is refused.
    bool SelectID(const CGeneralID<1000>& id, const CVector3& hitPoint = kZeroVector, bool notify = false);
    bool DeselectID(CGeneralID<1000> id, bool notify = false);
    void EraseAll(bool notify = false);
    /// The other's points win. No one is notified.
    CSelectionBase& operator+=(const CSelectionBase& other);

    bool IsIn(const CGeneralID<1000>& id) const { return m_entries.contains(id); }
    /// True when the two have an object in common.
    bool IsIn(const CSelectionBase* other) const;
    int GetTotal() const { return static_cast<int>(m_entries.size()); }

    // Two ways to walk the set, which must not change meanwhile.

    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    void StartIteration() { m_cursor = begin(); }
    bool IsEnd() const { return m_cursor == end(); }
    CGeneralID<1000> GetCurrentBaseID() const { return Verify(!IsEnd()) ? m_cursor->first : CGeneralID<1000>(); }
    CVector3 GetCurrentVector() const { return Verify(!IsEnd()) ? m_cursor->second : kZeroVector; }
    void GoToNext();

private:
    void Notify(const CGeneralID<1000>& id, int message) const;

    Entries m_entries;
    Entries::const_iterator m_cursor = m_entries.end();
};

} // namespace zarn
