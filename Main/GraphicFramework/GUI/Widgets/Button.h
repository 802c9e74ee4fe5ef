#pragma once

#include "Main/GraphicFramework/GUI/Window/GUIObject.h"

#include <array>
#include <cstdint>

namespace zarn {

class CParamSet;

/// Scripts use these numbers. A selected button looks pressed.
enum class ButtonState : uint32_t { Normal = 0, MouseOver = 1, Pressed = 2, Disabled = 3 };
constexpr uint32_t kButtonStateCount = 4;

/// A button: it has an image for each state, of which the present one is its render component, can toggle its own
/// selection, and can show a tooltip at the pointer. Its own handling of input runs whatever scripts have registered.
class CButton : public CGUIObject {
public:
    explicit CButton(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CButton(const CButton* source);
    ~CButton() override;

    int GetFOID() const override { return FOID_BUTTON; }
    bool IsFOMember(int kind) const override { return kind == FOID_BUTTON || CGUIObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    /// A disabled button swallows all input.
    void Enable(bool enable);
    void SetMouseOver(bool over);
    void SetSelected(bool selected);
    void SetPressed(bool pressed);

    /// Loads the properties into the image of that state, which is made if there is none.
    Result SetButtonStateProperty(ButtonState state, CDataStorage* properties);

    /// The tooltip is a GUI object made from the properties. One that is showing hands its place on.
    Result SetToolTip(CDataStorage* properties);
    Result ResetToolTip();

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result InnerRender(CWindowManagerBase* manager) override;
    Result InnerRun(const SRunTimeData& time) override;

private:
    enum class Type : uint32_t { Plain = 0, ToggleOnClick = 1, ToggleOnPress = 2 };

    using Image = CReferenceGuard<CRenderObject>;

    Image& ImageOf(ButtonState state) { return m_images[static_cast<size_t>(state)]; }
    const Image& ImageOf(ButtonState state) const { return m_images[static_cast<size_t>(state)]; }

    void LoadSection(CDataStorage* storage);
    void LoadImage(CParamSet& section, ButtonState state);

    void DetermineButtonState();
    /// False when the state has no image.
    bool ChangeButtonState(ButtonState state);
    void InstallImage(CRenderObject* image);

    Result Press(const CGeneralID<1000>& sender, CMessageData* data);
    Result Click(const CGeneralID<1000>& sender, CMessageData* data);
    void Toggle();

    CGraphicObject* GetToolTipForRender() const;
    void MoveToolTip(const CMessageData* data);

    Type m_type = Type::Plain;
    std::array<Image, kButtonStateCount> m_images;
    ButtonState m_state = ButtonState::Normal;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_mouseOver = false;
    bool m_disabled = false;
    bool m_pressOffset = true; ///< It moves by a pixel while it is pressed.
    bool m_toolTipShown = false;
    CGeneralID<1000> m_toolTip;
    Result m_lastPressResult = RESULT_NOT_HANDLED;
};

} // namespace zarn
