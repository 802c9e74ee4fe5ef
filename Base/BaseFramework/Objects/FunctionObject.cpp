/*
 * Handles the end, change of owner and copying of a component. A copy is made in two steps:
 * CloneBody builds the object, then the saved properties travel through a temporary storage.
 */
#include "Base/BaseFramework/Objects/FunctionObject.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"

#include <memory>

namespace zarn {

CFunctionObject::~CFunctionObject()
{
    // Set here too, for a component deleted directly: a reference taken and dropped by the calls
    // below then starts no second delete.
    m_componentDeleted = true;
    RenewLinkGeneration();
    if (m_owner)
        m_owner->ForgetFunctionObject(*this);
}

void CFunctionObject::SetOwner(CBase* owner)
{
    m_owner = owner;
    RenewLinkGeneration();
}

Result CFunctionObject::DetachFrom(CBase* owner)
{
    if (owner)
        owner->UnregisterAllProcByKey(m_componentKey);
    return RESULT_OK;
}

CReferenceGuard<CFunctionObject> CFunctionObject::Clone(CGlobalData* context) const
{
    auto copy = CloneBody();
    if (!Verify(copy))
        return nullptr;
    // With neither a context given nor an owner, the storage gets null.
    CDataStorage properties(context || !m_owner ? context : m_owner->GetGlobalData());
    SaveProperty(&properties);
    copy->LoadProperty(&properties);
    return copy;
}

void CFunctionObject::DeleteThisFromReference()
{
    // One that waits for the pin can be referenced and released again.
    if (!m_componentDeleted) {
        m_componentDeleted = true;
        CDeletionPin::Free(std::unique_ptr<CFunctionObject>(this));
    }
}

} // namespace zarn
