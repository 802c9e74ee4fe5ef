#pragma once

// What the graphic script functions share, beyond what CGlueCall reads and returns itself. `index` is the position
// of the first of the arguments that make the value: an object takes two.

#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Include/Flag.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"

#include <type_traits>
#include <typeinfo>

namespace zarn {

class CBox;
class CNodeObject;
class CWindowManager;

/// How a function reports that a look-up found nothing.
///
///     FindGraphic<C3DLight>(call, 1, kChecked)
///     FindGraphic<CView>(call, 1, Logged("no base object."), Logged("this is not a view."))
struct SMissing {
    const char* reason = nullptr; ///< For CGlueCall::Fail.
    bool failsCheck = false;
};

constexpr SMissing kSilent;
constexpr SMissing kChecked{nullptr, true};

constexpr SMissing Logged(const char* reason)
{
    return {reason, false};
}

constexpr SMissing CheckedAndLogged(const char* reason)
{
    return {reason, true};
}

/// The place that a failed check names: as a default argument, the caller's.
struct SCallSite {
    SCallSite(int atLine = __builtin_LINE(), const char* inFile = __builtin_FILE()) : line(atLine), file(inFile) {}

    int line;
    const char* file;
};

void ReportMissing(const CGlueCall& call, SMissing missing, SCallSite site = {});

/// Passes on what was found, and reports it when that is null.
template <class T>
T* Require(const CGlueCall& call, T* found, SMissing missing, SCallSite site = {})
{
    if (!found)
        ReportMissing(call, missing, site);
    return found;
}

/// The component as a T, or null. A final T needs no search through the classes: its type is the object's own.
template <class T>
T* AsComponent(CFunctionObject* component)
{
    if constexpr (std::is_final_v<T>)
        return component && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

/// The component `foid` of the object at `index`. One that is no T is missing too.
template <class T>
T* FindComponent(const CGlueCall& call, int index, int foid, SMissing noObject, SMissing noComponent,
                 SCallSite site = {})
{
    CFunctionObject* component = nullptr;
    CBase* object = Require(call, call.FindBaseAndComponent(index, foid, component), noObject, site);
    return object ? Require(call, AsComponent<T>(component), noComponent, site) : nullptr;
}

template <class T>
T* FindComponent(const CGlueCall& call, int index, int foid, SMissing missing, SCallSite site = {})
{
    return FindComponent<T>(call, index, foid, missing, missing, site);
}

/// The visible form of the object at `index`. A graphic object is its own.
template <class T = CGraphicObject>
T* FindGraphic(const CGlueCall& call, int index, SMissing noObject, SMissing noGraphic, SCallSite site = {})
{
    return FindComponent<T>(call, index, FOID_GRAPHIC_OBJECT, noObject, noGraphic, site);
}

template <class T = CGraphicObject>
T* FindGraphic(const CGlueCall& call, int index, SMissing missing, SCallSite site = {})
{
    return FindGraphic<T>(call, index, missing, missing, site);
}

/// The id by which scripts know an object: that of its graphic's owner, or else the id itself.
CGeneralID<1000> OwnerOrSelf(const CGlueCall& call, const CGeneralID<1000>& id);

/// Whether `node` is `root` or hangs below it. False when either is null.
bool IsWithin(const CNodeObject* node, const CNodeObject* root);

/// Null, silently, when the context has none.
CWindowManager* FindWindowManager(const CGlueCall& call);

/// Six arguments: the lowest corner and the highest, as they are given.
CBox GetBoxArgument(const CGlueCall& call, int index);
/// Six results, likewise.
int ReturnBox(CGlueCall& call, const CBox& box);

/// Sets or resets counted flags so that they do not count: one reset undoes any number of sets.
template <class T>
void SwitchFlag(CFlag<T>& flags, std::type_identity_t<T> bits, bool on)
{
    if (on)
        flags.SetFlag(bits, true);
    else
        flags.ResetFlag(bits, true);
}

} // namespace zarn
