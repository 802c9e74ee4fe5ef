/*
 * Keeps an owner entered in a block index under the blocks that its world box covers. The
 * transmitter messages hand over the index of a parent, SetBlockManager takes a slot in its flat
 * list, and CalcRegion works out the range and moves the entry when that has changed. m_entry
 * records the id and the range of the last entry, and Leave removes exactly that, so it has to run
 * while m_manager is still the index that the entry was made in.
 */
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <cmath>

namespace zarn {
namespace {

constexpr CBlockBox kGlobalRange{{}, {}, true};

/// Asked of what goes into a projection, since the bounds that come out of one hide a NaN.
bool IsFinite(const CBox& box, const CMatrix4& matrix)
{
    // Twice the centre of the box, moved by the matrix. A NaN or an infinity in either corner
    // carries through to the sum, so one test covers them all.
    const CVector3 corners = matrix.TransformDirection(box.min + box.max) + matrix.GetColumn(3);
    return std::isfinite(corners.x + corners.y + corners.z);
}

/// The block component of the object that a transmitter message names.
const CBlockObject* GetTransmitter(CMessageData* data)
{
    CBase* parent = PointerPayloadOf<CBase>(data);
    return Verify(parent) ? BlockOf(parent) : nullptr;
}

} // namespace

CBlockObject::CBlockObject(int foid, CDataStorage* /*properties*/) : CFunctionObject(foid) {}

// A copy starts in no index, without an entry or a slot of its source.
CBlockObject::CBlockObject(const CBlockObject* source) : CFunctionObject(source) {}

CBlockObject::~CBlockObject()
{
    Leave();
    if (m_manager)
        m_manager->LeaveList(m_slot);
}

CReferenceGuard<CFunctionObject> CBlockObject::CloneBody() const
{
    return MakeReference<CBlockObject>(this);
}

Result CBlockObject::MessageProc(const CGeneralID<1000>& /*sender*/, int message, CMessageData* /*data*/)
{
    if (message == MSG_RECALC_BLOCK)
        CalcRegion();
    return RESULT_OK;
}

Result CBlockObject::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    owner->RegisterMessageProc(MSG_SET_TRANSMITTER, this, &CBlockObject::SetBlockManagerHandler, GetComponentKey());
    owner->RegisterMessageProc(MSG_RESET_TRANSMITTER, this, &CBlockObject::ResetBlockManagerHandler, GetComponentKey());
    return CFunctionObject::AttachTo(owner);
}

Result CBlockObject::DetachFrom(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    // With no index, CalcRegion finds no range at the end of this call, so the owner is not
    // entered again although it is still attached.
    SetBlockManager(nullptr);
    return CFunctionObject::DetachFrom(owner);
}

Result CBlockObject::SetBlockManagerHandler(CMessageData* data)
{
    // The first index wins: an owner has to be reset before it can go to another one.
    if (m_manager)
        return RESULT_STOP_TRAVERSAL;
    const CBlockObject* parent = GetTransmitter(data);
    if (!parent)
        return RESULT_BAD_DATA;
    SetBlockManager(parent->GetBlockManager());
    return RESULT_OK;
}

Result CBlockObject::ResetBlockManagerHandler(CMessageData* data)
{
    const CBlockObject* parent = GetTransmitter(data);
    if (!parent)
        return RESULT_BAD_DATA;
    // An object that sits in another index than the parent's stays where it is.
    if (parent->m_manager != m_manager)
        return RESULT_STOP_TRAVERSAL;
    SetBlockManager(nullptr);
    return RESULT_OK;
}

void CBlockObject::SetBlockManager(CBlockManager* manager)
{
    // Has to come first, since the entry belongs to the old index. It also empties m_entry, so
    // that CalcRegion below enters the owner even if its range is the same.
    Leave();
    // The same index keeps the slot, so that a running walk of it still reaches the owner.
    if (manager != m_manager.Get()) {
        if (m_manager)
            m_manager->LeaveList(m_slot);
        m_manager = ShareReference(manager);
        if (m_manager)
            m_slot = m_manager->JoinList(*this);
    }
    CalcRegion();
}

void CBlockObject::Leave()
{
    // An entry exists only while there is an index, so m_manager needs no test here.
    if (!m_entry.owner.IsNull())
        m_manager->DeleteObject(m_entry.owner, m_entry.range);
    m_entry = {};
}

void CBlockObject::CalcRegion()
{
    CBase* owner = GetOwner();
    const auto range = m_manager && owner ? CalcRange(*owner) : std::nullopt;
    if (!range || (!m_entry.owner.IsNull() && m_entry.range == *range))
        return;

    Leave();
    if (owner->GetID().IsNull())
        return;
    // Recorded even if the index then refuses the range: the next call with the same range returns
    // early instead of trying again.
    m_entry = {owner->GetID(), *range};
    m_manager->InsertObject(*range, *this);
}

/// Nothing for an owner without a place or a volume.
std::optional<CBlockBox> CBlockObject::CalcRange(CBase& owner) const
{
    const CPositionObject* position = PositionOf(&owner);
    const CBoundingInterface* bounding = BoundingOf(&owner);
    if (!position || !bounding)
        return std::nullopt;
    if (bounding->HasFlag(BOUNDING_ALWAYS_VISIBLE))
        return kGlobalRange;

    CBox local;
    if (!bounding->GetRealBox(local, true))
        return std::nullopt;
    if (!IsFinite(local, position->GetWorldMatrix()))
        return CBlockManager::kAllBlocks; // Which the index refuses.

    CBox world = position->GetWorldBox(local);
    // Puts the object into the layer of blocks at z = 0, whatever its height.
    if (!m_manager->UsesZ())
        world.CompressToZero();
    return m_manager->CalcBlockUUID(world);
}

} // namespace zarn
