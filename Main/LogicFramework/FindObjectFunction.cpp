/*
 * Runs searches by sending MSG_FIND through the block manager that the searcher's own block
 * belongs to. The message carries the tests and a selection, which holds the hits once the call
 * returns. A searcher without a block manager finds nothing.
 */
#include "Main/LogicFramework/FindObjectFunction.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/SelectionBase.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/LogicFramework/FindData.h"

namespace zarn {

namespace {

using Search = CTemplateMessageData2<CFindData, CSelectionBase*>;

CBlockManager* IndexOf(CBase* searcher)
{
    const CBlockObject* block = Verify(searcher) ? BlockOf(searcher) : nullptr;
    return block ? block->GetBlockManager() : nullptr;
}

} // namespace

CGeneralID<1000> CFindObjectFunction::FindClosestObject(const CGeneralID<1000>& searcher, int type,
                                                        float& distance) const
{
    // Set first, so that each early return leaves 0 behind.
    distance = 0;
    CBase* object = FindObject(GetGlobalData(), searcher);
    CBlockManager* index = IndexOf(object);
    CPositionObject* position = PositionOf(object);
    if (!index || !position)
        return {};
    const CVector3 origin = position->GetMotionData(MotionType::WorldPosition);

    CSelectionBase hits;
    Search search(CFindData(FIND_BY_TYPE), &hits);
    search.first.SetTypeID(type);
    index->NotifyAll({}, MSG_FIND, &search);

    CGeneralID<1000> closest;
    for (const auto& [id, place] : hits) {
        // The null id lets the first hit in although distance is still 0. After that only a
        // strictly shorter length wins: with 5, 3 and 3 the second hit is kept.
        if (const float length = (place - origin).Length(); closest.IsNull() || length < distance) {
            closest = id;
            distance = length;
        }
    }
    return closest;
}

void CFindObjectFunction::FindAllObjectsWithContextFlag(const CGeneralID<1000>& searcher, const STRING& words,
                                                        CSelectionBase& result, const CBox* box) const
{
    CBase* object = FindObject(GetGlobalData(), searcher);
    CBlockManager* index = IndexOf(object);
    if (!index)
        return;

    Search search(CFindData(FIND_BY_CONTEXT_FLAG), &result);
    search.first.SetContextFlag(words);
    if (!box) {
        index->NotifyAll({}, MSG_FIND, &search);
        return;
    }
    // Works on a copy, so the caller's box stays relative. With the searcher at x = 100, -5 to 5
    // becomes 95 to 105.
    CBox area = *box;
    if (CPositionObject* position = PositionOf(object))
        area.Move(position->GetMotionData(MotionType::WorldPosition));
    // The message does not carry the box, so a hit may lie outside it, in a block that it touches.
    index->Notify(index->CalcBlockUUID(area), {}, MSG_FIND, &search);
}

} // namespace zarn
