/*
 * Joins position, bounding, render and node components into one object of a scene or GUI, which
 * can itself be a component of a logic object. Creation, loading and lookup reach the members
 * through ManageMemberFunctionObject, and a kind that is not found here is asked of the owner.
 * Loading settles which components exist before they read their own properties, and Initialize
 * adds defaults for those still lacking. World matrices spread from parent to child by message,
 * while run requests, kept by key, decide whether the main manager has the object in its run map.
 */
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"

#include "Base/BaseFramework/Objects/FunctionObjectFactory.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/Prefetch.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <algorithm>
#include <optional>
#include <span>

namespace zarn {

namespace {

constexpr const char* kSection = "CGraphicObject";
constexpr const char* kVersion = "CGraphicObject-2";

// Saved in place of a kind when the role is empty, which is why both lists below include it.
constexpr int kNoKind = 0;
constexpr int kBoundingKinds[] = {kNoKind, FOID_BOUNDING_INTERFACE, FOID_BOUNDING_SPHERE, FOID_BOUNDING_BOX};
constexpr int kRenderKinds[] = {kNoKind,          FOID_RENDER_OBJECT,   FOID_RENDER_2D,
                                FOID_RENDER_3D,   FOID_RENDER_RESOURCE, FOID_RENDER_REDIRECT_OBJECT,
                                FOID_RENDER_LINE, FOID_GRID_OBJECT};

/// Nothing when the section has ended or is malformed.
std::optional<int> ReadKind(CParamSet& section)
{
    const int kind = section.Read<int32_t>();
    return section.IsWrongFormat() ? std::nullopt : std::optional(kind);
}

bool IsOfFamily(std::optional<int> kind, std::span<const int> family)
{
    // A missing kind passes, so a section that ends early is no error. Only a kind from outside
    // the list is logged and turns the result of LoadSection into RESULT_BAD_DATA.
    if (!kind || std::ranges::find(family, *kind) != family.end())
        return true;
    LogDebug("CGraphicObject::LoadProperty - kind[0x%X] is of another family.", static_cast<unsigned>(*kind));
    return false;
}

int32_t KindOf(const CFunctionObject* component)
{
    return component ? component->GetFOID() : kNoKind;
}

} // namespace

// Life

CGraphicObject::CGraphicObject(CGlobalData* context, int foid, CDataStorage* properties)
    : CGraphicBase(context), CFunctionObject(foid)
{
    CGraphicObject::LoadProperty(properties);
}

CGraphicObject::CGraphicObject(const CGraphicObject* source) : CGraphicBase(source), CFunctionObject(source)
{
    // The copied motion asked to run before there was a graphic object to hear it.
    if (GetPositionObject()->GetMotionObject())
        RequestRun(this, RUN_MOTION, true, GetPositionObject());
}

CGraphicObject::~CGraphicObject() = default;

CGraphicObject::SRare& CGraphicObject::Rare()
{
    // Made on first use, so an object without such data carries no more than an empty pointer.
    if (!m_rare)
        m_rare = std::make_unique<SRare>();
    return *m_rare;
}

void CGraphicObject::DropRareIfUnused()
{
    // All three contents have to be at rest: a saved colour or an adopted owner keeps the block
    // after the last run request has gone. References got from Rare() must not be used after this.
    if (m_rare && m_rare->runRequests.empty() && !m_rare->savedGlobalColor && m_rare->adoptedOwner.IsNull())
        m_rare.reset();
}

void CGraphicObject::Initialize()
{
    CGraphicBase::Initialize();
    // Only gaps are filled, so components registered or loaded earlier stay. m_noDefaultRender
    // tells a render component that was saved as absent from one that has not been made yet.
    const bool isGUI = IsFOMember(FOID_GUI_OBJECT);
    if (!m_node)
        CreateComponent(FOID_GRAPHIC_NODE_OBJECT, FOID_GRAPHIC_NODE_OBJECT);
    if (!m_render && !m_noDefaultRender)
        CreateComponent(FOID_RENDER_OBJECT, isGUI ? FOID_RENDER_2D : FOID_RENDER_3D);
    if (!m_bounding)
        CreateComponent(FOID_BOUNDING_INTERFACE, isGUI ? FOID_BOUNDING_INTERFACE : FOID_BOUNDING_SPHERE);
    RegisterHandlers();
}

CReferenceGuard<CFunctionObject> CGraphicObject::CloneBody() const
{
    return MakeReference<CGraphicObject>(this);
}

CBase* CGraphicObject::CloneBaseBody() const
{
    // Detach hands the reference to the caller, where the temporary guard would drop it. The cast
    // goes by way of CGraphicObject because CBase and CFunctionObject are separate bases of it.
    return static_cast<CGraphicObject*>(Clone(GetGlobalData()).Detach());
}

Result CGraphicObject::Delete(bool keepTree)
{
    if (IsDeleted())
        return RESULT_OK;
    const CDeletionPin pin;
    // The branch goes as a whole: the node leaves its parent first, then the release travels
    // through the tree below. With keepTree, or without a node, only a reference to this object is
    // given up.
    if (CGraphicNodeObject* node = keepTree ? nullptr : m_node.Get()) {
        node->RemoveNode();
        return node->Traverse(TRAVERSE_RELEASE | TRAVERSE_REVERSE, {}, 0);
    }
    // While the owner holds several references, none of them is the caller's to drop.
    if (IsComponentOfOwner() && GetReferenceCount() > 1)
        return RESULT_FAIL;
    ReleaseReference();
    return RESULT_OK;
}

void CGraphicObject::DeleteThisFromReference()
{
    // The qualifier matters, as the override above would give up a reference where none is left to
    // give.
    CBase::Delete(true);
}

// Components

CFunctionObject* CGraphicObject::CreateComponent(int foid, int kind, CDataStorage* properties)
{
    CFunctionObjectFactory* factory = GetGlobalData() ? GetGlobalData()->GetFactory() : nullptr;
    if (!Verify(factory))
        return nullptr;
    // The guard holds the new component until the registration has taken it, so one that is
    // refused does not leak. The caller gets a borrowed pointer.
    const auto component = factory->Create(foid, kind, properties);
    return component && RegisterFunctionObject(foid, component.Get()) ? component.Get() : nullptr;
}

bool CGraphicObject::SetBoundingInterface(CBoundingInterface* bounding)
{
    if (!Verify(bounding))
        return false;
    // Unregistering the present component only to register it again could drop its last reference
    // in between.
    if (m_bounding == bounding)
        return true;
    if (m_bounding)
        UnregisterFunctionObject(FOID_BOUNDING_INTERFACE);
    RegisterFunctionObject(FOID_BOUNDING_INTERFACE, bounding);
    // Reads the member and not the registration's result, so it tells whether the object now has a
    // bounding.
    return static_cast<bool>(m_bounding);
}

CFunctionObject* CGraphicObject::ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component)
{
    // For the kinds that only name a member a second time.
    const auto alias = [&](CFunctionObject* member) { return Verify(mode == ManageFOMode::Get) ? member : component; };

    switch (foid) {
    case FOID_POSITION_OBJECT:
        // The position is a member of CGraphicBase, which handles it below.
        break;
    case FOID_BOUNDING_INTERFACE:
        return GeneralManageMemberFunctionObject(m_bounding, mode, component);
    case FOID_GRAPHIC_NODE_OBJECT:
        return GeneralManageMemberFunctionObject(m_node, mode, component);
    case FOID_RENDER_OBJECT:
        return GeneralManageMemberFunctionObject(m_render, mode, component);
    case FOID_NODE_OBJECT:
        return alias(m_node.Get());
    default:
        // The object's own kinds come before those of its render component. These names serve
        // lookups only: any other mode fails the check and gets its component back with nothing
        // stored.
        if (foid == FOID_GRAPHIC_OBJECT || IsFOMember(foid))
            return alias(this);
        if (m_render && m_render->IsFOMember(foid))
            return alias(m_render.Get());
    }
    CFunctionObject* member = CGraphicBase::ManageMemberFunctionObject(mode, foid, component);
    // Only a lookup goes on to the owner. Registering and removing stay with this object.
    return !member && mode == ManageFOMode::Get ? AskOwnerFor(foid) : member;
}

CFunctionObject* CGraphicObject::AskOwnerFor(int kind)
{
    // A logic object passes the question back to its graphic object.
    CBase* owner = GetOwner();
    // This breaks the circle: the object asks its owner for a kind, the owner asks back for the
    // same kind, and that second question ends here with null.
    if (!owner || kind == m_kindAskedOfOwner)
        return nullptr;
    // Set before the object's own GetFO below, so that this lookup cannot go to the owner and ends
    // with what the object has itself.
    const CScopedValue asking(m_kindAskedOfOwner, kind);
    // A script of its own comes before the owner's.
    CFunctionObject* own = kind == FOID_SCRIPT_LOADER ? GetFO(kind) : nullptr;
    return own ? own : owner->GetFO(kind);
}

// Properties

Result CGraphicObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // LoadSection reads in this same order: bounding kind, render kind, order type, order number.
    // A change here needs one there, and a new version.
    storage->WriteSection(kSection, kVersion)
        << KindOf(m_bounding.Get()) << KindOf(m_render.Get())
        << static_cast<uint16_t>(GetRenderOrderType(m_renderOrder)) << GetRenderOrderNumber(m_renderOrder);

    const CFunctionObject* const members[] = {GetPositionObject(), m_bounding.Get(), m_render.Get(), m_node.Get()};
    for (const CFunctionObject* member : members) {
        if (member)
            member->SaveProperty(storage);
    }
    return RESULT_OK;
}

Result CGraphicObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    const CDeletionPin pin;
    const Result result = LoadSection(storage);

    // Collected only after LoadSection, which may have replaced the bounding and the render
    // component. The members load even if the section was bad, and its result is still what the
    // caller gets.
    CFunctionObject* const members[] = {GetPositionObject(), m_bounding.Get(), m_render.Get(), m_node.Get()};
    for (CFunctionObject* member : members) {
        if (member)
            member->LoadProperty(storage);
    }
    return result;
}

Result CGraphicObject::LoadSection(CDataStorage* storage)
{
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    // A storage without this section is no error. What is missing, the node included, is then left
    // to Initialize.
    if (!section)
        return RESULT_OK;

    const std::optional<int> boundingKind = ReadKind(*section);
    const std::optional<int> renderKind = ReadKind(*section);
    // Of a section with another version only the two kinds are read, and the render order stays as
    // it is.
    if (version == kVersion) {
        const auto type = section->Read<uint16_t>(GetRenderOrderType(m_renderOrder));
        const auto number = section->Read(GetRenderOrderNumber(m_renderOrder));
        // Tested as a number, because the cast would let a value from outside the enum through. A
        // bad type leaves the number unchanged too.
        if (Verify(type < RENDER_ORDER_COUNT))
            SetRenderOrder(static_cast<RenderOrder>(type), number, true);
    }

    const bool boundingFits = IsOfFamily(boundingKind, kBoundingKinds);
    // A saved kNoKind leaves the present bounding alone, unlike the render component below, which
    // it removes.
    if (boundingFits && boundingKind.value_or(kNoKind) != kNoKind)
        LoadMember(m_bounding.Get(), FOID_BOUNDING_INTERFACE, *boundingKind, storage);

    const bool renderFits = IsOfFamily(renderKind, kRenderKinds);
    if (renderFits && renderKind) {
        // A render kind of 0 sets the mark, and LoadMember then unregisters the present component
        // and creates none. Without the mark, Initialize would put a default in its place.
        m_noDefaultRender |= *renderKind == kNoKind;
        LoadMember(m_render.Get(), FOID_RENDER_OBJECT, *renderKind, storage);
    }

    if (!m_node)
        CreateComponent(FOID_GRAPHIC_NODE_OBJECT, FOID_GRAPHIC_NODE_OBJECT, storage);
    return boundingFits && renderFits ? RESULT_OK : RESULT_BAD_DATA;
}

void CGraphicObject::LoadMember(const CFunctionObject* present, int foid, int kind, CDataStorage* storage)
{
    // A component of the right kind is kept, and an empty role with kNoKind ends here too. If a
    // sphere is present and a box was saved, the sphere is unregistered and the box created from
    // the storage.
    if (KindOf(present) == kind)
        return;
    if (present)
        UnregisterFunctionObject(foid);
    if (kind != kNoKind)
        CreateComponent(foid, kind, storage);
}

// The place

Result CGraphicObject::CalcWorldMatrix(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    CPositionObject* position = GetPositionObject();
    if (!position)
        return RESULT_NOT_HANDLED;

    const CMatrix4* parentMatrix = nullptr;
    // For a root, or under a parent without a position, the matrix pointer stays null.
    if (const CPositionObject* parent = m_node ? PositionOf(m_node->GetParentOwner()) : nullptr) {
        // Where a parent in the world shows in the window, only the camera that draws it can say.
        const bool needsCamera = position->IsMatViewCoord() && !parent->IsMatViewCoord();
        // An object in window coordinates under a parent in the world takes the matrix from the
        // payload. When the message brings none, its matrix and its whole branch stay as they
        // were, and the answer is still OK.
        parentMatrix = needsCamera ? PointerPayloadOf<CMatrix4>(data) : &parent->GetWorldMatrix();
        if (!parentMatrix)
            return RESULT_OK;
    }

    const CDeletionPin pin;
    // Has to come before the children are told, as they read this matrix through their parent's
    // position.
    position->CalcWorldMatrix(parentMatrix);
    SendToOwner(sender, message, data);
    CalcOtherData();

    // The answer is that of the last child asked, or OK when there is none.
    Result result = RESULT_OK;
    if (!m_node)
        return result;
    // Each child passes the message on to its own children.
    for (CNodeObject::CChildWalk walk(*m_node); CNodeObject* child = walk.Next();) {
        if (CBase* object = child->GetOwner())
            result = object->MessageProc(sender, message, data);
    }
    return result;
}

// Running

void CGraphicObject::Run(const SRunTimeData& time)
{
    const CDeletionPin pin;
    InnerRun(time);
}

/// What a step of motion reads: the components, the owner that hears of the move, and the motion itself.
void CGraphicObject::PrefetchForRun(int depth) const
{
    // Depth 0 fetches what this object points to directly, depth 1 what lies behind that. Depth 1
    // reads the position and the owner themselves, so it pays off only after an earlier call with
    // depth 0.
    CGraphicBase::PrefetchForRun(depth);
    const CPositionObject* position = GetPositionObject();
    if (depth == 0) {
        PrefetchObject(position);
        PrefetchObject(m_node.Get());
        PrefetchObject(m_render.Get());
        PrefetchObject(m_bounding.Get());
        PrefetchObject(GetOwner());
    } else if (depth == 1) {
        PrefetchObject(position ? position->GetMotionObject() : nullptr);
        if (const CBase* owner = GetOwner())
            owner->PrefetchForRun(0);
    }
}

Result CGraphicObject::InnerRun(const SRunTimeData& time)
{
    CGraphicBase::Run(time);
    // Hiding stops only the render component, while the idle loop and the motion have already run.
    // The members are read after them, since their handlers may have changed the components.
    if (m_render && !(m_node && m_node->HasFlag(NODE_HIDDEN)))
        m_render->Run(time);
    return RESULT_OK;
}

Result CGraphicObject::NeedToRunHandler(CMessageData* data)
{
    const SNeedToRunData* change = PayloadOf<SNeedToRunData>(data);
    if (!change)
        return RESULT_OK;

    // Only a request that is on makes the list.
    if (change->on || m_rare) {
        // Each key has one entry. If a key turns on bit 1 and then bit 2, its entry holds 3;
        // turning off 1 leaves 2, and turning off 2 leaves 0, which erases the entry. Turning off
        // an unknown key changes nothing.
        auto& requests = Rare().runRequests;
        const auto request = std::ranges::find(requests, change->key, &SRunRequest::key);
        if (request == requests.end()) {
            if (change->on)
                requests.push_back({change->key, change->bits});
        } else if (change->on) {
            request->bits |= change->bits;
        } else if ((request->bits &= ~change->bits) == 0) {
            requests.erase(request);
        }
    }

    // Rebuilt from all entries, because another key may still want a bit that this one has given
    // up.
    m_runBits = 0;
    if (m_rare)
        for (const SRunRequest& each : m_rare->runRequests)
            m_runBits |= each.bits;

    // The object stays in the run map as long as one request is left, whatever its key.
    if (CMainManager* manager = GetMainManager()) {
        if (!m_rare || m_rare->runRequests.empty())
            manager->DeleteRunMap(this);
        else
            manager->InsertRunMap(RunOrder::Object, this);
    }
    // Comes last, when nothing here reads the list any more.
    DropRareIfUnused();
    return RESULT_OK;
}

} // namespace zarn
