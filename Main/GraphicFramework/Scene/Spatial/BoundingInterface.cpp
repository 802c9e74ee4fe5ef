/*
 * Keeps an object's rectangle in its own coordinates, with a whole rectangle that takes in its
 * reachable children, and brings window points into that space for hit tests. A change in
 * SetViewRect is told to the owner, may lay it out again, and posts MSG_RECALC_BOUNDING_RECT. The
 * handler of that message works out the whole rectangle and hands the message to the parent, so a
 * change climbs the tree until a level comes out the same. The less common state lies in SRare,
 * which is allocated when it is first needed.
 */
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"

#include "Base/BaseFramework/Objects/MainManager.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Include/ScopedValue.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"

#include <memory>
#include <optional>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kSection = "CBoundingInterface";
constexpr const char* kVersion = "CBoundingInterface-2";

// Flags outside this mask, such as BOUNDING_SECOND_COLOR and BOUNDING_IGNORE_CHILDREN, are neither
// saved nor changed by loading.
constexpr uint16_t kSavedFlags = BOUNDING_DRAW | BOUNDING_NO_PROPAGATION | BOUNDING_ALWAYS_VISIBLE |
                                 BOUNDING_FROM_RENDER | BOUNDING_ONLY_FOR_BOXES | BOUNDING_ONLY_FOR_LINES |
                                 BOUNDING_FIXED_SCALE;

/// A child with either flag is no part of its parent's whole rectangle.
constexpr unsigned kUnreachableNode = NODE_HIDDEN | NODE_IGNORE_INPUT;

constexpr uint32_t kDefaultColor = 0xFF808080;
constexpr uint32_t kDefaultSecondColor = 0xFF00C800;

/// A layout and a rectangle change each other until both are stable, which under a rotation they may never be.
constexpr uint8_t kMaxLayoutDepth = 4;

/// Null also for an object in world coordinates, whose layout is idle.
const CLayoutObject* FindLayout(CBase* object)
{
    CPositionObject* position = PositionOf(object);
    return position && position->IsMatViewCoord() ? position->GetLayoutObject() : nullptr;
}

// Looks at the direct children only.
bool HasLaidOutChild(CBase* object)
{
    const CNodeObject* node = NodeOf(object);
    for (const CNodeObject* child = node ? node->GetChild() : nullptr; child; child = child->GetNext()) {
        if (FindLayout(child->GetOwner()))
            return true;
    }
    return false;
}

bool IsSizedByChildren(CBase* object)
{
    const CLayoutObject* layout = FindLayout(object);
    return layout && layout->HasFlag(LAYOUT_WIDTH_FROM_CHILDREN | LAYOUT_HEIGHT_FROM_CHILDREN);
}

} // namespace

// Posted to the id, not sent, so the rectangles are worked out after the change that asked for it.
// A null object or one without a manager is passed over.
void PostRecalcBoundingRect(CBase* object)
{
    if (CMainManager* manager = object ? object->GetMainManager() : nullptr)
        manager->PostMessage({}, object->GetID(), MSG_RECALC_BOUNDING_RECT, nullptr, 0, true);
}

// State that many objects never need. While it is missing, the getters answer with the defaults or
// the plain view rectangle.
struct CBoundingInterface::SRare {
    /// The inverse of the world matrix, which is kept until that changes: every pointer message asks for it.
    struct SInverse {
        // The two start as a matching pair, so an identity world matrix needs no inversion.
        CMatrix4 world = kIdentityMatrix;
        CMatrix4 inverse = kIdentityMatrix;
    };

    // Empty until the first MSG_RECALC_BOUNDING_RECT has been handled.
    std::optional<CRect4> wholeRect;
    uint32_t color = kDefaultColor;
    uint32_t secondColor = kDefaultSecondColor;
    std::unique_ptr<SInverse> inverse; ///< Apart, since it is four times the rest and GUI parents need only the rest.
};

CBoundingInterface::CBoundingInterface(int foid, CDataStorage* properties) : CFunctionObject(foid)
{
    // A virtual call would not reach a derived class from here, so a class with a section of its
    // own loads it in its own constructor, as CBoundingBox does.
    CBoundingInterface::LoadProperty(properties);
}

CBoundingInterface::CBoundingInterface(const CBoundingInterface* source) : CFunctionObject(source) {}

CBoundingInterface::~CBoundingInterface() = default;

// Const, because the cache of the inverse is filled from const methods.
CBoundingInterface::SRare& CBoundingInterface::Rare() const
{
    if (!m_rare)
        m_rare = std::make_unique<SRare>();
    return *m_rare;
}

const CRect4& CBoundingInterface::GetViewRectIncludingAllChilds() const
{
    return m_rare && m_rare->wholeRect ? *m_rare->wholeRect : m_viewRect;
}

uint32_t CBoundingInterface::GetRenderColor() const
{
    return m_rare ? m_rare->color : kDefaultColor;
}

void CBoundingInterface::SetRenderColor(uint32_t color)
{
    // The default colour needs no allocation, but once there is an SRare it has to be written too,
    // or the earlier colour would stay.
    if (m_rare || color != kDefaultColor)
        Rare().color = color;
}

void CBoundingInterface::SetRenderSecondColor(uint32_t color)
{
    if (m_rare || color != kDefaultSecondColor)
        Rare().secondColor = color;
}

uint32_t CBoundingInterface::GetCurrentColor() const
{
    if (!HasFlag(BOUNDING_SECOND_COLOR))
        return GetRenderColor();
    return m_rare ? m_rare->secondColor : kDefaultSecondColor;
}

CReferenceGuard<CFunctionObject> CBoundingInterface::CloneBody() const
{
    return MakeReference<CBoundingInterface>(this);
}

Result CBoundingInterface::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    CParamSet* section = storage->ReadSection(kSection, &version);
    // A missing or unreadable section is no failure: the object keeps what it has.
    if (!section || section->IsWrongFormat())
        return RESULT_OK;

    // SetViewRect sends a message, and its handlers must not delete this component while there is
    // more to read.
    const CDeletionPin pin;
    SetViewRect(section->Read(m_viewRect));
    // Done for every version, so a section of another version leaves all the saved flags off,
    // while colour and fill stay as they are.
    ResetFlag(kSavedFlags);
    if (version == kVersion) {
        // The reads follow the order of the writes in SaveProperty. The colour goes through a
        // local variable, so that a default one allocates nothing.
        uint32_t color = GetRenderColor();
        *section >> AsULong(color) >> m_fill;
        SetRenderColor(color);
        // The mask keeps a stored value from setting flags that are not meant to be saved.
        SetFlag(static_cast<uint16_t>(section->Read<int32_t>() & kSavedFlags));
    }
    return RESULT_OK;
}

Result CBoundingInterface::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    storage->WriteSection(kSection, kVersion)
        << m_viewRect << ULong(GetRenderColor()) << m_fill << static_cast<int32_t>(GetFlag() & kSavedFlags);
    return RESULT_OK;
}

Result CBoundingInterface::AttachTo(CBase* owner)
{
    if (!Verify(owner))
        return RESULT_FAIL;
    const HandlerKey key = GetComponentKey();
    owner->RegisterMessageProc(MSG_RECALC_BOUNDING_RECT, this, &CBoundingInterface::RecalcWholeBoundingRect, key);
    owner->RegisterMessageProc(MSG_FLAG_CHANGED, this, &CBoundingInterface::NodeFlagChangedHandler, key);
    return CFunctionObject::AttachTo(owner);
}

Result CBoundingInterface::MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    // The rectangle is taken from the box, and the message still goes on to the base.
    if (const CBox* box = message == MSG_BOUNDING ? PayloadOf<CBox>(data) : nullptr)
        SetViewRect(CRect4(*box));
    return CFunctionObject::MessageProc(sender, message, data);
}

Result CBoundingInterface::Render(CWindowManagerBase* manager) const
{
    CGraphicAPI* device = DeviceOf(manager);
    if (!Verify(device))
        return RESULT_FAIL;
    // A frame that draws into a texture turns its content over.
    const CResetFaceCullingGuard bothSides(device, true);
    // A fully transparent colour draws nothing, and that counts as success.
    if (AlphaOf(GetCurrentColor()) != 0)
        device->DrawRectangle(m_viewRect, GetCurrentColor(), m_fill);
    return RESULT_OK;
}

// Changes of the rectangles

void CBoundingInterface::SetViewRect(const CRect4& rect)
{
    const CRect4 old = m_viewRect;
    m_viewRect.Set(rect.left, rect.top, rect.right, rect.bottom);
    CBase* owner = GetOwner();
    // Compares what was stored, and ends here without an owner: the rectangle is then set with
    // nobody told.
    if (m_viewRect == old || !owner)
        return;

    const CDeletionPin pin;
    CTemplateMessageData2<CRect4, CRect4> change(old, m_viewRect);
    owner->SendToSelf(MSG_VIEW_RECT_CHANGED, &change);
    // A layout depends on the rectangle in two ways: the owner's own, and those of children that
    // are placed within it.
    if (FindLayout(owner) || HasLaidOutChild(owner))
        RecalcLayout();
    if (!HasFlag(BOUNDING_NO_PROPAGATION))
        PostRecalcBoundingRect(owner);
}

void CBoundingInterface::RecalcLayout()
{
    CPositionObject* position = PositionOf(GetOwner());
    // RecalcMatrix may come back here through SetViewRect. Calls run at depths 0 to 3, and one
    // that arrives at depth 4 returns and leaves the rectangle as it stands.
    if (!position || m_layoutDepth == kMaxLayoutDepth)
        return;
    const CScopedValue<uint8_t> deeper(m_layoutDepth, m_layoutDepth + 1);
    position->RecalcMatrix();
}

CRect4 CBoundingInterface::CalcWholeRect() const
{
    // A rectangle that is sized by its children must not count itself, or it could grow with them
    // but never shrink again.
    CRect4 whole = IsSizedByChildren(GetOwner()) ? CRect4() : m_viewRect;
    if (HasFlag(BOUNDING_IGNORE_CHILDREN))
        return whole;
    // The caller has made sure that the owner has a node.
    for (const CNodeObject* child = NodeOf(GetOwner())->GetChild(); child; child = child->GetNext()) {
        const CBoundingInterface* bounding = BoundingOf(child->GetOwner());
        const CPositionObject* position = PositionOf(child->GetOwner());
        // The child's whole rectangle already holds its own children, so one level is enough. If
        // this one spans 0,0 to 100,50 and a child of 40 by 40 is moved by 80,20, the child covers
        // 80,20 to 120,60 and the whole becomes 0,0 to 120,60.
        if (bounding && position && !child->HasFlag(kUnreachableNode))
            whole += position->GetRelativeMatrix() * bounding->GetViewRectIncludingAllChilds();
    }
    return whole;
}

Result CBoundingInterface::RecalcWholeBoundingRect(const CGeneralID<1000>& sender, int message, CMessageData* data)
{
    const CGraphicNodeObject* node = NodeOf(GetOwner());
    if (!node)
        return RESULT_FAIL;
    std::optional<CRect4>& whole = Rare().wholeRect;
    // The first time, an empty result counts as no change and does not climb.
    const CRect4 old = whole.value_or(CRect4());
    whole = CalcWholeRect();
    if (whole == old)
        return RESULT_OK;

    // The owner takes its new size from the children before the parent measures it.
    if (IsSizedByChildren(GetOwner()))
        RecalcLayout();
    // Handed on directly, not posted, so the whole chain of parents is done within one message.
    if (CBase* parent = node->GetParentOwner())
        parent->MessageProc(sender, message, data);
    return RESULT_OK;
}

Result CBoundingInterface::NodeFlagChangedHandler(CMessageData* data)
{
    const auto* change = PayloadOf<unsigned, bool>(data);
    if (!Verify(change))
        return RESULT_INVALID_CALL;
    const CGraphicNodeObject* node = NodeOf(GetOwner());
    // Hiding or showing a node leaves its own rectangle alone and changes only what the parent
    // counts, so the parent is asked. A root has none, which the call accepts.
    if (node && (change->first & kUnreachableNode) && !HasFlag(BOUNDING_NO_PROPAGATION))
        PostRecalcBoundingRect(node->GetParentOwner());
    return RESULT_OK;
}

// Window coordinates

const CPositionObject* CBoundingInterface::FindPosition() const
{
    const CPositionObject* position = PositionOf(GetOwner());
    // Having no owner is a normal state and raises no check; an owner without a position is a
    // failed one.
    return GetOwner() && Verify(position) ? position : nullptr;
}

const CMatrix4* CBoundingInterface::FindWorldMatrix() const
{
    const CPositionObject* position = FindPosition();
    return position ? &position->GetWorldMatrix() : nullptr;
}

CRect4 CBoundingInterface::ToWindow(const CRect4& rect) const
{
    const CMatrix4* world = FindWorldMatrix();
    // Without a position, local and window coordinates are taken as the same.
    return world ? *world * rect : rect;
}

const CMatrix4& CBoundingInterface::GetWindowToLocalMatrix() const
{
    const CMatrix4* world = FindWorldMatrix();
    if (!world)
        return kIdentityMatrix;
    std::unique_ptr<SRare::SInverse>& inverse = Rare().inverse;
    if (!inverse)
        inverse = std::make_unique<SRare::SInverse>();
    // Compared by value, so whatever has changed the world matrix, a stale inverse is never
    // returned. The reference that goes out shows the new inverse after the next such change.
    if (inverse->world != *world)
        *inverse = {*world, world->Invert()};
    return inverse->inverse;
}

CPoint2 CBoundingInterface::GetWindow2Local(const CPoint2& point) const
{
    return CPoint2(GetWindowToLocalMatrix() * CVector3(point));
}

bool CBoundingInterface::CheckInRect(const CPoint2& point, bool includeChildren) const
{
    // An object that is scaled to nothing has no inverse, and would find every point at its own origin.
    const CMatrix4& toLocal = GetWindowToLocalMatrix();
    // The whole rectangle is the one from the last recalculation, and can lag behind a change
    // whose message is still waiting.
    const CRect4& rect = includeChildren ? GetViewRectIncludingAllChilds() : m_viewRect;
    return toLocal != kZeroMatrix && rect.IsIn(CPoint2(toLocal * CVector3(point)));
}

} // namespace zarn
