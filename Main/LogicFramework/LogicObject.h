#pragma once

#include "Base/BaseFramework/Objects/Base.h"

namespace zarn {

class CGraphicObject;
class CLogicInfo;
class CLogicNodeObject;

/// The classes of logic objects. Scripts use these numbers.
enum class LogicObjectType : int { Logic = 0, Client = 1, Space = 2, Camera = 3 };

/// The engine object that pages build their scenes from. It has a logic info, a place in the logic tree and at most
/// one graphic object, whose components it offers as its own. Deleting it deletes its logic subtree.
class CLogicObject : public CBase {
public:
    explicit CLogicObject(CGlobalData* context = nullptr);
    CLogicObject(CGlobalData* context, const STRING& name, bool local);
    /// Takes the values of the logic info, but no graphic object and no links.
    explicit CLogicObject(const CLogicObject* source);
    ~CLogicObject() override;

    virtual LogicObjectType GetObjectType() const { return LogicObjectType::Logic; }
    /// True for its own type and for those of its bases.
    virtual bool IsInObjectType(LogicObjectType type) const { return type == LogicObjectType::Logic; }

    CLogicInfo* GetLogicInfo() const { return m_info.Get(); }
    /// Null until it is initialised.
    CLogicNodeObject* GetLogicNode() const { return m_node.Get(); }
    /// Null unless one is registered as FOID_GRAPHIC_OBJECT.
    CGraphicObject* GetGraphicObject() const { return m_graphic.Get(); }

    /// Some graphic messages that it does not handle go on to its graphic object.
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    void Run(const SRunTimeData& time) override { InnerRun(time); }
    Result Delete(bool keepTree) override;

protected:
    void Initialize() override;
    CBase* CloneBaseBody() const override { return new CLogicObject(this); }
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;

    virtual Result InnerRun(const SRunTimeData& time);
    /// Both subtrees lose their ids and leave their parents now, and are freed by the next garbage collection.
    virtual Result DeleteHandler();
    virtual Result FindByFindDataHandler(CMessageData* data);

private:
    Result Forward(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result SendToGraphic(const CGeneralID<1000>& sender, int message, CMessageData* data);
    CFunctionObject* FindInGraphic(int kind) const;
    void ReleaseGraphicIDs();
    void ReleaseGraphic();

    CReferenceGuard<CLogicInfo> m_info;
    CReferenceGuard<CLogicNodeObject> m_node;
    CReferenceGuard<CGraphicObject> m_graphic;
    bool m_forwarding = false;
};

} // namespace zarn
