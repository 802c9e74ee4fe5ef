/*
 * Keeps one render object for each look of a button and installs the fitting one as its render
 * component. Messages set flags for disabled, pressed, pointer over and selected; after a change,
 * the first flag in order of priority whose look exists decides the image. Presses and clicks go
 * to the base class for an answer, which can make the button toggle its selection by a message to
 * itself. The tooltip is a separate object held by its ID, run and drawn after the button's own
 * content while it is shown.
 */
#include "Main/GraphicFramework/GUI/Widgets/Button.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/GUI/Input/InputMessage.h"
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CButton";
constexpr const char* kVersionWithToolTip = "CButton-3";
constexpr const char* kVersionWithDisabledImage = "CButton-4";
// The version tests in LoadSection rely on text order: 'v' sorts after the digits, so this one
// counts as later than "CButton-3" and "CButton-4".
constexpr const char* kVersion = "CButton-v001";

constexpr CVector3 kPressOffset{1.0f, 1.0f, 0.0f};
constexpr CVector3 kToolTipOffset{10.0f, -5.0f, 1.0f};

} // namespace

CButton::CButton(CGlobalData* context, int foid, CDataStorage* properties) : CGUIObject(context, foid, properties)
{
    // The base constructor has been given the same properties, so only this class's own section is
    // left to read.
    LoadSection(properties);
}

// Nothing of this class is copied here: the new button starts with default members.
CButton::CButton(const CButton* source) : CGUIObject(source) {}

CButton::~CButton()
{
    // The button holds its tooltip by ID alone, so it has to delete it itself.
    ResetToolTip();
}

CReferenceGuard<CFunctionObject> CButton::CloneBody() const
{
    return MakeReference<CButton>(this);
}

void CButton::Initialize()
{
    CGUIObject::Initialize();
    // The render object present after the base's setup doubles as the normal look. The slot's
    // share keeps it alive while another look is installed.
    if (!ImageOf(ButtonState::Normal) && Verify(GetRenderObject()))
        ImageOf(ButtonState::Normal) = ShareReference(GetRenderObject());
}

// Properties

Result CButton::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;

    // The base loads the normal look into whichever image is installed.
    if (std::exchange(m_state, ButtonState::Normal) != ButtonState::Normal)
        InstallImage(ImageOf(ButtonState::Normal).Get());
    // This empties the slot of the normal look too, but the installed image is still held by the
    // object. The slot is filled again once the base has loaded.
    LoadSection(storage);
    const Result result = CGUIObject::LoadProperty(storage);
    ImageOf(ButtonState::Normal) = ShareReference(GetRenderObject());
    // The flags have outlived the load, so the look is chosen anew: a button still marked as
    // pressed goes back to its pressed look if it has one.
    DetermineButtonState();
    return result;
}

void CButton::LoadSection(CDataStorage* storage)
{
    STRING version;
    CParamSet* section = storage ? storage->ReadSection(kSection, &version) : nullptr;
    if (!section)
        return;

    // The slots are emptied first, so that a state without an image in this section does not keep
    // an old one, and LoadImage makes new objects instead of loading into the present ones.
    m_images = {};
    const auto type = static_cast<Type>(section->Read(static_cast<int32_t>(m_type)));
    // An unknown number falls back to Plain. The enum is unsigned, so a stored -1 becomes
    // 4294967295 and fails the test as well.
    m_type = type <= Type::ToggleOnPress ? type : Type::Plain;
    LoadImage(*section, ButtonState::MouseOver);
    LoadImage(*section, ButtonState::Pressed);

    if (version >= kVersionWithToolTip && section->Read(false)) {
        CDataStorage toolTip(GetGlobalData());
        Verify(toolTip.LoadFromParam(section));
        SetToolTip(&toolTip);
    } else {
        ResetToolTip();
    }
    if (version >= kVersionWithToolTip)
        *section >> m_pressOffset;
    if (version >= kVersionWithDisabledImage)
        LoadImage(*section, ButtonState::Disabled);
}

void CButton::LoadImage(CParamSet& section, ButtonState state)
{
    // Reading the flag consumes it, so the section then stands either at the nested properties or
    // at the next field.
    if (!section.Read(false))
        return;
    CDataStorage properties(GetGlobalData());
    Verify(properties.LoadFromParam(&section));
    SetButtonStateProperty(state, &properties);
}

Result CButton::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;

    CParamSet& section = storage->WriteSection(kSection, kVersion);
    const auto writeOptional = [&](const CFunctionObject* component) {
        section << (component != nullptr);
        if (component)
            WriteNestedProperties(GetGlobalData(), section, *component);
    };
    // The order must match LoadSection: type, pointer-over look, pressed look, tooltip, press
    // offset, disabled look. Each optional part is led by a flag, so an absent one leaves just the
    // flag.
    section << static_cast<int32_t>(m_type);
    writeOptional(ImageOf(ButtonState::MouseOver).Get());
    writeOptional(ImageOf(ButtonState::Pressed).Get());
    writeOptional(FindPart(GetGlobalData(), m_toolTip));
    section << m_pressOffset;
    writeOptional(ImageOf(ButtonState::Disabled).Get());

    const Result result = CGUIObject::SaveProperty(storage);
    // The base has saved the installed image as the button's own look.
    if (m_state != ButtonState::Normal && ImageOf(ButtonState::Normal))
        ImageOf(ButtonState::Normal)->SaveProperty(storage);
    return result;
}

Result CButton::SetButtonStateProperty(ButtonState state, CDataStorage* properties)
{
    if (!Verify(static_cast<uint32_t>(state) < kButtonStateCount))
        return RESULT_FAIL;
    Image& image = ImageOf(state);
    // An image already in the slot is loaded in place, so a change to the installed one needs no
    // new installation.
    if (image)
        return image->LoadProperty(properties);

    CFunctionObjectFactory* factory = GetGlobalData() ? GetGlobalData()->GetFactory() : nullptr;
    const auto created = Verify(factory) ? factory->Create(FOID_RENDER_OBJECT, FOID_RENDER_2D, properties) : nullptr;
    image = ShareReference(dynamic_cast<CRenderObject*>(created.Get()));
    // A newly made look is only stored here. It can be installed the next time the state is
    // determined.
    return RESULT_OK;
}

// The state

void CButton::Enable(bool enable)
{
    m_disabled = !enable;
    // Besides ending a press and undoing its offset, this redetermines the look, which is how the
    // new disabled flag takes effect.
    SetPressed(false);
}

void CButton::SetMouseOver(bool over)
{
    m_mouseOver = over;
    DetermineButtonState();
}

void CButton::SetSelected(bool selected)
{
    m_selected = selected;
    DetermineButtonState();
}

void CButton::SetPressed(bool pressed)
{
    const CDeletionPin pin;
    // Only a real change may move the button. A release followed by the pointer leaving calls this
    // twice with false, and the second call must not shift it again.
    const bool changed = std::exchange(m_pressed, pressed) != pressed;
    DetermineButtonState();

    CPositionObject* position = GetPositionObject();
    if (!changed || !m_pressOffset || !position)
        return;
    const CVector3 place = position->GetMotionData(MotionType::Position);
    const CIgnoreRecalcWholeBoundingAreaGuardClass keepParentBounds(position);
    // The move is relative, so a move made during the press is kept. A button at (10, 20, 0) goes
    // to (11, 21, 0) and back.
    position->SetMotionData(MotionType::Position, pressed ? place + kPressOffset : place - kPressOffset);
}

void CButton::DetermineButtonState()
{
    // In order of priority. A flag whose look is missing is passed over: a disabled button without
    // a disabled image can still show the pressed or pointer-over look. Selection comes after the
    // pointer, so a selected button shows its pointer-over look, if it has one, until the pointer
    // leaves.
    const std::pair<bool, ButtonState> candidates[] = {
        {m_disabled, ButtonState::Disabled}, {m_pressed, ButtonState::Pressed}, {m_mouseOver, ButtonState::MouseOver},
        {m_selected, ButtonState::Pressed},  {true, ButtonState::Normal},
    };
    for (const auto& [holds, state] : candidates) {
        if (holds && ChangeButtonState(state))
            return;
    }
}

bool CButton::ChangeButtonState(ButtonState state)
{
    // Tested before the slot, so the present state is accepted even when its slot is empty.
    if (state == m_state)
        return true;
    if (!ImageOf(state))
        return false;
    m_state = state;
    InstallImage(ImageOf(state).Get());
    return true;
}

void CButton::InstallImage(CRenderObject* image)
{
    if (image == GetRenderObject())
        return;
    // Each look is also held by its slot, so that taking it off the object does not delete it.
    if (GetRenderObject()) {
        Verify(GetRenderObject()->GetReferenceCount() != 1);
        UnregisterFunctionObject(FOID_RENDER_OBJECT);
    }
    if (image) {
        RegisterFunctionObject(FOID_RENDER_OBJECT, image);
        Verify(image->GetReferenceCount() != 1);
    }
}

// Input

Result CButton::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CDeletionPin pin;
    if (m_disabled && IsInputMessage(message)) {
        // Nobody hears of it, but the look and the tooltip must not stay as if the pointer were still there.
        if (message == MSG_MOUSE_LEAVE) {
            SetMouseOver(false);
            m_toolTipShown = false;
        }
        return RESULT_OK;
    }

    // The cases that break out update the button before the base gets the message, so handlers
    // meet the new state. Press and Click call the base themselves, because toggling depends on
    // its answer.
    switch (message) {
    case MSG_LBUTTON_DOWN:
        return Press(sender, data);
    case MSG_LBUTTON_CLICK:
        return Click(sender, data);
    case MSG_MOUSE_MOVE:
        MoveToolTip(data);
        [[fallthrough]];
    default:
        return CGUIObject::MessageProc(sender, message, data);

    // These count as handled, whatever the handlers say.
    case MSG_LBUTTON_UP:
        SetPressed(false);
        break;
    case MSG_MOUSE_OVER:
        SetMouseOver(true);
        m_toolTipShown = !m_toolTip.IsNull();
        break;
    case MSG_MOUSE_LEAVE:
        SetMouseOver(false);
        // A press does not outlast the pointer's stay: leaving ends it without waiting for a
        // release.
        SetPressed(false);
        m_toolTipShown = false;
        break;
    case MSG_SELECT:
    case MSG_DESELECT:
        SetSelected(message == MSG_SELECT);
        break;
    }
    CGUIObject::MessageProc(sender, message, data);
    return RESULT_OK;
}

Result CButton::Press(const CGeneralID<1000>& sender, CMessageData* data)
{
    SetPressed(true);
    // The answer is kept for Click, which arrives later as a message of its own.
    m_lastPressResult = CGUIObject::MessageProc(sender, MSG_LBUTTON_DOWN, data);
    if (m_type == Type::ToggleOnPress && IsPermitted(m_lastPressResult))
        Toggle();
    return RESULT_OK;
}

Result CButton::Click(const CGeneralID<1000>& sender, CMessageData* data)
{
    const Result result = CGUIObject::MessageProc(sender, MSG_LBUTTON_CLICK, data);
    if (m_type == Type::ToggleOnClick && IsPermitted(result))
        Toggle();
    // Whoever took the press has also taken its click from what lies below.
    return result == RESULT_NOT_HANDLED && IsSucceeded(m_lastPressResult) ? RESULT_OK : result;
}

// The selection flag is not touched here. It changes when MSG_SELECT or MSG_DESELECT arrives in
// MessageProc.
void CButton::Toggle()
{
    // The handler that has just run may have deleted the button.
    if (FindObject(GetGlobalData(), GetID()))
        SendToSelf(m_selected ? MSG_DESELECT : MSG_SELECT);
}

// The tooltip

Result CButton::SetToolTip(CDataStorage* properties)
{
    const CDeletionPin pin;
    // The place must be read before ResetToolTip deletes the old part. If none is showing, the new
    // tooltip is put at zero, whatever position its properties give, until the pointer moves.
    CPositionObject* shown = PositionOf(GetToolTipForRender());
    const CVector3 place = shown ? shown->GetMotionData(MotionType::Position) : kZeroVector;
    ResetToolTip();
    m_toolTip = CreatePart(GetGlobalData(), FOID_GUI_OBJECT, properties);
    if (CPositionObject* position = PositionOf(FindPart(GetGlobalData(), m_toolTip)))
        position->SetMotionData(MotionType::Position, place);
    return RESULT_OK;
}

Result CButton::ResetToolTip()
{
    // The ID is cleared before the deletion starts, so a lookup meanwhile finds no tooltip. The
    // shown flag stays, so a replacement set while the old one is showing appears without another
    // MSG_MOUSE_OVER.
    DeletePart(*this, std::exchange(m_toolTip, {}));
    return RESULT_OK;
}

CGraphicObject* CButton::GetToolTipForRender() const
{
    return m_toolTipShown ? FindPart(GetGlobalData(), m_toolTip) : nullptr;
}

void CButton::MoveToolTip(const CMessageData* data)
{
    const auto* input = dynamic_cast<const CWindowMessageData*>(data);
    // Data of another type leaves the tooltip where it is. With the pointer at (100, 50), the
    // tooltip goes to (110, 45).
    if (CPositionObject* position = input ? PositionOf(GetToolTipForRender()) : nullptr)
        position->SetMotionData(MotionType::Position, CVector3(input->GetMousePoint()) + kToolTipOffset);
}

Result CButton::InnerRun(const SRunTimeData& time)
{
    const Result result = CGUIObject::InnerRun(time);
    RunPart(GetToolTipForRender(), time);
    return result;
}

Result CButton::InnerRender(CWindowManagerBase* manager)
{
    if (const Result result = CGUIObject::InnerRender(manager); IsFailed(result))
        return result;
    if (CGraphicObject* toolTip = GetToolTipForRender())
        toolTip->Render(manager, false, true);
    return RESULT_OK;
}

} // namespace zarn
