#pragma once

#include "Base/BaseFramework/Objects/PoolAllocator.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicFramework/Scene/Object/GraphicBase.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/GraphicFramework/Scene/Object/RenderOrder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zarn {

class CBoundingInterface;
class CGraphicNodeObject;
class CRenderObject;
class CWindowManagerBase;

/// Base of everything visible. It is an engine object and a component at once, so it can stand alone or be the
/// visible form of another object, its owner. It has a position, a tree node, bounds and a render component.
///
/// Its references decide its life. One that stands alone keeps the reference that it was made with (`new`, or Detach
/// on the factory's guard) until MSG_DELETE or Delete ends it. One that is registered lives by its owner's references.
class CGraphicObject : public CGraphicBase, public CFunctionObject {
public:
    explicit CGraphicObject(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    /// Takes the position alone: Clone loads the rest.
    explicit CGraphicObject(const CGraphicObject* source);
    ~CGraphicObject() override;

    int GetFOID() const override { return FOID_GRAPHIC_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_GRAPHIC_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    /// Without `keepTree` it leaves its parent and deletes its subtree, but for those that are shared.
    /// With it, or without a node, it drops one reference.
    Result Delete(bool keepTree) override;

    // Components. Each is null until Initialize or the properties have made it, and scripts can take it away.

    CGraphicNodeObject* GetNodeObject() const { return m_node.Get(); }
    CBoundingInterface* GetBoundingInterface() const { return m_bounding.Get(); }
    CRenderObject* GetRenderObject() const { return m_render.Get(); }
    /// Replaces the bounds, and takes references of its own.
    bool SetBoundingInterface(CBoundingInterface* bounding);

    // The owner

    /// The object on which this one is registered or else, while it lives, the one adopted from the tree above.
    /// CFunctionObject::GetOwner knows only the first.
    CBase* GetOwner() const;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    // Messages

    /// Whether a message is meant for the visible form of an object: input, or the graphic group.
    static bool CheckGraphicObjectMessageID(int message);

    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result SendToOwner(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// Also brings the subtree up to date. A GUI object below a 3D one needs the parent's matrix as a `CMatrix4*`.
    Result CalcWorldMatrix(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    /// With a (CBase*, true) payload it adopts that owner unless it has one; with false it lets that owner go.
    virtual Result SetOwnerDataHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);

    // Drawing

    /// Draws the object and, unless `selfOnly`, its subtree and then, unless `noSiblings`, the siblings after it.
    virtual Result Render(CWindowManagerBase* manager, bool selfOnly, bool noSiblings);
    /// Starts to bring what Render reads into the processor's cache.
    void PrefetchForRender() const;
    /// The camera that a view shows; the null id for anything else.
    virtual CGeneralID<1000> GetShownCamera() const { return {}; }

    /// With `considerAlpha`, an object whose colour is translucent comes no earlier than RENDER_ORDER_TRANSLUCENT.
    uint32_t GetRenderOrder(bool considerAlpha) const;
    /// Keeps the present number unless `setNumber`.
    void SetRenderOrder(RenderOrder type, uint16_t number, bool setNumber);

    // Running

    void Run(const SRunTimeData& time) override;
    void PrefetchForRun(int depth) const override;
    /// The RunBit values that anybody has asked for.
    uint32_t GetRunBits() const { return m_runBits; }

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    /// Goes through Clone, so a derived class overrides only CloneBody.
    CBase* CloneBaseBody() const override;
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;
    void DeleteThisFromReference() override;

    /// Makes a component of any layer's kind and registers it. Null when that fails.
    CFunctionObject* CreateComponent(int foid, int kind, CDataStorage* properties = nullptr);
    /// Whether it is its owner's visible form, and has not merely adopted that owner.
    bool IsComponentOfOwner() const { return CFunctionObject::GetOwner() != nullptr; }

    /// The steps of drawing. The children are drawn between InnerRender and AfterRender.
    virtual Result CanRender(CWindowManagerBase* /*manager*/) { return RESULT_OK; }
    virtual Result BeforeRender(CWindowManagerBase* manager);
    virtual Result InnerRender(CWindowManagerBase* manager);
    virtual Result AfterRender(CWindowManagerBase* manager);

    virtual Result InnerRun(const SRunTimeData& time);
    virtual Result InnerAttach(CBase* child);
    virtual Result InnerDetach(CBase* /*child*/) { return RESULT_OK; }
    /// Called whenever the world matrix has been computed.
    virtual void CalcOtherData() {}

    /// The handlers of the two groups. Here they pass the message to the owner.
    virtual Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);
    virtual Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data);
    virtual Result FlagChangedHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    virtual Result SetTransmitterHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    virtual Result ResetTransmitterHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);

    Result DeleteHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// The subtree loses its ids now, and is freed by the next garbage collection.
    Result CloseHandler();

private:
    struct SRunRequest {
        const void* key;
        uint32_t bits;
    };

    void RegisterHandlers();
    CFunctionObject* AskOwnerFor(int kind);
    void LoadMember(const CFunctionObject* present, int foid, int kind, CDataStorage* storage);
    Result LoadSection(CDataStorage* storage);

    Result HandleAndPassOn(const CGeneralID<1000>& sender, int message, CMessageData* data);
    void PointerLeft(CMessageData* data);
    void SpreadOwner(CBase* owner, bool attach);
    Result FollowTransmitter(const CGeneralID<1000>& sender, CMessageData* data, bool attach);
    Result NeedToRunHandler(CMessageData* data);
    Result CloneHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result SetFocusHandler();
    Result ResetFocusHandler();
    Result BeforeRelease();

    /// What few objects have: made on first need, and kept until the object goes.
    struct SRare {
        std::vector<SRunRequest, CPoolAllocator<SRunRequest>> runRequests;
        std::optional<CVector4> savedGlobalColor; ///< From BeforeRender to AfterRender, when it tints its subtree.
        CGeneralID<1000> adoptedOwner;
    };
    SRare& Rare();
    /// Lets the rare part go once it holds nothing: most objects need it only while they fade in.
    void DropRareIfUnused();
    CGeneralID<1000> AdoptedOwner() const { return m_rare ? m_rare->adoptedOwner : CGeneralID<1000>(); }
    /// The colour saved for the subtree, which it leaves empty. Without one the rare part is not read: a draw of an
    /// object that has one for its run requests would wait for it on memory.
    std::optional<CVector4> TakeSavedColor();
    void SaveColor(const CVector4& color);

    // The small members first, where they fill the end of the component base's last word.
    bool m_noDefaultRender = false;
    bool m_colorSaved = false; ///< The rare part holds a saved colour.
    int m_kindAskedOfOwner = 0;
    CReferenceGuard<CBoundingInterface> m_bounding;
    CReferenceGuard<CGraphicNodeObject> m_node;
    CReferenceGuard<CRenderObject> m_render;
    uint32_t m_renderOrder = MakeRenderOrder(RENDER_ORDER_DEFAULT, 0);
    uint32_t m_runBits = 0;
    std::unique_ptr<SRare> m_rare;
};

} // namespace zarn
