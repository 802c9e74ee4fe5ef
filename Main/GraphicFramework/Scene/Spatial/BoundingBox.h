/*
 * Declares the box form of the bounds. It adds only a screen size to the state of its base class,
 * and the box is read and set through the base's local box.
 */
#pragma once

#include "Main/GraphicFramework/Scene/Spatial/BoundingVolume.h"

namespace zarn {

/// Bounds that are a box along the owner's own axes.
class CBoundingBox : public CBoundingVolume {
public:
    explicit CBoundingBox(int foid = FOID_BOUNDING_INTERFACE, CDataStorage* properties = nullptr);

    int GetFOID() const override { return FOID_BOUNDING_BOX; }
    // Answers to the general kind as well, so that a lookup for any bounds finds a box.
    bool IsFOMember(int kind) const override { return kind == FOID_BOUNDING_BOX || kind == FOID_BOUNDING_INTERFACE; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    // The second argument tells the base whether the box differs from the one it has.
    void SetBoundingBox(const CBox& box) { SetLocalBox(box, !box.Equal(GetLocalBox())); }
    /// The size in pixels that BOUNDING_FIXED_SCALE keeps.
    float GetFixedScreenSize() const { return m_fixedScreenSize; }

    bool GetRealBox(CBox& box, bool local) const override;
    Result CheckCollisionWithLine(SCheckCollisionWithLine* query) const override;
    Result Render(CWindowManagerBase* manager) const override { return DrawLocalBox(manager, GetCurrentColor()); }

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

private:
    // Stays at this value when the loaded section is too old to hold a size.
    float m_fixedScreenSize = 50.0f;
};

} // namespace zarn
