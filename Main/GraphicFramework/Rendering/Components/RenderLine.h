#pragma once

#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zarn {

class CParamSet;

/// A render component that draws a list of segments, or one line that follows two objects. It is picked on the screen,
/// within the query's tolerance. Its properties are described in docs/reference/lines-and-grids.md.
class CRenderLine final : public CRenderObject {
public:
    explicit CRenderLine(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr);
    explicit CRenderLine(const CRenderLine* source) : CRenderObject(source) {}

    int GetFOID() const override { return FOID_RENDER_LINE; }
    bool IsFOMember(int kind) const override { return kind == FOID_RENDER_LINE || kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;

    Result CheckCollisionWithLine(SCheckCollisionWithLine* query) override;

    /// Only the list of a line drawn from points.
    void ResetPoints() { m_points.clear(); }

private:
    /// The two objects of a line that follows them.
    enum class TargetPoint : size_t { Start, End };
    static constexpr size_t kEndCount = 2;
    using Ends = std::array<CVector3, kEndCount>;

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;

    void LoadSection(CParamSet& section, bool hasMode);
    CBase* GetTarget(TargetPoint point) const;
    /// Where the targets are in the owner's space. The owner's bounds are fitted to them.
    bool CalcLinePosition(Ends& ends);
    Result CalcLineHandler();

    std::vector<CVector3> m_points; ///< In the owner's space, two for each segment.
    std::array<CGeneralID<1000>, kEndCount> m_targets;
    uint32_t m_lineColor = 0xFFFFFFFF;
    bool m_pointsMode = false;
};

} // namespace zarn
