/*
 * Keeps hit points by object id and messages the objects through the main manager. A single object
 * hears after the map has changed, but EraseAll sends its messages before clearing. Both kinds of
 * removal put the cursor at the end, which cuts short a walk in progress.
 */
#include "Base/BaseFramework/Objects/SelectionBase.h"

#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/MainManager.h"

#include <algorithm>

namespace zarn {

bool CSelectionBase::SelectID(const CGeneralID<1000>& id, const CVector3& hitPoint, bool notify)
{
    if (!Verify(!id.IsNull()))
        return false;
    // Selecting an object again only replaces its point, without a message.
    if (m_entries.insert_or_assign(id, hitPoint).second && notify)
        Notify(id, MSG_SELECT);
    return true;
}

// The id is a copy, since a reference to a key in the map would dangle after the erase.
bool CSelectionBase::DeselectID(CGeneralID<1000> id, bool notify)
{
    if (!Verify(!id.IsNull()) || m_entries.erase(id) == 0)
        return false;
    m_cursor = end();
    if (notify)
        Notify(id, MSG_DESELECT);
    return true;
}

void CSelectionBase::EraseAll(bool notify)
{
    if (notify) {
        // A copy, because a handler may change the selection.
        for (const auto& [id, hitPoint] : Entries(m_entries))
            Notify(id, MSG_DESELECT);
    }
    // Objects that a handler has added meanwhile go too, without a message.
    m_entries.clear();
    m_cursor = end();
}

CSelectionBase& CSelectionBase::operator+=(const CSelectionBase& other)
{
    for (const auto& [id, hitPoint] : other)
        m_entries[id] = hitPoint;
    return *this;
}

bool CSelectionBase::IsIn(const CSelectionBase* other) const
{
    return Verify(other) && std::any_of(begin(), end(), [&](const auto& entry) { return other->IsIn(entry.first); });
}

void CSelectionBase::GoToNext()
{
    if (!IsEnd())
        ++m_cursor;
}

void CSelectionBase::Notify(const CGeneralID<1000>& id, int message) const
{
    if (CMainManager* objects = GetMainManager(); Verify(objects))
        objects->SendMessage({}, id, message);
}

} // namespace zarn
