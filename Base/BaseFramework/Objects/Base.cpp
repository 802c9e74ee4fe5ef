/*
 * Implements the life, components and message dispatch of an engine object. Construction with a
 * context takes an id and posts MSG_INITIALIZE, so that Initialize runs once the object is fully
 * built. MessageProc walks the handler chains, and Run calls the idle loop. Handlers and
 * components may delete the object or unregister each other midway, so MessageProc, Run and the
 * registering of components hold a CDeletionPin, and a component stays findable through m_leaving
 * while it detaches. Rarely needed state is allocated through Rare on first use.
 */
#include "Base/BaseFramework/Objects/Base.h"

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/Prefetch.h"

#include <algorithm>
#include <utility>

namespace zarn {

CBase* FindObject(CGlobalData* context, const CGeneralID<1000>& id)
{
    const CMainManager* manager = context ? context->GetMainManager() : nullptr;
    return manager ? manager->FindBase(id) : nullptr;
}

// Life

CBase::CBase(CGlobalData* context) : CCommon(context)
{
    RegisterThis();
}

CBase::CBase(CGlobalData* context, const STRING& name, bool local) : CCommon(context)
{
    if (!name.empty())
        Rare().name.SetName(name, local);
    RegisterThis();
}

CBase::CBase(const CBase* source) : CBase(source->GetGlobalData(), source->GetInstanceName(true), true) {}

CBase::~CBase()
{
    // With the flag set first, a Delete call made during the teardown returns early and frees
    // nothing a second time.
    m_deleted = true;
    CFunctionObject::RenewLinkGeneration();
    LeaveMainManager();
    if (m_rare) {
        m_rare->idleLoop.Reset();
        m_rare->stringMap.reset();
    }
    // Starts from the front each time, because a component that detaches may take others out with
    // it. The ManageMemberFunctionObject called from here is CBase's own, as the derived part and
    // its typed members are already gone.
    while (!m_components.empty())
        UnregisterFunctionObject(m_components.front().foid);
}

void CBase::RegisterThis()
{
    CMainManager* manager = GetMainManager();
    if (!GetGlobalData() || !Verify(manager))
        return;
    const CGeneralID<1000> id = manager->NewInstanceID(this);
    // Posted, not called: the constructors of derived classes have yet to run, and a virtual
    // Initialize called now would be CBase's.
    Verify(IsSucceeded(manager->PostMessage(id, id, MSG_INITIALIZE)));
}

void CBase::LeaveMainManager()
{
    if (m_queuedForDeletion)
        GetMainManager()->CancelDeletion(*this);
    ResetInstanceInfo();
}

void CBase::Init()
{
    // The flag is set before the call, so an Init from inside Initialize does nothing.
    if (!std::exchange(m_initialized, true))
        Initialize();
}

CBase* CBase::CloneBaseBody() const
{
    return new CBase(this);
}

CBase* CBase::CloneBase() const
{
    CBase* copy = CloneBaseBody();
    // With a context, the copy has also posted itself MSG_INITIALIZE; when that arrives Init has
    // already run, and Initialize is not repeated.
    if (Verify(copy))
        copy->Init();
    return copy;
}

void CBase::ResetInstanceInfo()
{
    if (CMainManager* manager = GetMainManager())
        manager->DeleteInstanceID(this);
    m_initialized = false;
}

Result CBase::Delete(bool /*keepTree*/)
{
    if (std::exchange(m_deleted, true))
        return RESULT_OK;
    // While a pin is held the object outlives this call, so it gives up its id and its place with
    // the manager now. Otherwise that is left to the destructor.
    if (CDeletionPin::IsHeld())
        LeaveMainManager();
    CDeletionPin::Free(std::unique_ptr<CBase>(this));
    return RESULT_OK;
}

// Name

bool CBase::SetInstanceName(const CBaseName& name)
{
    if (name.IsUnique()) {
        CMainManager* manager = GetMainManager();
        // A name under a stale id would never be released.
        if (!Verify(manager && manager->FindBase(GetID()) == this))
            return false;
        if (!manager->RegisterName(name.GetName(false), GetID())) {
            LogDebug("CBase::SetInstanceName - name[%s] already exists.", name.GetName(false).c_str());
            return false;
        }
    }
    // An object that never had a name needs no SRare just to have it cleared.
    if (m_rare || !name.IsEmpty())
        Rare().name = name;
    AfterSetInstanceName();
    return true;
}

CNetwork* CBase::GetNetwork() const
{
    return GetGlobalData() ? GetGlobalData()->GetNetwork() : nullptr;
}

// Components

/// A component taking its handlers back while it is out of the registry, for as long as it is in scope: its handlers
/// still reach it meanwhile, also while another component leaves during its leaving.
class CBase::CLeaving {
public:
    // Pushes itself on the owner's list of leaving components; the destructor pops it by restoring
    // the outer one. Nested departures therefore have to end in reverse order, as scopes do.
    CLeaving(CBase& owner, const CFunctionObject& component)
        : m_owner(owner), m_component(component), m_outer(std::exchange(owner.m_leaving, this))
    {}
    ~CLeaving() { m_owner.m_leaving = m_outer; }

    CLeaving(const CLeaving&) = delete;
    CLeaving& operator=(const CLeaving&) = delete;

    const CFunctionObject& GetComponent() const { return m_component; }
    const CLeaving* GetOuter() const { return m_outer; }

private:
    CBase& m_owner;
    const CFunctionObject& m_component;
    const CLeaving* m_outer;
};

CBase::CFOMapData* CBase::FindEntry(int foid)
{
    const auto entry = std::ranges::find(m_components, foid, &CFOMapData::foid);
    return entry != m_components.end() ? &*entry : nullptr;
}

// Leaves the reference count alone: the registry's reference passes to the caller, who must settle
// it. The owner is cleared only if it is this object, since a component can be registered with one
// object and owned by another.
CFunctionObject* CBase::TakeEntry(int foid)
{
    const auto entry = std::ranges::find(m_components, foid, &CFOMapData::foid);
    if (entry == m_components.end())
        return nullptr;
    CFunctionObject* component = entry->component;
    m_components.erase(entry);
    if (component->GetOwner() == this)
        component->SetOwner(nullptr);
    return component;
}

bool CBase::RegisterFunctionObject(int foid, CFunctionObject* component)
{
    if (!Verify(component && component->GetRoleID() == foid && !FindEntry(foid)))
        return false;

    const CDeletionPin pin;
    // An object has a handful of components, and every one of thousands keeps its registry: it grows by one.
    if (m_components.size() == m_components.capacity())
        m_components.reserve(m_components.size() + 1);
    // Inserting at the lower bound keeps the order: with ids 2 and 7 present, 5 goes between them.
    m_components.insert(std::ranges::lower_bound(m_components, foid, {}, &CFOMapData::foid), {foid, 0, component});
    component->AddReference();
    if (!component->GetOwner())
        component->SetOwner(this);
    ManageMemberFunctionObject(ManageFOMode::Register, foid, component);
    CFunctionObject::RenewLinkGeneration();
    return Verify(IsSucceeded(component->AttachTo(this)));
}

void CBase::UnregisterFunctionObject(int foid, bool release)
{
    CFunctionObject* component = TakeEntry(foid);
    if (!Verify(component))
        return;

    const CDeletionPin pin;
    {
        // The entry is already gone, so lookups made during DetachFrom find the component through
        // this instead.
        const CLeaving leaving(*this, *component);
        Verify(IsSucceeded(component->DetachFrom(this)));
    }
    if (release && component->GetReferenceCount() > 0)
        component->ReleaseReference();
    // Passes null, as nothing may touch the component after the release above. A typed member
    // drops its own reference here.
    ManageMemberFunctionObject(ManageFOMode::Unregister, foid, nullptr);
    CFunctionObject::RenewLinkGeneration();
}

// Settles the registry for a component that is being destroyed while still registered. DetachFrom
// is not called; the handlers are removed by key instead. An entry under the same id that holds
// another component is left alone.
void CBase::ForgetFunctionObject(CFunctionObject& dying)
{
    const int foid = dying.GetRoleID();
    const CFOMapData* entry = FindEntry(foid);
    if (!entry || entry->component != &dying)
        return;

    TakeEntry(foid);
    {
        const CLeaving leaving(*this, dying);
        UnregisterAllProcByKey(dying.GetComponentKey());
    }
    // Forget detaches a typed member without releasing, so its reference is still counted. A
    // component held by registry and member has two to settle, one held by the registry alone has
    // one.
    const bool wasMember = ManageMemberFunctionObject(ManageFOMode::Forget, foid, nullptr) == &dying;
    CFunctionObject::RenewLinkGeneration();
    // Only the count is settled: a component in its destructor is not deleted again.
    for (int held = wasMember ? 2 : 1; held > 0 && dying.GetReferenceCount() > 0; --held)
        dying.ReleaseReference();
}

CFunctionObject* CBase::FindHandlerComponent(int foid) const
{
    const auto entry = std::ranges::find(m_components, foid, &CFOMapData::foid);
    if (entry != m_components.end())
        return entry->component;
    for (const CLeaving* leaving = m_leaving; leaving; leaving = leaving->GetOuter()) {
        if (leaving->GetComponent().GetRoleID() == foid)
            return const_cast<CFunctionObject*>(&leaving->GetComponent());
    }
    return nullptr;
}

std::optional<int> CBase::FindHandlerComponentByKey(HandlerKey key) const
{
    for (const CFOMapData& entry : m_components) {
        if (entry.component->GetComponentKey() == key)
            return entry.foid;
    }
    for (const CLeaving* leaving = m_leaving; leaving; leaving = leaving->GetOuter()) {
        if (leaving->GetComponent().GetComponentKey() == key)
            return leaving->GetComponent().GetRoleID();
    }
    return std::nullopt;
}

CFunctionObject* CBase::GetFO(int foid)
{
    if (CFunctionObject* member = ManageMemberFunctionObject(ManageFOMode::Get, foid, nullptr))
        return member;
    const CFOMapData* entry = FindEntry(foid);
    return entry && entry->disableCount == 0 ? entry->component : nullptr;
}

bool CBase::EnableFO(int foid, bool enable)
{
    CFOMapData* entry = FindEntry(foid);
    // The count stays within 0 to 255: enabling a component that is not disabled is refused, as is
    // a 256th disabling. After two disablings the count is 2, and one enabling leaves it at 1,
    // still disabled.
    if (!Verify(entry) || !Verify(entry->disableCount != (enable ? 0 : UINT8_MAX)))
        return false;
    entry->disableCount += enable ? -1 : 1;
    CFunctionObject::RenewLinkGeneration();
    return true;
}

// Messages

Result CBase::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    if (message == MSG_RELEASE_ID) {
        ResetInstanceInfo();
        return RESULT_OK;
    }

    const CDeletionPin pin;
    if (message == MSG_STRING)
        return StringMessageProc(sender, data);
    if (message == MSG_INITIALIZE)
        Init();

    Result result = 0;
    if (const std::optional<Result> answer = CallHandlers(message, sender, message, data)) {
        result = *answer;
        if (!IsRunGroupMessageHandler(result, message))
            return result;
    }
    // Reached when the message's own chain gave no answer, or gave one and the class wants the
    // group as well. An answer from the group then replaces the first.
    if (const std::optional<Result> answer = CallHandlers(GetMessageGroup(message), sender, message, data))
        return *answer;
    // The group had no answer, so a nonzero one from the message's own chain stands, and
    // MSG_DELETE gets no default.
    if (result != 0)
        return result;

    if (message == MSG_DELETE && GetMainManager()) {
        GetMainManager()->DeleteThisLater(this);
        return RESULT_OK;
    }
    return RESULT_NOT_HANDLED;
}

Result CBase::StringMessageProc(const CGeneralID<1000>& sender, CMessageData* data)
{
    if (!m_rare || !m_rare->stringMap)
        return RESULT_NOT_HANDLED;
    const auto* nameAndValue = PayloadOf<STRING, STRING>(data);
    if (!Verify(nameAndValue))
        return RESULT_BAD_DATA;
    return m_rare->stringMap->CallHandlers(nameAndValue->first, sender, MSG_STRING, data).value_or(RESULT_NOT_HANDLED);
}

CBaseMessageMap<STRING>* CBase::GetStringMessageMap(bool create)
{
    if (!create)
        return m_rare ? m_rare->stringMap.get() : nullptr;
    std::unique_ptr<CBaseMessageMap<STRING>>& map = Rare().stringMap;
    if (!map)
        map = std::make_unique<CBaseMessageMap<STRING>>();
    return map.get();
}

Result CBase::UnregisterAllProcByKey(HandlerKey key)
{
    CBaseMessageMap::UnregisterAllProcByKey(key);
    if (m_rare && m_rare->stringMap)
        m_rare->stringMap->UnregisterAllProcByKey(key);
    return UnregisterIdleLoop(key);
}

// The frame

void CBase::PrefetchForRun(int depth) const
{
    if (depth == 0 && !m_components.empty())
        PrefetchBytes(m_components.data(), m_components.size() * sizeof(CFOMapData));
}

void CBase::Run(const SRunTimeData& time)
{
    if (!m_rare || !m_rare->idleLoop)
        return;
    const CDeletionPin pin;
    // The payload holds only a pointer to the caller's time, so a handler must not keep it beyond
    // the call.
    CTemplateMessageData<const SRunTimeData*> data(&time);
    m_rare->idleLoop->Call(GetID(), 0, &data);
}

CBase::SRare& CBase::Rare()
{
    if (!m_rare)
        m_rare = std::make_unique<SRare>();
    return *m_rare;
}

Result CBase::RegisterIdleLoop(HandlerRef handler, HandlerKey key)
{
    CReferenceGuard<CHandleObject>& loop = Rare().idleLoop;
    if (!loop)
        loop = MakeReference<CHandleObject>();
    return loop->RegisterHandler(std::move(handler), key);
}

Result CBase::UnregisterIdleLoop(HandlerKey key)
{
    if (!m_rare || !m_rare->idleLoop)
        return RESULT_NOT_HANDLED;
    CReferenceGuard<CHandleObject>& loop = m_rare->idleLoop;
    const Result result = loop->UnregisterHandler(key);
    // Dropping the empty loop lets Run return early again; RegisterIdleLoop makes a new one when
    // needed.
    if (!loop->HasHandlers())
        loop.Reset();
    return result;
}

} // namespace zarn
