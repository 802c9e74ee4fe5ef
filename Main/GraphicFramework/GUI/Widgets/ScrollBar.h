#pragma once

#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicFramework/GUI/Window/GUIObject.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zarn {

/// The parts of a scroll bar. Scripts use these numbers.
enum class ScrollbarButton : uint32_t { Increase = 0, Decrease = 1, Thumb = 2 };
constexpr uint32_t kScrollbarButtonCount = 3;

/// A scroll bar that follows and scrolls a target, or in free mode a slider that reports a ratio to itself.
/// Its parts are its children, and lie along its own y axis: a horizontal bar is one that has been turned.
/// Positions and lengths are in the bar's own coordinates, and sizes and steps in those of the target's document.
class CScrollBar : public CGUIObject {
public:
    explicit CScrollBar(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit CScrollBar(const CScrollBar* source) : CGUIObject(source) {}
    ~CScrollBar() override;

    int GetFOID() const override { return FOID_SCROLL_BAR; }
    bool IsFOMember(int kind) const override { return kind == FOID_SCROLL_BAR || CGUIObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    /// The parts cannot be saved, which fails a check.
    Result SaveProperty(CDataStorage* storage) const override;
    Result SetOwnerDataHandler(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    /// The null id for a part that it lacks.
    CGeneralID<1000> GetButton(ScrollbarButton which) const;
    CBase* GetTarget() const;
    /// Whether it is wider than high in the window.
    bool IsHorizontal() const;

    /// From 0 at the start to 1 at the end.
    float GetPositionByRatio() const;
    /// The way of the thumb that scrolls the document by so much.
    int ConvertDocumentToPosition(int amount) const;
    /// Also gives the thumb its length.
    void SetDocumentSize(int viewportSize, int documentSize);
    /// `ratio` is reported in the place of the thumb's own, which only has the precision of a pixel.
    void MoveThumb(int value, bool relative, bool notify, std::optional<float> ratio = {});

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    struct SSpan {
        int32_t start = 0;
        int32_t end = 0;

        int32_t GetLength() const { return WrappingSubtract(end, start); }
    };

    struct SGrab {
        int32_t y;
        int32_t thumbPosition;
    };

    void LoadSection(CDataStorage* storage);
    CGraphicObject* FindButton(ScrollbarButton which) const;
    void AttachParts();
    void DeleteParts();
    /// Binds the target.
    void Prepare();
    void ReleaseTarget();

    void CalcThumbStartEndPosition();
    int GetPositionOfRatio(float ratio) const;
    void Report(float ratio, bool moved);
    Result ChangeContentsViewportHandler(CMessageData* data);
    Result MoveScrollBarHandler(CMessageData* data);

    std::optional<int> GetLocalY(const CMessageData* data) const;
    Result GrabThumbHandler(CMessageData* data);
    Result DragThumbHandler(CMessageData* data);
    Result ReleaseThumbHandler();
    Result PressIncreaseHandler() { return Press(m_lineStep, 1, {}); }
    Result PressDecreaseHandler() { return Press(m_lineStep, -1, {}); }
    Result ReleaseButtonHandler();
    /// Steps now, and again and again until the release or until the thumb is at the window point.
    Result Press(int amount, int direction, const CPoint2& point);
    void SetPressTimer(bool on, int step = 0);
    Result Pressing(CMessageData* data);

    std::array<CGeneralID<1000>, kScrollbarButtonCount> m_parts;
    CGeneralID<1000> m_target;
    bool m_freeMode = false;
    int32_t m_lineStep = 5;
    int32_t m_pageStep = 10;
    int32_t m_viewportSize = 0;
    int32_t m_documentSize = 0;

    SSpan m_track;      ///< Between the two buttons.
    SSpan m_thumbRange; ///< Of the thumb's top. It never ends before it starts.
    int32_t m_thumbPosition = 0;
    int32_t m_thumbLength = 0;

    std::optional<SGrab> m_grab;
    CPoint2 m_pressPoint;
    CSingleTimer m_pressTimer{GetGlobalData()};
};

} // namespace zarn
