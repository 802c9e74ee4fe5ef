#pragma once

#include "Main/GraphicFramework/GUI/Window/CursorOrder.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"

namespace zarn {

class CCursorManager;

/// Base of every GUI element: a graphic object in window coordinates, which may have a pointer cursor of its own.
/// Each constructor of this family reads only the property section of its own class.
class CGUIObject : public CGraphicObject {
public:
    explicit CGUIObject(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CGUIObject(const CGUIObject* source) : CGraphicObject(source) {}
    ~CGUIObject() override;

    int GetFOID() const override { return FOID_GUI_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_GUI_OBJECT || CGraphicObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    /// The cursor is not saved.
    Result SaveProperty(CDataStorage* storage) const override;

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    /// `name` is a system cursor, or the path of an image, which takes effect once it is downloaded. Empty is none.
    void SetGUICursor(CursorOrder order, const STRING& name);
    void ResetGUICursor();
    const STRING& GetCursorName() const { return m_cursor.name; }
    CursorOrder GetCursorOrder() const { return m_cursor.order; }

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;

private:
    struct CCursorData {
        CursorOrder order = CursorOrder::Low;
        STRING name;
        void* window = nullptr; ///< The native window on whose cursor manager it is pushed.
    };

    void LoadSection(CDataStorage* storage);

    Result SetCursorHandler(CMessageData* data);
    void RequestCursorImage(CursorOrder order, const STRING& path);
    Result CursorDownloaded(CMessageData* data);
    Result CursorDownloadFailed();
    void ResetCursorResource();

    void UseCursor(CursorOrder order, const STRING& name);
    void PushCursor(void* window);
    void PopCursor();
    CCursorManager* FindCursorManager(void* window) const;

    CCursorData m_cursor;
    CGeneralID<2> m_cursorResource; ///< The image that is being fetched.
};

} // namespace zarn
