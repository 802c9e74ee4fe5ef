#pragma once

#include "Main/GraphicFramework/GUI/Window/CursorManager.h"

namespace zarn {

/// Cursors that are images for the host to show. No host can, so it accepts every name and shows none.
class CResourceCursorManager final : public CCursorManager {
public:
    using CCursorManager::CCursorManager;

private:
    bool CheckCursor(const STRING& /*name*/) const override { return false; }
    bool LoadCursor(const STRING& /*name*/) override { return true; }
    bool ApplyCursorBody(const STRING& name) override { return CheckCursor(name); }
    void ShowCursorBody(bool /*show*/) override {}
};

} // namespace zarn
