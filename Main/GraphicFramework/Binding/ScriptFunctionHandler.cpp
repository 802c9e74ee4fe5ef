#include "Main/GraphicFramework/Binding/ScriptFunctionHandler.h"

#include "Base/BaseFramework/Messages/DropFileMessageData.h"
#include "Base/BaseFramework/Messages/TouchesMessageData.h"
#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/TimeManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Binding/ScriptLoader.h"

#include <charconv>
#include <iterator>
#include <optional>

namespace zarn {

namespace {

using Text = std::optional<STRING>;

/// Signed 32-bit decimals with a blank between them.
template <class... Number>
STRING Integers(Number... numbers)
{
    constexpr size_t kFieldSize = sizeof("-2147483648");
    char buffer[kFieldSize * sizeof...(numbers)];
    char* end = buffer;
    for (const int32_t number : {static_cast<int32_t>(numbers)...}) {
        end = std::to_chars(end, end + kFieldSize - 1, number).ptr;
        *end++ = ' ';
    }
    return std::string_view(buffer, end - 1);
}

STRING SixDecimals(float number)
{
    char buffer[sizeof("-340282346638528859811704183484516925440.000000")];
    return std::string_view(buffer, std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed, 6).ptr);
}

/// For a message that must carry the payload.
template <class Payload, class Format>
Text Required(const Payload* payload, Format format)
{
    return Verify(payload) ? Text(format(*payload)) : std::nullopt;
}

Text PlainTextOf(CMessageData* data)
{
    const STRING* text = PayloadOf<STRING>(data);
    return text ? Text(*text) : std::nullopt;
}

Text InputText(const CMessageData* data)
{
    const auto* input = dynamic_cast<const CWindowMessageData*>(data);
    if (!input)
        return std::nullopt;
    return Integers(reinterpret_cast<uintptr_t>(input->window), input->lparam, input->wparam, input->flag);
}

Text DroppedFilesText(const CMessageData* data)
{
    const auto* drop = dynamic_cast<const CDropFileMessageData*>(data);
    if (!drop)
        return std::nullopt;
    STRING text = Integers(drop->paths.size()) + '\n';
    for (const STRING& path : drop->paths)
        (text += path) += '\n';
    return text;
}

Text TouchesText(const CMessageData* data)
{
    const auto* touches = dynamic_cast<const CTouchesMessageData*>(data);
    if (!touches)
        return std::nullopt;
    STRING text = Integers(touches->GetTouches().size()) + ' ';
    for (const STouchData& touch : touches->GetTouches())
        (text += Integers(touch.id, touch.x, touch.y, touch.count)) += ' ';
    return text;
}

Text TimerText(CMessageData* data, const CTimeManager* timers)
{
    const unsigned* timer = PayloadOf<unsigned>(data);
    return timer && timers ? Text(timers->GetTimerName(*timer)) : std::nullopt;
}

Text ListItemText(CMessageData* data)
{
    if (const auto* item = PayloadOf<CGeneralID<1000>, int>(data))
        return Integers(item->first.ID, item->first.ContextID, item->second);
    return PlainTextOf(data);
}

Text TextOf(int message, CMessageData* data, const CTimeManager* timers)
{
    switch (message) {
    case MSG_STRING:
        return Required(PayloadOf<STRING, STRING>(data), [](const auto& named) { return named.second; });
    case MSG_DROP_FILES:
        return DroppedFilesText(data);
    case MSG_TIMER:
        return TimerText(data, timers);
    case MSG_FLAG_CHANGED:
        return Required(PayloadOf<unsigned, bool>(data),
                        [](const auto& change) { return Integers(change.first, change.second); });
    case MSG_CHILD_ADDED:
    case MSG_CHILD_REMOVED:
        return Required(PointerPayloadOf<CBase>(data),
                        [](const CBase& child) { return Integers(child.GetID().ID, child.GetID().ContextID); });
    case MSG_COLLIDED:
    case MSG_COLLIDED_2:
        return Required(PayloadOf<CGeneralID<1000>, bool>(data),
                        [](const auto& hit) { return Integers(hit.first.ID, hit.first.ContextID, hit.second); });
    case MSG_VIEW_RECT_CHANGED:
        return Required(PayloadOf<CRect4, CRect4>(data), [](const auto& change) {
            const CRect4& a = change.first;
            const CRect4& b = change.second;
            return Integers(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
        });
    case MSG_LIST_ITEM_SELECTED:
    case MSG_LIST_ITEM_DESELECTED:
    case MSG_LIST_PICKUP_CHANGING:
    case MSG_LIST_PICKUP_CHANGED:
    case MSG_LIST_ITEM_CLICK:
    case MSG_LIST_ITEM_CLICK_DEFAULT:
    case MSG_LIST_SELECT_QUERY:
    case MSG_LIST_DESELECT_QUERY:
        return ListItemText(data);
    case MSG_SCROLL_POINT:
        return Required(PayloadOf<CPoint2>(data), [](const CPoint2& point) { return Integers(point.x, point.y); });
    case MSG_SCROLL_POSITION:
        return Required(PayloadOf<float>(data), SixDecimals);
    case MSG_MOUSE_OUTSIDE:
        return Required(PayloadOf<int>(data), Integers<int>);
    case MSG_ANIMATION_NOTIFY:
        return Required(PayloadOf<STRING, float>(data),
                        [](const auto& mark) { return SixDecimals(mark.second) + '|' + mark.first; });
    }

    switch (GetMessageGroup(message)) {
    case MSG_GROUP_MOUSE:
    case MSG_GROUP_KEY:
        return InputText(data);
    case MSG_GROUP_TOUCH:
        return TouchesText(data);
    default:
        return PlainTextOf(data);
    }
}

} // namespace

bool CScriptFunctionHandler::ConvertDataToString(int message, CMessageData* data, STRING& text) const
{
    Text converted = TextOf(message, data, GetTimeManager());
    if (converted)
        text = std::move(*converted);
    return converted.has_value();
}

Result CScriptFunctionHandler::Call(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    try {
        return CallScript(sender, message, data);
    } catch (...) {
        CLogger::Instance()->WriteLog(
            LOG_FILE,
            "CScriptFunctionHandler::Call - exception : Function Name : %s, BaseID.ContextID : %d, BaseID.ID : %d",
            m_functionName.c_str(), m_owner.ContextID, m_owner.ID);
        return RESULT_OK;
    }
}

Result CScriptFunctionHandler::CallScript(const CGeneralID<1000>& sender, int message, CMessageData* data) const
{
    STRING text;
    const bool hasText = ConvertDataToString(message, data, text);
    if (!Verify(!m_functionName.empty()))
        return RESULT_OK;
    CBase* owner = FindObject(GetGlobalData(), m_owner);
    if (!owner)
        return RESULT_NOT_HANDLED;
    auto* loader = owner->GetFO<CScriptLoader>(FOID_SCRIPT_LOADER);
    if (!Verify(loader))
        return RESULT_OK;
    return hasText ? loader->CallScriptHandler(m_functionName, sender, text)
                   : loader->CallScriptHandler(m_functionName, sender, data);
}

} // namespace zarn
