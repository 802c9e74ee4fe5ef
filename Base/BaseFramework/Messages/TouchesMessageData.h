#pragma once

#include "Base/BaseFramework/Messages/WindowMessageData.h"

#include <cstdint>
#include <vector>

namespace zarn {

struct STouchData {
    int32_t id = 0; ///< The host's number for the finger.
    int32_t x = 0;
    int32_t y = 0;
    int32_t count = 1;
};

/// The payload of the touch messages.
class CTouchesMessageData : public CWindowMessageData {
public:
    CTouchesMessageData() = default;
    CTouchesMessageData(const CWindowMessageData& input, std::vector<STouchData> touches);

    const std::vector<STouchData>& GetTouches() const { return m_touches; }
    /// The box around the touches; all -1 when there are none.
    const CRect4& GetBoundingBox() const { return m_box; }

    std::unique_ptr<CMessageData> Clone() const override;

private:
    std::vector<STouchData> m_touches;
    CRect4 m_box{-1, -1, -1, -1};
};

} // namespace zarn
