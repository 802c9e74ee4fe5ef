#pragma once

#include "Main/GraphicFramework/Scene/Spatial/BlockManager.h"
#include "Main/LogicFramework/ClientObject.h"

namespace zarn {

/// The root of a 3D world. It has two block indexes: the graphic objects below it join one, in which cameras and
/// collisions look, and the client objects below it the other, in which searches do.
class CSpace : public CClientObject {
public:
    /// A clone has new, empty indexes.
    using CClientObject::CClientObject;

    LogicObjectType GetObjectType() const override { return LogicObjectType::Space; }
    bool IsInObjectType(LogicObjectType type) const override
    {
        return type == LogicObjectType::Space || CClientObject::IsInObjectType(type);
    }

    /// An unseen 3D object for others to hang from, unless it has a graphic object.
    void CreateDefaultGraphicObject();

protected:
    void Initialize() override;
    CBase* CloneBaseBody() const override { return new CSpace(this); }
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;

private:
    CReferenceGuard<CBlockManager> MakeIndex(int blockEdge) const;
    Result SetBlockSize(CMessageData* data);
    Result ChangeOrigin(CMessageData* data);

    /// Also the step by which a new origin moves the world, whatever block size has been set since.
    static constexpr int kObjectBlockEdge = 100;
    static constexpr int kClientBlockEdge = 500;

    // Null without a context.
    CReferenceGuard<CBlockManager> m_objectIndex = MakeIndex(kObjectBlockEdge);
    CReferenceGuard<CBlockManager> m_clientIndex = MakeIndex(kClientBlockEdge);
};

} // namespace zarn
