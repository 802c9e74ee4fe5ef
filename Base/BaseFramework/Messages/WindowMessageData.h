#pragma once

#include "Base/BaseFramework/Messages/MessageData.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdint>
#include <optional>

namespace zarn {

/// Input from the host's window: the payload of every pointer, key and text message.
class CWindowMessageData : public CMessageData {
public:
    static constexpr int kWheelNotch = 120;

    CWindowMessageData() = default;
    /// Keeps a copy of `extraSet`.
    CWindowMessageData(void* nativeWindow, uintptr_t wParam, uintptr_t lParam, const CBinarySet* extraSet = nullptr,
                       bool scriptFlag = true);

    /// The two signed 16-bit halves of lparam: x below, y above.
    CPoint2 GetMousePoint() const { return {static_cast<int16_t>(lparam), static_cast<int16_t>(lparam >> 16)}; }
    /// Of a wheel message: the turn away from the user, kWheelNotch to a notch.
    int GetWheelTurn() const { return static_cast<int16_t>(wparam >> 16); }
    /// The lparam that holds a point.
    static uintptr_t PackPoint(const CPoint2& point);

    std::unique_ptr<CMessageData> Clone() const override;

    void* window = nullptr;
    uintptr_t wparam = 0;
    uintptr_t lparam = 0;
    std::optional<CBinarySet> extra;
    bool flag = true; ///< Scripts are shown it; the engine decides nothing by it.
};

} // namespace zarn
