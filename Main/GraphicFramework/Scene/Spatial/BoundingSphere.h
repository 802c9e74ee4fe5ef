#pragma once

#include "Main/GraphicFramework/Scene/Spatial/BoundingVolume.h"

namespace zarn {

/// Bounds that are a sphere to lines, and the cube around that sphere to everything else.
class CBoundingSphere : public CBoundingVolume {
public:
    explicit CBoundingSphere(int foid = FOID_BOUNDING_INTERFACE, CDataStorage* properties = nullptr);

    int GetFOID() const override { return FOID_BOUNDING_SPHERE; }
    bool IsFOMember(int kind) const override { return kind == FOID_BOUNDING_SPHERE || kind == FOID_BOUNDING_INTERFACE; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    void SetBoundingSphere(float radius, const CVector3& center);

    /// Always the local cube. Content relies on it: cameras and lights, which have a sphere by default, are thereby
    /// no obstacles where they stand.
    bool GetRealBox(CBox& box, bool local) const override;
    Result CheckCollisionWithLine(SCheckCollisionWithLine* query) const override;
    Result Render(CWindowManagerBase* manager) const override { return DrawLocalBox(manager, GetRenderColor()); }

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

private:
    float m_radius = 1.0f;
    CVector3 m_center;
};

} // namespace zarn
