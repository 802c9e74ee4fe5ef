#pragma once

#include "Main/GraphicFramework/GUI/Frame/FrameBase.h"
#include "Main/GraphicFramework/GUI/Widgets/EditLayout.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace zarn {

class CGraphicAPI;
class CTextManager;

/// Saved properties use these numbers.
enum class EditBoxIcon : uint32_t { Caret = 0, Selection = 1 };
constexpr uint32_t kEditBoxIconCount = 2;

/// The text-entry widget. Its text scrolls inside its rectangle, on one line or several, and follows the caret.
/// A change only marks things stale: they are brought up to date before the box is run, is drawn or takes input.
/// The caret and the anchor of the selection are indices of the layout's entries.
class CEditBox : public CFrameBase {
public:
    explicit CEditBox(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CEditBox(const CEditBox* source) : CFrameBase(source) {}
    ~CEditBox() override;

    int GetFOID() const override { return FOID_EDIT_BOX; }
    bool IsFOMember(int kind) const override { return kind == FOID_EDIT_BOX || CFrameBase::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    /// Neither the text nor the icons are saved.
    Result SaveProperty(CDataStorage* storage) const override;

    // The text and its looks

    const STRING& GetText() const { return m_text; }
    /// False, and nothing changes, when the text is over the limit.
    bool SetText(const STRING& text, std::optional<uint32_t> color = {});
    bool CheckTextLength(const STRING& text) const;
    /// 0 or less is no limit.
    void SetLimitTextInByte(int32_t limit) { m_limitBytes = limit; }

    uint32_t GetFontColor() const { return m_font.color; }
    void SetFontData(uint32_t color, int size, const STRING& name, int style);
    void SetLimitWidth(int width);
    void SetMultiLine(bool multiLine);
    void SetGaps(int horizontal, int vertical, int line);
    /// An icon that is `createdHere` is deleted with the box, or when another takes its place.
    void SetIcon(EditBoxIcon kind, const CGeneralID<1000>& id, bool createdHere);

    // Geometry

    void RecalcEditBox();
    /// What is added to the edges of the view rectangle to give the text area.
    CRect4 GetOffsetRect() const;
    /// The text area; when `local`, moved to (0, 0).
    CRect4 GetEditBoxRect(bool local) const;
    CRect4 GetCurrentViewport() const { return GetEditBoxRect(true).MoveRect(m_origin.x, m_origin.y); }
    /// Keeps the text area within the text. Answers whether it moved.
    bool SetViewportOrigin(CPoint2 origin);

    // The caret and the selection

    /// -1 in an empty text.
    int GetCaretPos() const { return m_caret; }
    void SetCaretPos(int index);
    /// Does nothing while there is a selection.
    void StartSelection(int index);
    void EndSelection() { m_anchor.reset(); }
    bool IsSelectionMode() const { return m_anchor.has_value(); }
    SEntryRange GetSelectionRange() const;

    // Editing, which changes nothing when the result is over the limit

    void InsertCharacter(const STRING& text);
    /// Deletes the selection, or else the character before or after the caret.
    void DeleteCharacter(bool backward);
    /// Replaces the provisional text that follows the caret while an input method composes it.
    void SetCurInsertingString(const STRING& text);
    bool IsInsertingCharacters() const { return m_composingLength > 0; }

    /// These fail a check: the host has no clipboard.
    bool CopyStringToClipboard(bool /*cut*/) { return Verify(false); }
    bool PasteStringFromClipboard() { return Verify(false); }

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    bool IsFixedWholeBounding() const override { return false; }

    /// Only the text is clipped, and not the subtree as by other frames.
    Result BeforeRender(CWindowManagerBase* manager) override { return CGUIObject::BeforeRender(manager); }
    Result AfterRender(CWindowManagerBase* manager) override { return CGUIObject::AfterRender(manager); }
    Result InnerRender(CWindowManagerBase* manager) override;
    Result InnerRun(const SRunTimeData& time) override;
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    struct SFont {
        uint32_t color = 0xFF000000;
        int32_t size = 10;
        STRING name = "sans";
        int32_t style = 0;
    };

    // EditBox.cpp
    void LoadSection(CDataStorage* storage);
    void LoadIcons(CParamSet& section);
    void CreateDefaultIcon(EditBoxIcon kind, uint32_t color);
    CGraphicObject* GetIcon(EditBoxIcon kind) const;
    void ShowIcon(EditBoxIcon kind, bool show);
    bool ReplaceBytes(SByteSpan bytes, const STRING& with, unsigned caretByte);
    unsigned GetCaretByte() const { return static_cast<unsigned>(m_layout.GetCharacterPos(m_caret).byte); }

    // EditBoxDrawing.cpp
    void UpdateTextPosition() { m_layoutStale = true; }
    void RecalcTextPosition();
    void RecalcCaretPosition();
    void RecalcCulledText();
    tagSIZE GetCharSize(const CTextManager& texts, const STRING& character);
    /// From the layout's coordinates to the box's own.
    CRect4 ToLocal(const CRect4& rect) const;
    CRect4 GetCaretRect() const;
    CGraphicObject* GetCaretForRender() const;
    CGraphicObject* GetSelectionForRender() const;
    void RenderSegment(CGraphicAPI& device, SEntryRange segment) const;
    void RenderSelection(CWindowManagerBase& manager, SEntryRange segment);
    void RenderCaret(CWindowManagerBase& manager);

    // EditBoxInput.cpp. Points count from the top left of the text area.
    void RegisterInputHandlers();
    int PickUp(const CPoint2& point) const { return m_layout.PickUp(point + m_origin); }
    Result ButtonDown(const CPoint2& point);
    /// A drag selects as it goes, so the release has nothing left to do but to be taken when it is on the box.
    Result ButtonUp(const CPoint2& point) const { return TakesPointerAt(point); }
    Result TakesPointerAt(const CPoint2& point) const;
    Result DBClick(const CPoint2& point);
    Result MouseMove(const CPoint2& point, uintptr_t buttons);
    Result KeyDownHandler(CMessageData* data);
    Result KeyIgnoreHandler() { return RESULT_OK; }
    /// False for a key that the box has no use for.
    bool ApplyKey(uintptr_t key);
    int FindCaretTarget(uintptr_t key) const;
    void CancelComposition();
    Result InsertCharacterHandler(CMessageData* data);
    void InsertTypedBytes(const STRING& bytes);
    Result SetFocusedHandler();
    Result ResetFocusedHandler();
    void HideKeyboard() const;
    Result ParentThisFlagChangedHandler(CMessageData* data);
    void GiveUpFocus();

    STRING m_text;
    STRING m_mask; ///< Unless empty, it is drawn in the place of the text.
    int32_t m_limitBytes = -1;
    SFont m_font;
    CPoint2 m_gap{2, 2};
    CEditLayout::SSettings m_layoutSettings;
    std::array<SStoredPart, kEditBoxIconCount> m_icons;

    CEditLayout m_layout;
    std::unordered_map<STRING, tagSIZE> m_characterSizes;
    int m_maskByteWidth = 0;
    CPoint2 m_origin;
    std::optional<CRect4> m_culledViewport; ///< The one that the layout's segments are for.
    bool m_layoutStale = true;
    bool m_caretStale = true;

    int m_caret = -1;
    std::optional<int> m_anchor;
    unsigned m_composingLength = 0; ///< In bytes.
    STRING m_unfinishedCharacter;   ///< The host types one byte at a time.
    std::optional<uint32_t> m_wordSelectionTime;
    bool m_focused = false;

    // An icon that is given by name can be the box itself, or hold it.
    bool m_running = false;
    bool m_drawing = false;
};

} // namespace zarn
