/*
 * Gives a GUI object its own pointer cursor, chosen by a property section, a message or a direct
 * call. SetGUICursor passes a system name straight to UseCursor, while an image path goes through
 * RequestCursorImage and gets there once the file is downloaded. The choice waits in m_cursor
 * until the mouse-over message pushes it on the cursor manager of that window, and the mouse-leave
 * message withdraws it. A non-null m_cursor.window marks an accepted push, and PopCursor needs it
 * to find the manager again.
 */
#include "Main/GraphicFramework/GUI/Window/GUIObject.h"

#include "Base/BaseFramework/Messages/BaseFunctionHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/GUI/Window/CursorManager.h"
#include "Main/GraphicFramework/GUI/Window/Window.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

namespace {

constexpr const char* kSection = "CGUIObject";
// Cast to CursorOrder, -1 becomes 4294967295, which IsValid rejects, so loading a section with
// this value resets the cursor.
constexpr int32_t kNoCursorOrder = -1;

} // namespace

CGUIObject::CGUIObject(CGlobalData* context, int foid, CDataStorage* properties)
    : CGraphicObject(context, foid, properties)
{
    LoadSection(properties);
}

CGUIObject::~CGUIObject()
{
    // Without this the cursor manager could keep an entry for an owner that is gone, and a pending
    // download could still call its handlers on this object.
    ResetGUICursor();
}

CReferenceGuard<CFunctionObject> CGUIObject::CloneBody() const
{
    return MakeReference<CGUIObject>(this);
}

void CGUIObject::Initialize()
{
    CGraphicObject::Initialize();
    if (Verify(GetPositionObject()))
        GetPositionObject()->SetMatViewCoord(true);
    RegisterMessageProc(MSG_SET_CURSOR, this, &CGUIObject::SetCursorHandler);
}

void CGUIObject::LoadSection(CDataStorage* storage)
{
    CParamSet* section = storage ? storage->ReadSection(kSection) : nullptr;
    // A missing section leaves the present cursor alone, unlike a section with an invalid order,
    // which removes it.
    if (!section)
        return;
    const auto order = static_cast<CursorOrder>(section->Read(kNoCursorOrder));
    const STRING name = section->Read<STRING>();
    if (IsValid(order))
        SetGUICursor(order, name);
    else
        ResetGUICursor();
}

Result CGUIObject::LoadProperty(CDataStorage* storage)
{
    LoadSection(storage);
    return CGraphicObject::LoadProperty(storage);
}

Result CGUIObject::SaveProperty(CDataStorage* storage) const
{
    // The values go out in the order in which LoadSection reads them, first the order and then the
    // name.
    if (storage)
        storage->WriteSection(kSection, "1") << kNoCursorOrder << STRING();
    return CGraphicObject::SaveProperty(storage);
}

Result CGUIObject::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CDeletionPin pin;
    switch (message) {
    case MSG_REDRAW:
        if (CGraphicNodeObject* node = GetNodeObject())
            node->SetRedraw();
        CGraphicObject::MessageProc(sender, message, data);
        return RESULT_OK;
    case MSG_MOUSE_OVER:
        // The base class goes first, so a cursor chosen during its call is the one that gets
        // pushed. Data of another type pushes nothing.
        CGraphicObject::MessageProc(sender, message, data);
        if (const auto* input = dynamic_cast<CWindowMessageData*>(data))
            PushCursor(input->window);
        return RESULT_OK;
    case MSG_MOUSE_LEAVE:
        PopCursor();
        CGraphicObject::MessageProc(sender, message, data);
        return RESULT_OK;
    default:
        return CGraphicObject::MessageProc(sender, message, data);
    }
}

// Choosing the cursor

Result CGUIObject::SetCursorHandler(CMessageData* data)
{
    const auto* cursor = PayloadOf<CursorOrder, STRING>(data);
    if (!Verify(cursor))
        return RESULT_INVALID_CALL;
    SetGUICursor(cursor->first, cursor->second);
    return RESULT_OK;
}

void CGUIObject::SetGUICursor(CursorOrder order, const STRING& name)
{
    if (name.empty())
        return ResetGUICursor();
    // An invalid order keeps the earlier cursor and any pending image. An empty name has already
    // reset both, whatever the order.
    if (!Verify(IsValid(order)))
        return;

    // An image that is still on its way must not replace this later choice.
    ResetCursorResource();
    if (CCursorManager::IsSystemCursorName(name))
        UseCursor(order, name);
    else
        RequestCursorImage(order, name);
}

void CGUIObject::ResetGUICursor()
{
    PopCursor();
    m_cursor.name = STRING();
    ResetCursorResource();
}

void CGUIObject::RequestCursorImage(CursorOrder order, const STRING& path)
{
    CResourceManager* resources = FindResourceManager(GetGlobalData());
    CResourceObject* file = resources ? resources->GetAnyFile(path, REQUEST_DOWNLOAD_ONLY) : nullptr;
    if (!Verify(file))
        return;
    // The id must be stored before the branches below, since a finished or failed file leads at
    // once to ResetCursorResource, which closes the resource by this id.
    m_cursorResource = file->GetID();

    CTemplateMessageData2<CursorOrder, STRING> cursor(order, file->GetLocalPath());
    if (file->IsDownloaded()) {
        CursorDownloaded(&cursor);
    } else if (file->HasFlag(FLAG_DOWNLOAD_FAILED)) {
        CursorDownloadFailed();
    } else {
        // The payload carries the order and the local path to the handler, so m_cursor keeps the
        // earlier cursor until the file is there. Both handlers share one key, by which
        // ResetCursorResource unregisters them.
        file->RegisterNotifyHandler(NOTIFY_DOWNLOADED, GetHandlerKey(),
                                    WithPayload(MakeBaseHandler(this, &CGUIObject::CursorDownloaded), cursor));
        file->RegisterNotifyHandler(NOTIFY_DOWNLOAD_FAILED, GetHandlerKey(),
                                    MakeBaseHandler(this, &CGUIObject::CursorDownloadFailed));
    }
}

Result CGUIObject::CursorDownloaded(CMessageData* data)
{
    const auto* cursor = PayloadOf<CursorOrder, STRING>(data);
    if (!Verify(cursor))
        return RESULT_INVALID_CALL;
    // The payload may belong to a handler that ResetCursorResource unregisters, so it is used
    // first.
    UseCursor(cursor->first, cursor->second);
    ResetCursorResource();
    return RESULT_OK;
}

Result CGUIObject::CursorDownloadFailed()
{
    // The cursor from before the request stays in use.
    ResetCursorResource();
    return RESULT_OK;
}

void CGUIObject::ResetCursorResource()
{
    CResourceManager* resources = m_cursorResource.IsNull() ? nullptr : FindResourceManager(GetGlobalData());
    if (!resources)
        return;
    // The handlers are removed before the close, after which the file may no longer be found.
    if (CResourceObject* file = resources->FindInstance(m_cursorResource))
        file->UnregisterNotifyHandler(GetHandlerKey());
    resources->CloseResourceID(m_cursorResource);
}

// Showing it

void CGUIObject::UseCursor(CursorOrder order, const STRING& name)
{
    // PopCursor clears m_cursor.window, so the window is kept here for the push at the end.
    void* const window = m_cursor.window;
    // This must run before the new order is stored, because PopCursor withdraws from the level in
    // m_cursor.order. Going from Normal to High, it clears level 1, and the push below then enters
    // the cursor at level 2.
    if (order != m_cursor.order)
        PopCursor();
    m_cursor.order = order;
    m_cursor.name = name;

    CCursorManager* cursors = FindCursorManager(window);
    // While this object still owns the level, the cursor is replaced in place and the saved ones
    // stay as they are.
    if (cursors && cursors->CheckCurrentCursorOwner(order, GetID()))
        cursors->SetCursor(order, name, GetID());
    else if (!m_cursor.window)
        PushCursor(window);
}

void CGUIObject::PushCursor(void* window)
{
    CCursorManager* cursors = m_cursor.name.empty() ? nullptr : FindCursorManager(window);
    if (cursors && cursors->PushCursor(m_cursor.order, m_cursor.name, GetID()))
        m_cursor.window = window;
}

void CGUIObject::PopCursor()
{
    // The window is cleared even if no manager is found, so a second call does nothing.
    if (CCursorManager* cursors = FindCursorManager(std::exchange(m_cursor.window, nullptr)))
        cursors->WithdrawCursor(m_cursor.order, GetID());
}

CCursorManager* CGUIObject::FindCursorManager(void* window) const
{
    const CWindowManager* manager = window ? FindWindowManager(GetGlobalData()) : nullptr;
    // The native pointer serves only as a search key, so a window that the manager no longer knows
    // gives null.
    const CWindow* found = manager ? manager->FindWindow(window) : nullptr;
    return found ? found->GetCursorManager() : nullptr;
}

} // namespace zarn
