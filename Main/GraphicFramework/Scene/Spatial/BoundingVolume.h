#pragma once

#include "Base/BaseLibrary/Geometry/Box.h"
#include "Base/BaseLibrary/Geometry/ClientOBBox.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/ChangeStamp.h"

namespace zarn {

/// What boxes and spheres share: a box in the owner's space, by which they are culled and meet other boxes.
class CBoundingVolume : public CBoundingInterface {
public:
    Result AttachTo(CBase* owner) override;

    const CBox& GetLocalBox() const { return m_localBox; }
    const COBBox* GetOBB() const override { return &m_orientedBox; }
    bool Culling(const SCullingData* data) const override;
    uint64_t GetCullingStamp() const override { return m_stamp; }
    Result CheckCollisionWithOBB(SCheckCollisionWithOBB* query, bool sweep) const override;
    Result Calc3DBox() override;

protected:
    /// The box reaches from -1 to 1.
    CBoundingVolume(int foid, CDataStorage* properties);

    const CBox& GetWorldBox() const { return m_worldBox; }
    /// When it has `changed`, the owner is told by MSG_RECALC_REGION.
    void SetLocalBox(const CBox& box, bool changed);
    Result DrawLocalBox(CWindowManagerBase* manager, uint32_t color) const;

private:
    uint64_t m_stamp = NewChangeStamp(); ///< Of the local and the oriented box. First, where it leaves no hole.
    CBox m_localBox = kUnitBox;
    CBox m_worldBox = kUnitBox;
    COBBox m_orientedBox{kUnitBox};
};

} // namespace zarn
