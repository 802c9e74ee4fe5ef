/*
 * Holds the input values of a host window and packs points into the form of lparam.
 */
#include "Base/BaseFramework/Messages/WindowMessageData.h"

namespace zarn {

CWindowMessageData::CWindowMessageData(void* nativeWindow, uintptr_t wParam, uintptr_t lParam,
                                       const CBinarySet* extraSet, bool scriptFlag)
    : window(nativeWindow), wparam(wParam), lparam(lParam), flag(scriptFlag)
{
    if (extraSet)
        extra.emplace(*extraSet);
}

uintptr_t CWindowMessageData::PackPoint(const CPoint2& point)
{
    // The casts to 16 bits keep a negative x out of y's half: (-1, 2) packs to 0x2FFFF, which
    // GetMousePoint reads back as (-1, 2).
    return uintptr_t{static_cast<uint16_t>(point.y)} << 16 | static_cast<uint16_t>(point.x);
}

std::unique_ptr<CMessageData> CWindowMessageData::Clone() const
{
    return std::make_unique<CWindowMessageData>(*this);
}

} // namespace zarn
