#pragma once

#include "Base/BaseFramework/Messages/BaseMessageMap.h"
#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/BaseName.h"
#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFramework/Objects/DeletionPin.h"
#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseFramework/Objects/PoolAllocator.h"
#include "Base/BaseFramework/Objects/RunTimeData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zarn {

class CNetwork;

/// What ManageMemberFunctionObject is asked to do with the member that holds a component.
enum class ManageFOMode {
    Register = 0,
    Unregister = 1,
    Get = 2,
    Forget = 3, ///< The component is in its destructor: clear the member, call nothing on it, and answer what it held.
};

/// An engine object: it has an id and may have a name, answers messages and carries components. Main thread only.
/// One made with `new` belongs to its context's main manager, and ends through MSG_DELETE, DeleteThisLater or Delete.
class CBase : public CCommon, public CGeneralObject<1000>, public CBaseMessageMap<int> {
public:
    /// Without a context there is no id.
    CBase() = default;
    /// Takes an id, and posts itself MSG_INITIALIZE.
    explicit CBase(CGlobalData* context);
    CBase(CGlobalData* context, const STRING& name, bool local);
    /// For clones: the context and the local name of `source`, and nothing else of it.
    explicit CBase(const CBase* source);
    ~CBase() override;

    // Life

    /// Runs Initialize, once. MSG_INITIALIZE does that in the next frame, if nobody has by then.
    void Init();
    bool IsInitialized() const { return m_initialized; }

    /// An initialised copy with an id of its own, which belongs to the main manager.
    CBase* CloneBase() const;

    /// Gives up the id, the unique name and the place in the run map. GetID still answers the old id.
    void ResetInstanceInfo();

    /// Frees the object, as soon as the deletion pin allows. An object in a tree takes its subtree along unless
    /// `keepTree`; the garbage collection passes false.
    virtual Result Delete(bool keepTree);
    /// True once it has been deleted, and only waits for the deletion pin.
    bool IsDeleted() const { return m_deleted; }

    // Name

    /// False, and the old name stays, when a unique name is taken or the object has one already.
    bool SetInstanceName(const CBaseName& name);
    STRING GetInstanceName(bool local) const { return m_rare ? m_rare->name.GetName(local) : STRING(); }

    CNetwork* GetNetwork() const;

    // Components

    /// Takes a reference, and becomes the owner of a component that has none. `foid` must be free, and the
    /// component's own.
    bool RegisterFunctionObject(int foid, CFunctionObject* component);
    /// Without `release`, the registry's reference passes to the caller.
    void UnregisterFunctionObject(int foid, bool release = true);

    /// Null when there is none, or it is disabled.
    CFunctionObject* GetFO(int foid);
    /// Null also when it is no T.
    template <class T>
    T* GetFO(int foid)
    {
        return dynamic_cast<T*>(GetFO(foid));
    }

    /// Counted: a component that was disabled twice must be enabled twice.
    bool EnableFO(int foid, bool enable);

    // Messages

    /// Asks the chain of the message, then that of its group. Holds the deletion pin.
    virtual Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// MessageProc with the object as its own sender.
    Result SendToSelf(int message, CMessageData* data = nullptr) { return MessageProc(GetID(), message, data); }

    /// The handlers of MSG_STRING, by name. Null when absent and not created.
    CBaseMessageMap<STRING>* GetStringMessageMap(bool create);

    /// The key of the handlers that this object registers on others. No later object has the same.
    HandlerKey GetHandlerKey() const { return m_handlerKey; }
    /// Covers numbers, names and the idle loop, and answers as UnregisterIdleLoop does.
    Result UnregisterAllProcByKey(HandlerKey key) override;

    CFunctionObject* FindHandlerComponent(int foid) const override;

    // The frame

    /// Called each frame while the object is in the run map. Gives the idle-loop handlers a `const SRunTimeData*`.
    virtual void Run(const SRunTimeData& time);
    /// Asks for what Run reads to be brought into the cache ahead of it, so that a run over many objects overlaps
    /// their waits on memory: at `depth` 0 what the object's own members point to, at 1 what those point to in turn.
    /// The object's own bytes have been asked for before. Changes nothing.
    virtual void PrefetchForRun(int depth) const;
    bool IsInRunMap() const { return m_runOrder.has_value(); }

    Result RegisterIdleLoop(HandlerRef handler, HandlerKey key);
    Result UnregisterIdleLoop(HandlerKey key);

protected:
    HandlerKey GetOwnHandlerKey() const override { return m_handlerKey; }
    std::optional<int> FindHandlerComponentByKey(HandlerKey key) const override;

    /// The second phase of construction, in which a class registers its handlers.
    virtual void Initialize() {}
    /// `return new CFoo(this);`
    virtual CBase* CloneBaseBody() const;
    virtual void AfterSetInstanceName() {}
    /// Whether the group's chain also runs after the message's own has answered `result`.
    virtual bool IsRunGroupMessageHandler(Result /*result*/, int /*message*/) const { return false; }

    /// Overridden by classes that keep some components in typed members. `component` is null except to register.
    virtual CFunctionObject* ManageMemberFunctionObject(ManageFOMode /*mode*/, int /*foid*/, CFunctionObject* component)
    {
        return component;
    }

    /// Serves one such member, which holds a reference of its own. A member that is set refuses another component.
    template <class T>
    static CFunctionObject* GeneralManageMemberFunctionObject(CReferenceGuard<T>& member, ManageFOMode mode,
                                                              CFunctionObject* component);

private:
    friend class CFunctionObject;
    friend class CMainManager;

    /// An entry of the component registry.
    struct CFOMapData {
        int foid;
        uint8_t disableCount;
        CFunctionObject* component; ///< With one reference.
    };

    void RegisterThis();
    void LeaveMainManager();
    Result StringMessageProc(const CGeneralID<1000>& sender, CMessageData* data);

    class CLeaving;

    /// What few objects have, made on first need and kept until the object goes.
    struct SRare {
        CBaseName name; ///< Empty while it has no name.
        CReferenceGuard<CHandleObject> idleLoop;
        std::unique_ptr<CBaseMessageMap<STRING>> stringMap;
    };
    SRare& Rare();

    CFOMapData* FindEntry(int foid);
    CFunctionObject* TakeEntry(int foid);
    void ForgetFunctionObject(CFunctionObject& dying);

    std::unique_ptr<SRare> m_rare; ///< Most objects never have a name, an idle loop or named messages.
    std::vector<CFOMapData, CPoolAllocator<CFOMapData>> m_components; ///< Sorted by FO id.
    /// The components that are taking their handlers back, which the registry no longer holds, innermost first.
    const CLeaving* m_leaving = nullptr;
    const HandlerKey m_handlerKey = NewHandlerKey();
    std::optional<RunOrder> m_runOrder; ///< Kept by the main manager.
    bool m_queuedForDeletion = false;   ///< Likewise.
    bool m_initialized = false;
    bool m_deleted = false;
};

/// The live object of an id in a context, which may be null.
CBase* FindObject(CGlobalData* context, const CGeneralID<1000>& id);

/// Null also when it is no T.
template <class T>
T* FindObject(CGlobalData* context, const CGeneralID<1000>& id)
{
    return dynamic_cast<T*>(FindObject(context, id));
}

template <class T>
CFunctionObject* CBase::GeneralManageMemberFunctionObject(CReferenceGuard<T>& member, ManageFOMode mode,
                                                          CFunctionObject* component)
{
    switch (mode) {
    case ManageFOMode::Register:
        if (!member)
            member = ShareReference(dynamic_cast<T*>(component));
        Verify(member && member.Get() == component);
        break;
    case ManageFOMode::Unregister:
        member.Reset();
        break;
    case ManageFOMode::Get:
        break;
    case ManageFOMode::Forget:
        return member.Detach();
    }
    return member.Get();
}

} // namespace zarn
