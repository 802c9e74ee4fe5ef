#pragma once

#include "Main/GraphicFramework/GUI/Window/GUIObject.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CRect4;

/// The root of all that is drawn into one native window. The window manager makes it, and lists it while it lives.
class CWindow : public CGUIObject {
public:
    CWindow(CGlobalData* context, void* window);
    /// These two make one without a native window.
    CWindow(CGlobalData* context, int foid, CDataStorage* properties);
    explicit CWindow(const CWindow* source);
    ~CWindow() override;

    /// Reads the section "CWindow", which describes a native window to be opened.
    static Result LoadWindowData(CDataStorage* storage, STRING& name, CRect4& rect, unsigned& style);

    int GetFOID() const override { return FOID_WINDOW; }
    bool IsFOMember(int kind) const override { return kind == FOID_WINDOW || CGUIObject::IsFOMember(kind); }

    void* GetNativeWindow() const { return m_nativeWindow; }

    /// A width or height of 0 minimises the window and answers RESULT_FAIL.
    virtual Result OnSize(CWindowManagerBase* manager, unsigned width, unsigned height);
    /// Nothing: the host places its windows.
    void SetWindowPos(const CRect4& /*rect*/) {}
    Result RedrawWindow();

    /// Null until the window is initialised.
    CCursorManager* GetCursorManager() const { return m_cursorManager.get(); }
    void SetCursorManager(std::unique_ptr<CCursorManager> manager);
    /// The object that is drawn at the pointer, above all else.
    void SetCursorObject(const CGeneralID<1000>& object) { m_cursorObject = object; }

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    Result CanRender(CWindowManagerBase* /*manager*/) override { return m_minimized ? RESULT_FAIL : RESULT_OK; }
    Result BeforeRender(CWindowManagerBase* manager) override;
    Result AfterRender(CWindowManagerBase* manager) override;
    Result FlagChangedHandler(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    void CheckForDeviceLost() const;
    void RenderCursor(CWindowManagerBase* manager);

    void* m_nativeWindow = nullptr;
    std::unique_ptr<CCursorManager> m_cursorManager;
    CGeneralID<1000> m_cursorObject;
    bool m_minimized = false;
    bool m_drawingCursor = false; ///< A page can name the window itself as a cursor.
};

} // namespace zarn
