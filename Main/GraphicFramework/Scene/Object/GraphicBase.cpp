/*
 * Gives an engine object a position component, and copies, moves and asks for the matrix of that
 * component along with the object. Construction registers a fresh component first, which the
 * copying constructor then fills from its source. The world matrix message goes to a virtual
 * method that declines it here, so the calculation is up to derived classes.
 */
#include "Main/GraphicFramework/Scene/Object/GraphicBase.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

namespace zarn {

CGraphicBase::CGraphicBase(CGlobalData* context) : CBase(context)
{
    ConstructorCall();
}

CGraphicBase::CGraphicBase(CGlobalData* context, const STRING& name, bool local) : CBase(context, name, local)
{
    ConstructorCall();
}

CGraphicBase::CGraphicBase(const CGraphicBase* source) : CBase(source)
{
    ConstructorCall();
    if (!source->m_position)
        return;
    // The place travels through a temporary storage, so the two objects share no component.
    CDataStorage place(GetGlobalData());
    source->m_position->SaveProperty(&place);
    m_position->LoadProperty(&place);
}

CGraphicBase::~CGraphicBase() = default;

void CGraphicBase::ConstructorCall()
{
    // This ends in ManageMemberFunctionObject, which fills m_position. During construction the
    // call reaches this class's version, not a derived one.
    RegisterFunctionObject(FOID_POSITION_OBJECT, MakeReference<CPositionObject>().Get());
}

CBase* CGraphicBase::CloneBaseBody() const
{
    return new CGraphicBase(this);
}

CFunctionObject* CGraphicBase::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    if (foid == FOID_POSITION_OBJECT)
        return GeneralManageMemberFunctionObject(m_position, mode, component);
    return CBase::ManageMemberFunctionObject(mode, foid, component);
}

Result CGraphicBase::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (message != MSG_CALC_WORLD_MATRIX)
        return CBase::MessageProc(sender, message, data);
    const CDeletionPin pin;
    return CalcWorldMatrix(sender, message, data);
}

Result CGraphicBase::CalcWorldMatrix(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* /*data*/)
{
    return RESULT_NOT_HANDLED;
}

void CGraphicBase::Run(const SRunTimeData& time)
{
    const CDeletionPin pin;
    CBase::Run(time);
    // The idle loop may have unregistered the position, so it is tested only now.
    if (m_position)
        m_position->Run(time);
}

} // namespace zarn
