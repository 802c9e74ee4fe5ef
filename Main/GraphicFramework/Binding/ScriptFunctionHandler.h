#pragma once

#include "Base/BaseFramework/Messages/MessageHandler.h"
#include "Base/BaseLibrary/Core/String.h"

namespace zarn {

/// Hands a message to a function of an object's script instance: as text where the payload has a text form, else as
/// its address. It finds the object by id, and so may outlive it. GL thread only.
class CScriptFunctionHandler final : public CMessageHandler {
public:
    CScriptFunctionHandler() = default;
    /// The last three are the response values of CMessageHandler.
    CScriptFunctionHandler(CGlobalData* context, const CGeneralID<1000>& owner, const STRING& functionName,
                           int message = 0, const CMessageData* data = nullptr, const CGeneralID<1000>& sender = {})
        : CMessageHandler(context, message, data, sender), m_owner(owner), m_functionName(functionName)
    {}

    HandlerRef Clone() const override { return HandlerRef(new CScriptFunctionHandler(*this)); }

    /// The text forms that scripts parse: see docs/reference/script-classes.md. False when the payload has none.
    bool ConvertDataToString(int message, CMessageData* data, STRING& text) const;

private:
    Result Call(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result CallScript(const CGeneralID<1000>& sender, int message, CMessageData* data) const;

    CGeneralID<1000> m_owner;
    STRING m_functionName;
};

} // namespace zarn
