/*
 * Makes, finds, places, runs and deletes the parts of a widget, and moves their properties between
 * sections and storages. A part comes from the factory, is detached from its guard and is from
 * then on known by an id, which FindPart turns into a pointer at each use. Reading a stored part
 * leads either to a lookup by name or to such a creation, and the result records which of the two
 * it was.
 */
#include "Main/GraphicFramework/GUI/Widgets/WidgetSupport.h"

#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Main/GraphicFramework/GUI/Window/GUIObject.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

CGeneralID<1000> CreatePart(CGlobalData* context, int kind, CDataStorage* properties)
{
    CFunctionObjectFactory* factory = context ? context->GetFactory() : nullptr;
    auto component = Verify(factory) ? factory->Create(FOID_GUI_OBJECT, kind, properties) : nullptr;
    // The kind is checked before Detach, so an object that is no CGUIObject stays with its guard
    // instead of being left without a holder.
    if (!Verify(dynamic_cast<CGUIObject*>(component.Get())))
        return {};
    return static_cast<CGUIObject*>(component.Detach())->GetID();
}

CGeneralID<1000> ReadPart(CGlobalData* context, CParamSet& section, int kind)
{
    CDataStorage properties(context);
    // A failed load is reported but does not stop the creation, which goes on with whatever the
    // storage then holds.
    Verify(properties.LoadFromParam(&section));
    return CreatePart(context, kind, &properties);
}

CGeneralID<1000> FindNamedPart(CGlobalData* context, const STRING& name)
{
    const CMainManager* objects = context ? context->GetMainManager() : nullptr;
    const CGeneralID<1000> id = objects ? objects->FindBaseID(name) : CGeneralID<1000>();
    if (id.IsNull())
        LogDebug("there is no base object of [%s]", name.c_str());
    return id;
}

CGraphicObject* FindPart(CGlobalData* context, const CGeneralID<1000>& id)
{
    return id.IsNull() ? nullptr : GraphicOf(FindObject(context, id));
}

void DeletePart(const CBase& widget, const CGeneralID<1000>& id)
{
    if (CMainManager* objects = widget.GetMainManager(); objects && !id.IsNull())
        objects->SendMessage(widget.GetID(), id, MSG_DELETE);
}

bool PlacePart(const CGraphicObject& widget, CGraphicObject& part, const CPoint2& position, const CRect4* area)
{
    const CDeletionPin pin;
    const CPositionObject* parent = widget.GetPositionObject();
    CPositionObject* place = part.GetPositionObject();
    if (!Verify(parent && place))
        return false;
    // The widget's world matrix stands in for a parent's, so the position counts from the widget
    // and not from the scene.
    place->SetFakeParentMatrix(parent->GetWorldMatrix(), area);
    place->SetMotionData(MotionType::Position, CVector3(position));
    return true;
}

void RunPart(CGraphicObject* part, const SRunTimeData& time)
{
    if (part)
        part->Run(time);
}

SStoredPart ReadStoredPart(CGlobalData* context, CParamSet& section)
{
    const bool byName = section.Read(false);
    // The null id with createdHere false leaves the reader nothing to delete.
    if (section.IsWrongFormat())
        return {};
    if (byName)
        return {FindNamedPart(context, section.Read<CBaseName>().GetName(false)), false};
    // The flag is true even if the creation failed; DeletePart skips the null id that comes with
    // it.
    return {ReadPart(context, section), true};
}

void WriteNestedProperties(CGlobalData* context, CParamSet& section, const CFunctionObject& component)
{
    CDataStorage properties(context);
    component.SaveProperty(&properties);
    properties.SaveToParam(&section);
}

void ParseCoordinates(const STRING& text, std::span<int32_t> coordinates)
{
    const std::vector<std::string_view> words = SplitText(text, ' ');
    // Words beyond the span are ignored: "12 34" read into four coordinates gives 12, 34, 0, 0,
    // and read into one gives 12.
    for (size_t i = 0; i < coordinates.size(); ++i)
        coordinates[i] = i < words.size() ? TruncateToInt(STRING(words[i]).ToFloat()) : 0;
}

} // namespace zarn
