#pragma once

#include "Main/GraphicFramework/GUI/Window/CursorManager.h"

namespace zarn {

class CBase;

/// Cursors that are engine objects, found by their instance name, which the window draws at the pointer.
/// A name is looked up whenever it is used, since each page brings its own objects.
class CGraphicObjectCursorManager final : public CCursorManager {
public:
    using CCursorManager::CCursorManager;

private:
    bool CheckCursor(const STRING& name) const override { return FindCursorObject(name) != nullptr; }
    /// A name without an object is accepted, and cannot be shown.
    bool LoadCursor(const STRING& /*name*/) override { return true; }
    bool ApplyCursorBody(const STRING& name) override;
    void ShowCursorBody(bool show) override;

    CBase* FindCursorObject(const STRING& name) const;
};

} // namespace zarn
