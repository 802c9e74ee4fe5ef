#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Main/GraphicFramework/GUI/Window/CursorOrder.h"

#include <array>
#include <vector>

namespace zarn {

/// Decides which cursor a window shows. An object pushes its cursor when the pointer enters it and pops it when the
/// pointer leaves; a subclass says what a cursor's name means. The empty name is the default cursor.
/// Owned by its window, GL thread only. An order out of range fails a check and changes nothing.
class CCursorManager : public CCommon {
public:
    CCursorManager(CGlobalData* context, void* window) : CCommon(context), m_window(window) {}

    /// "1" to "10", which name no file.
    static bool IsSystemCursorName(const STRING& name);

    bool SetCursor(CursorOrder order, const STRING& name, const CGeneralID<1000>& owner);
    bool ResetCursor(CursorOrder order);
    /// Refused for the owner of that level.
    bool PushCursor(CursorOrder order, const STRING& name, const CGeneralID<1000>& owner);
    /// Refused for all but the owner of that level.
    bool PopCursor(CursorOrder order, const CGeneralID<1000>& owner);
    /// PopCursor that also works for a cursor which a later push covers, so that it does not come back.
    void WithdrawCursor(CursorOrder order, const CGeneralID<1000>& owner);
    bool CheckCurrentCursorOwner(CursorOrder order, const CGeneralID<1000>& owner) const;

    /// Shows the highest cursor that can be shown; with `force`, also when it is shown already.
    void ApplyCursor(bool force);
    void ShowCursor(bool show);
    const STRING& GetDisplayedCursor() const { return m_displayed; }
    bool IsCurrentCursorDefault() const { return m_displayed.empty(); }

protected:
    void* GetNativeWindow() const { return m_window; }

    /// Whether the name has been loaded.
    virtual bool CheckCursor(const STRING& name) const = 0;
    virtual bool LoadCursor(const STRING& name) = 0;
    virtual bool ApplyCursorBody(const STRING& name) = 0;
    virtual void ShowCursorBody(bool show) = 0;

private:
    struct SCursorData {
        STRING name;
        CGeneralID<1000> owner;
    };

    struct SLevel {
        SCursorData current;
        std::vector<SCursorData> saved; ///< What the pushes have replaced, the newest last.
    };

    SLevel& LevelOf(CursorOrder order) { return m_levels[static_cast<size_t>(order)]; }

    void* m_window;
    std::array<SLevel, kCursorOrderCount> m_levels;
    STRING m_displayed;
};

} // namespace zarn
