/*
 * Builds the payload of a touch message from window input and a list of touches, and works out
 * their bounding box once, at construction.
 */
#include "Base/BaseFramework/Messages/TouchesMessageData.h"

#include <algorithm>
#include <utility>

namespace zarn {

CTouchesMessageData::CTouchesMessageData(const CWindowMessageData& input, std::vector<STouchData> touches)
    : CWindowMessageData(input), m_touches(std::move(touches))
{
    if (m_touches.empty())
        return;
    // Touches at (3, 9) and (7, 2) give the box {3, 2, 7, 9}. minmax needs at least one element,
    // hence the early return.
    const auto [left, right] = std::ranges::minmax(m_touches, {}, &STouchData::x);
    const auto [top, bottom] = std::ranges::minmax(m_touches, {}, &STouchData::y);
    m_box = {left.x, top.y, right.x, bottom.y};
}

std::unique_ptr<CMessageData> CTouchesMessageData::Clone() const
{
    return std::make_unique<CTouchesMessageData>(*this);
}

} // namespace zarn
