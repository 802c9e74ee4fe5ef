#pragma once

// What the widgets share. A part is an object that a widget knows only by its id, since a script may delete it: a
// tooltip, an icon, an item or a thumb. Most parts are in no tree, and the widget places, runs and draws them itself.

#include "Base/BaseFramework/Objects/FunctionObjectID.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace zarn {

class CBase;
class CDataStorage;
class CFunctionObject;
class CGlobalData;
class CGraphicObject;
class CParamSet;
class CPoint2;
class CRect4;
class STRING;
struct SRunTimeData;

// Parts

/// A GUI object that lives by itself until DeletePart. The null id when the kind makes none.
CGeneralID<1000> CreatePart(CGlobalData* context, int kind, CDataStorage* properties);
/// The same from the nested properties that come next in the section.
CGeneralID<1000> ReadPart(CGlobalData* context, CParamSet& section, int kind = FOID_GUI_OBJECT);
/// The object that bears a unique name, or else the null id and a log line.
CGeneralID<1000> FindNamedPart(CGlobalData* context, const STRING& name);
/// The visible form of the object; null when it is gone.
CGraphicObject* FindPart(CGlobalData* context, const CGeneralID<1000>& id);
void DeletePart(const CBase& widget, const CGeneralID<1000>& id);

/// Puts a part at a position as if it were a child of the widget, within `area` for its layout.
/// False, after a failed check, when either has no position.
bool PlacePart(const CGraphicObject& widget, CGraphicObject& part, const CPoint2& position,
               const CRect4* area = nullptr);
/// Does nothing for null.
void RunPart(CGraphicObject* part, const SRunTimeData& time);

// Properties

/// How icons are stored: by name, or as the properties of an object that the reader then has to delete.
struct SStoredPart {
    CGeneralID<1000> id;
    bool createdHere = false;
};

SStoredPart ReadStoredPart(CGlobalData* context, CParamSet& section);
/// Writes the component's properties as one nested value.
void WriteNestedProperties(CGlobalData* context, CParamSet& section, const CFunctionObject& component);

// Messages and numbers

/// Whether the handlers have let something go ahead: only a failure of their own is a veto.
constexpr bool IsPermitted(Result result)
{
    return IsSucceeded(result) || result == RESULT_NOT_HANDLED;
}

constexpr int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// Reads the words of a message's text as coordinates. Those that are missing or no number are 0.
void ParseCoordinates(const STRING& text, std::span<int32_t> coordinates);

} // namespace zarn
