#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Include/GeneralID.h"

namespace zarn {

class CBox;
class CSelectionBase;
class STRING;

/// Searches among the client objects that share a space with the searcher, which is itself one of them.
class CFindObjectFunction : public CCommon {
public:
    explicit CFindObjectFunction(CGlobalData* context) : CCommon(context) {}

    /// Of two that are equally near, the one with the lower id. The null id and a distance of 0 when there is none.
    CGeneralID<1000> FindClosestObject(const CGeneralID<1000>& searcher, int type, float& distance) const;

    /// Adds those that have any of the words. A box, relative to the searcher, keeps it to the blocks that it touches.
    void FindAllObjectsWithContextFlag(const CGeneralID<1000>& searcher, const STRING& words, CSelectionBase& result,
                                       const CBox* box) const;
};

} // namespace zarn
