/*
 * Keeps for each priority level a current cursor and a stack of those it has replaced. A push
 * saves the current entry and sets the new one, and a pop brings the last saved entry back. Both
 * end in ApplyCursor, which picks the level to show and records its name in m_displayed.
 */
#include "Main/GraphicFramework/GUI/Window/CursorManager.h"

#include "Base/BaseLibrary/Core/Logger.h"

namespace zarn {

bool CCursorManager::IsSystemCursorName(const STRING& name)
{
    constexpr int kSystemCursorCount = 10;
    const int number = name.ToInteger();
    return number >= 1 && number <= kSystemCursorCount;
}

bool CCursorManager::SetCursor(CursorOrder order, const STRING& name, const CGeneralID<1000>& owner)
{
    if (!Verify(IsValid(order)) || !Verify(CheckCursor(name) || LoadCursor(name)))
        return false;
    LevelOf(order).current = {name, owner};
    ApplyCursor(false);
    return true;
}

bool CCursorManager::ResetCursor(CursorOrder order)
{
    if (!Verify(IsValid(order)))
        return false;
    LevelOf(order).current = {};
    ApplyCursor(false);
    return true;
}

bool CCursorManager::PushCursor(CursorOrder order, const STRING& name, const CGeneralID<1000>& owner)
{
    if (!Verify(IsValid(order)))
        return false;
    // A second push by the same owner would save its own cursor beneath itself, and a single pop
    // would then bring it back.
    if (CheckCurrentCursorOwner(order, owner)) {
        LogDebug("CCursorManager::PushCursor - already set.");
        return false;
    }
    SLevel& level = LevelOf(order);
    level.saved.push_back(level.current);
    return SetCursor(order, name, owner);
}

bool CCursorManager::PopCursor(CursorOrder order, const CGeneralID<1000>& owner)
{
    if (!CheckCurrentCursorOwner(order, owner)) {
        LogDebug("CCursorManager::PopCursor - not the owner.");
        return false;
    }
    std::vector<SCursorData>& saved = LevelOf(order).saved;
    if (!Verify(!saved.empty()))
        return ResetCursor(order);

    const SCursorData restored = saved.back();
    saved.pop_back();
    // An empty name means that the level held no cursor, and SetCursor would try to check and load
    // it as a name.
    return restored.name.empty() ? ResetCursor(order) : SetCursor(order, restored.name, restored.owner);
}

void CCursorManager::WithdrawCursor(CursorOrder order, const CGeneralID<1000>& owner)
{
    // If A pushes and then B, the level has saved nothing and A. Withdrawing A leaves B shown, and
    // B's pop then restores the empty entry.
    if (CheckCurrentCursorOwner(order, owner))
        PopCursor(order, owner);
    else if (IsValid(order))
        std::erase_if(LevelOf(order).saved, [&](const SCursorData& cursor) { return cursor.owner == owner; });
}

bool CCursorManager::CheckCurrentCursorOwner(CursorOrder order, const CGeneralID<1000>& owner) const
{
    return Verify(IsValid(order)) && m_levels[static_cast<size_t>(order)].current.owner == owner;
}

void CCursorManager::ApplyCursor(bool force)
{
    for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level) {
        const STRING& name = level->current.name;
        // A level whose cursor cannot be applied is passed over for the next lower one.
        if (!name.empty() && ((!force && name == m_displayed) || ApplyCursorBody(name))) {
            m_displayed = name;
            return;
        }
    }
    m_displayed = STRING();
    ApplyCursorBody(m_displayed);
}

void CCursorManager::ShowCursor(bool show)
{
    if (show)
        ApplyCursor(true);
    ShowCursorBody(show);
}

} // namespace zarn
