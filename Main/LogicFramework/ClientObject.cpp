/*
 * Gives a logic object a block component of its own and keeps that component's region up to date.
 * Initialize registers the block, ManageMemberFunctionObject stores it in m_block, and
 * MSG_CALC_WORLD_MATRIX makes it work out its region again.
 */
#include "Main/LogicFramework/ClientObject.h"

#include "Include/Prefetch.h"
#include "Main/GraphicFramework/Scene/Spatial/BlockObject.h"

namespace zarn {

CClientObject::CClientObject(CGlobalData* context) : CLogicObject(context) {}

CClientObject::CClientObject(CGlobalData* context, const STRING& name, bool local) : CLogicObject(context, name, local)
{}

CClientObject::CClientObject(const CClientObject* source) : CLogicObject(source) {}

CClientObject::~CClientObject() = default;

void CClientObject::Initialize()
{
    CLogicObject::Initialize();
    // A block that is already there is kept. The temporary reference ends with this statement, so
    // m_block must hold its own by then.
    if (!m_block)
        RegisterFunctionObject(FOID_BLOCK_OBJECT, MakeReference<CBlockObject>().Get());
}

CFunctionObject* CClientObject::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    if (foid == FOID_BLOCK_OBJECT)
        return GeneralManageMemberFunctionObject(m_block, mode, component);
    return CLogicObject::ManageMemberFunctionObject(mode, foid, component);
}

Result CClientObject::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    return message == MSG_CALC_WORLD_MATRIX ? CalcWorldMatrix() : CLogicObject::MessageProc(sender, message, data);
}

void CClientObject::PrefetchForRun(int depth) const
{
    CLogicObject::PrefetchForRun(depth);
    if (depth == 0)
        PrefetchObject(m_block.Get());
}

// Having no block is no failure here, unlike in CCameraObject.
Result CClientObject::CalcWorldMatrix()
{
    if (m_block)
        m_block->CalcRegion();
    return RESULT_OK;
}

} // namespace zarn
