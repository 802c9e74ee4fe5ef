#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Objects/FunctionObjectID.h"
#include "Base/BaseFramework/Objects/PooledObject.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"

#include <atomic>

namespace zarn {

class CBase;
class CDataStorage;
class CGlobalData;
class CMessageData;

/// A component: a counted piece of behaviour or data, registered on an engine object. Main thread only. Its memory
/// comes from the object pool.
/// Its kind names its class; its FO id names the role that it fills on its owner, which several kinds may share.
class CFunctionObject : public CReference<CFunctionObject>, public CPooledObject {
public:
    explicit CFunctionObject(int foid) : m_foid(foid) {}
    /// Takes the FO id of `source`, which may be null.
    explicit CFunctionObject(const CFunctionObject* source) : m_foid(source ? source->m_foid : 0) {}
    CFunctionObject(const CFunctionObject&) = delete;
    CFunctionObject& operator=(const CFunctionObject&) = delete;
    ~CFunctionObject() override;

    /// The kind.
    virtual int GetFOID() const = 0;
    /// True for its own kind and for the role that it can fill.
    virtual bool IsFOMember(int /*kind*/) const { return false; }
    /// The FO id under which it is registered.
    int GetRoleID() const { return m_foid; }

    CBase* GetOwner() const { return m_owner; }
    void SetOwner(CBase* owner);
    /// The key of the handlers that it registers on its owner, which DetachFrom takes back.
    HandlerKey GetComponentKey() const { return m_componentKey; }

    virtual Result LoadProperty(CDataStorage* /*storage*/) { return RESULT_OK; }
    virtual Result SaveProperty(CDataStorage* /*storage*/) const { return RESULT_OK; }

    /// For owners that pass messages on to their components.
    virtual Result MessageProc(const CGeneralID<1000>& /*sender*/, int /*message*/, CMessageData* /*data*/)
    {
        return RESULT_OK;
    }

    /// Called on registration, after the owner was set.
    virtual Result AttachTo(CBase* /*owner*/) { return RESULT_OK; }
    /// Called on unregistration, after the owner was cleared. When that is because the owner is being destroyed,
    /// only its CBase part is left.
    virtual Result DetachFrom(CBase* owner);

    /// Hooks that the engine itself never calls.
    virtual Result Attach(int, CDataStorage*, bool) { return RESULT_OK; }
    virtual Result Detach(int) { return RESULT_OK; }

    /// Renewed whenever an object's components may answer differently, or an id may name another object: a component
    /// joins or leaves an object, is enabled or disabled on it, changes owner or ends, or an object ends or leaves its
    /// id. What FindObject and CBase::GetFO answered holds until then. Any thread may read it.
    static unsigned GetLinkGeneration() { return s_linkGeneration.load(std::memory_order_relaxed); }
    static void RenewLinkGeneration() { s_linkGeneration.fetch_add(1, std::memory_order_relaxed); }

    /// An unowned copy, into which this one's saved properties are loaded. `context` serves the storage that carries
    /// them, and defaults to the owner's.
    CReferenceGuard<CFunctionObject> Clone(CGlobalData* context = nullptr) const;

protected:
    /// `return MakeReference<CFoo>(this);`
    virtual CReferenceGuard<CFunctionObject> CloneBody() const = 0;

    /// Waits for the deletion pin.
    void DeleteThisFromReference() override;

private:
    /// Serial keys begin at bit 62 and never reach bit 63, which the mark of deletion takes.
    static constexpr int kKeyBits = 63;

    static inline std::atomic<unsigned> s_linkGeneration;

    int m_foid;
    CBase* m_owner = nullptr;
    // In one word, so that a base or a member that is aligned to eight starts right after them.
    const HandlerKey m_componentKey : kKeyBits = NewHandlerKey();
    HandlerKey m_componentDeleted : 1 = false;
};

} // namespace zarn
