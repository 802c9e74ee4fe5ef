/*
 * Holds the text of an edit box and changes it by byte ranges, while the caret and the selection's
 * anchor are entry indices of the layout. Setters mark the layout stale; the editing methods
 * rebuild it first, because indices turn into bytes only through a current layout. Insertions,
 * deletions and provisional text pass through ReplaceBytes, which puts the caret back by its byte.
 * The caret and selection icons are separate objects held by ID, and the box deletes those it
 * owns.
 */
#include "Main/GraphicFramework/GUI/Widgets/EditBox.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CEditBox";
constexpr const char* kVersionWithIconColors = "CEditBox-2";
constexpr const char* kVersionWithMask = "CEditBox-3";

constexpr uint32_t kDefaultIconColor = 0xFFFFFFFF;
constexpr int32_t kCaretWidth = 2;
constexpr int32_t kCaretTop = 2;
constexpr unsigned kHiddenIconFlags = NODE_HIDDEN | NODE_IGNORE_INPUT | NODE_NO_COLLISION | NODE_NO_CULLING;

} // namespace

CEditBox::CEditBox(CGlobalData* context, int foid, CDataStorage* properties) : CFrameBase(context, foid, properties)
{
    LoadSection(properties);
}

CEditBox::~CEditBox()
{
    // The focus goes without a word when its holder is deleted, and the host would go on showing its keyboard.
    if (m_focused && GetMainManager())
        HideKeyboard();
    // Putting an empty part in the slot makes SetIcon delete an icon that was made here.
    SetIcon(EditBoxIcon::Caret, {}, false);
    SetIcon(EditBoxIcon::Selection, {}, false);
}

CReferenceGuard<CFunctionObject> CEditBox::CloneBody() const
{
    return MakeReference<CEditBox>(this);
}

void CEditBox::Initialize()
{
    CFrameBase::Initialize();
    RegisterInputHandlers();
    if (Verify(GetNodeObject()))
        GetNodeObject()->SetFlag(NODE_KEYS_NEED_FOCUS);
}

// Properties

Result CEditBox::LoadProperty(CDataStorage* storage)
{
    const CDeletionPin pin;
    LoadSection(storage);
    return CFrameBase::LoadProperty(storage);
}

void CEditBox::LoadSection(CDataStorage* storage)
{
    STRING version;
    CParamSet* section = storage ? storage->ReadSection(kSection, &version) : nullptr;
    if (!section)
        return;

    // Read into a copy that starts from the present font, so that SetFontData applies the result
    // and drops the cached character sizes too.
    SFont font = m_font;
    *section >> m_text >> AsULong(font.color) >> font.size >> font.name >> font.style >> m_layoutSettings.limitWidth >>
        m_limitBytes >> m_gap >> m_layoutSettings.lineGap >> m_layoutSettings.multiLine;
    SetFontData(font.color, font.size, font.name, font.style);

    // Older sections carry a counted list of stored icons. Later ones hold just a colour for the
    // caret and one for the selection, from which default icons are made.
    if (version < kVersionWithIconColors) {
        LoadIcons(*section);
    } else {
        for (const EditBoxIcon kind : {EditBoxIcon::Caret, EditBoxIcon::Selection}) {
            uint32_t color = kDefaultIconColor;
            *section >> AsULong(color);
            CreateDefaultIcon(kind, color);
        }
    }
    if (version >= kVersionWithMask)
        *section >> m_mask;

    // Composition, anchor and caret all refer to the replaced text. The layout has to be rebuilt
    // before its last index is asked for.
    m_composingLength = 0;
    EndSelection();
    RecalcTextPosition();
    SetCaretPos(m_layout.GetLastCharacterPosIndex());
    if (!m_focused)
        ShowIcon(EditBoxIcon::Caret, false);
}

void CEditBox::LoadIcons(CParamSet& section)
{
    // A section that turns out malformed ends the loop, however large the count. A negative count
    // skips it.
    for (auto remaining = section.Read<int32_t>(); remaining > 0 && !section.IsWrongFormat(); --remaining) {
        const auto kind = static_cast<uint32_t>(section.Read<int32_t>());
        const SStoredPart icon = ReadStoredPart(GetGlobalData(), section);
        if (icon.id.IsNull())
            continue;
        // The cast to unsigned makes a negative kind fail this test too. A part made for an
        // unknown kind has no slot to own it, so it is deleted at once.
        if (Verify(kind < kEditBoxIconCount))
            SetIcon(static_cast<EditBoxIcon>(kind), icon.id, icon.createdHere);
        else if (icon.createdHere)
            DeletePart(*this, icon.id);
    }
}

Result CEditBox::SaveProperty(CDataStorage* storage) const
{
    if (storage) {
        // An empty string fills the place where LoadSection reads the text, and the default colour
        // the places of the two icon colours. The fields must keep the reader's order.
        storage->WriteSection(kSection, kVersionWithMask)
            << STRING() << ULong(m_font.color) << m_font.size << m_font.name << m_font.style
            << m_layoutSettings.limitWidth << m_limitBytes << m_gap << m_layoutSettings.lineGap
            << m_layoutSettings.multiLine << ULong(kDefaultIconColor) << ULong(kDefaultIconColor) << m_mask;
    }
    return CFrameBase::SaveProperty(storage);
}

void CEditBox::SetFontData(uint32_t color, int size, const STRING& name, int style)
{
    m_font = {color, size, name, style};
    // The cached sizes were measured for the old font.
    m_characterSizes.clear();
    m_layout.Invalidate();
    UpdateTextPosition();
}

void CEditBox::SetLimitWidth(int width)
{
    m_layoutSettings.limitWidth = width;
    UpdateTextPosition();
}

void CEditBox::SetMultiLine(bool multiLine)
{
    m_layoutSettings.multiLine = multiLine;
    UpdateTextPosition();
}

void CEditBox::SetGaps(int horizontal, int vertical, int line)
{
    m_gap = {horizontal, vertical};
    m_layoutSettings.lineGap = line;
    UpdateTextPosition();
}

// Icons

void CEditBox::CreateDefaultIcon(EditBoxIcon kind, uint32_t color)
{
    CDataStorage properties(GetGlobalData());
    properties.WriteSection("CGraphicObject", "1") << int32_t{FOID_BOUNDING_INTERFACE} << int32_t{FOID_RENDER_2D};
    // With the default font size of 10 this is (0, 2, 2, 12): two wide and as high as the font.
    // LoadSection therefore sets the font before it makes the icons.
    properties.WriteSection("CBoundingInterface", "1")
        << CRect4(0, kCaretTop, kCaretWidth, WrappingAdd(m_font.size, kCaretTop));
    // Filled, without a text or an image.
    properties.WriteSection("CRender2D", "1") << ULong(color) << true << false << false;
    properties.WriteSection("CPositionObject", "1") << kZeroVector << kZeroVector << kOneVector << false << false;
    SetIcon(kind, CreatePart(GetGlobalData(), FOID_GUI_OBJECT, &properties), true);
}

void CEditBox::SetIcon(EditBoxIcon kind, const CGeneralID<1000>& id, bool createdHere)
{
    // The slot takes the new part before the old one is deleted. An old part that was not made
    // here is left alone, and setting the same ID again changes only the ownership.
    const SStoredPart old = std::exchange(m_icons[static_cast<size_t>(kind)], {id, createdHere});
    if (old.createdHere && old.id != id && GetMainManager())
        GetMainManager()->DeleteThisLater(old.id);

    // The selection takes a new size for every segment that it is drawn over.
    if (CBoundingInterface* bounding = kind == EditBoxIcon::Selection ? BoundingOf(GetIcon(kind)) : nullptr)
        bounding->SetFlag(BOUNDING_NO_PROPAGATION);
}

CGraphicObject* CEditBox::GetIcon(EditBoxIcon kind) const
{
    return FindPart(GetGlobalData(), m_icons[static_cast<size_t>(kind)].id);
}

void CEditBox::ShowIcon(EditBoxIcon kind, bool show)
{
    CGraphicNodeObject* node = NodeOf(GetIcon(kind));
    if (node && show)
        node->ResetFlag(kHiddenIconFlags, true);
    else if (node)
        node->SetFlag(kHiddenIconFlags);
}

// The caret and the selection

void CEditBox::SetCaretPos(int index)
{
    const int caret = m_layout.Clamp(index);
    // Only a real change marks the caret stale, and an earlier mark stays even if the caret then
    // returns to its old place.
    m_caretStale |= std::exchange(m_caret, caret) != caret;
}

void CEditBox::StartSelection(int index)
{
    // The anchor is the fixed end of the selection, so a repeated call while it lasts must not
    // move it. A clamped index below 0 is raised to 0.
    if (!m_anchor)
        m_anchor = std::max(m_layout.Clamp(index), 0);
}

SEntryRange CEditBox::GetSelectionRange() const
{
    if (!m_anchor || m_caret < 0)
        return {};
    // Both ends are inclusive, and the caret stands before its entry: anchor 2 with caret 5, or
    // the reverse, gives 2 to 4. With both at 3 the result is 3 to 2, which is empty.
    return {std::min(m_caret, *m_anchor), std::max(m_caret, *m_anchor) - 1};
}

// Editing

bool CEditBox::CheckTextLength(const STRING& text) const
{
    return m_limitBytes <= 0 || text.size() <= static_cast<size_t>(m_limitBytes);
}

bool CEditBox::SetText(const STRING& text, std::optional<uint32_t> color)
{
    if (!CheckTextLength(text))
        return false;
    // A different text ends the composition. Callers that keep one going put its length back
    // afterwards.
    if (text != m_text) {
        m_composingLength = 0;
        UpdateTextPosition();
    }
    m_text = text;
    m_font.color = color.value_or(m_font.color);
    return true;
}

/// The caret goes by its byte, because wraps come and go and so shift the entries.
bool CEditBox::ReplaceBytes(SByteSpan bytes, const STRING& with, unsigned caretByte)
{
    if (!SetText(m_text.SubStr(0, bytes.begin) + with + m_text.SubStr(bytes.end)))
        return false;
    // SetText has only marked the layout stale, and the caret's byte can be looked up only in the
    // rebuilt one.
    RecalcTextPosition();
    // A caret already at that byte keeps its entry, even if the search would pick another one
    // there.
    if (GetCaretByte() != caretByte)
        SetCaretPos(m_layout.FindCharacterPosIndex(caretByte));
    return true;
}

void CEditBox::InsertCharacter(const STRING& text)
{
    if (IsSelectionMode())
        DeleteCharacter(false);
    RecalcTextPosition();
    const unsigned byte = GetCaretByte();
    const unsigned composingLength = m_composingLength;
    // The text goes in before the provisional one: two bytes typed at byte 3 move the caret to
    // byte 5, where the composition now begins.
    ReplaceBytes({byte, byte}, text, byte + text.GetLength());
    m_composingLength = composingLength; // It still follows the caret.
}

void CEditBox::DeleteCharacter(bool backward)
{
    RecalcTextPosition();
    SEntryRange range = GetSelectionRange();
    if (!IsSelectionMode()) {
        // Of a wrap and the character after it, the second is meant.
        const int index = backward ? m_layout.GetPrevStringCharacterPosIndex(m_caret)
                                   : m_layout.GetNextStringCharacterPosIndex(m_caret) - 1;
        range = {index, index};
    }
    if (range.IsEmpty() || !m_layout.Contains(range.first))
        return;

    SByteSpan bytes = m_layout.GetStringIndicesFromCharacterPosIndices(range);
    // A carriage return has no entry but the wrap that it may cause.
    if (!IsSelectionMode() && bytes.begin == bytes.end && m_text.SubStr(bytes.end, 1) == "\r")
        bytes.end += m_text.SubStr(bytes.end, 2) == "\r\n" ? 2 : 1;
    // What is being composed goes on after the caret, unless some of it has gone.
    const unsigned composingLength = bytes.end == GetCaretByte() ? m_composingLength : 0;
    // Deleting backward from byte 3 to a caret at 5 keeps the composition, which then follows byte
    // 3. Deleting forward from 5 ends beyond the caret, so the kept length is 0.
    if (ReplaceBytes(bytes, {}, bytes.begin)) {
        EndSelection();
        m_composingLength = composingLength;
    }
}

void CEditBox::SetCurInsertingString(const STRING& text)
{
    RecalcTextPosition();
    const unsigned byte = GetCaretByte();
    // The caret stays in front of the provisional text, so the next call finds the old one right
    // after it. With the caret at byte 4 and a length of 3, bytes 4 up to 7 are replaced. An empty
    // text ends the composition.
    if (ReplaceBytes({byte, byte + m_composingLength}, text, byte))
        m_composingLength = text.GetLength();
}

} // namespace zarn
