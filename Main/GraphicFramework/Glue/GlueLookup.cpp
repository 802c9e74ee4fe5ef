/*
 * Helpers that graphic script functions share to report failed look-ups, translate ids, walk up
 * the node tree and pass boxes as six numbers.
 */
#include "Main/GraphicFramework/Glue/GlueLookup.h"

#include "Base/BaseFunctionObjects/Components/NodeObject.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/GUI/Window/WindowManager.h"

namespace zarn {

void ReportMissing(const CGlueCall& call, SMissing missing, SCallSite site)
{
    // The two reports are independent: kSilent makes neither, CheckedAndLogged both.
    if (missing.failsCheck)
        ReportFailedCheck(site.line, site.file);
    if (missing.reason)
        call.Fail("%s", missing.reason);
}

CGeneralID<1000> OwnerOrSelf(const CGlueCall& call, const CGeneralID<1000>& id)
{
    const CGraphicObject* graphic = GraphicOf(call.FindBase(id));
    const CBase* owner = graphic ? graphic->GetOwner() : nullptr;
    return owner ? owner->GetID() : id;
}

bool IsWithin(const CNodeObject* node, const CNodeObject* root)
{
    // Stops at `root` or past the topmost node, so a null `root` ends in false.
    while (node && node != root)
        node = node->GetParent();
    return node != nullptr;
}

CWindowManager* FindWindowManager(const CGlueCall& call)
{
    return FindWindowManager(call.GetGlobalData());
}

CBox GetBoxArgument(const CGlueCall& call, int index)
{
    // The corners are not sorted.
    CBox box;
    box.min = call.GetVector3Argument(index);
    box.max = call.GetVector3Argument(index + 3);
    return box;
}

int ReturnBox(CGlueCall& call, const CBox& box)
{
    return call.Return(box.min, box.max);
}

} // namespace zarn
