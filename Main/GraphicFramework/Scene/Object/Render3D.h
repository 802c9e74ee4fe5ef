#pragma once

#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CMatrix4;

/// The render component that a 3D object has by default: it draws the owner's bounds as a coloured box.
class CRender3D : public CRenderObject {
public:
    explicit CRender3D(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr);
    explicit CRender3D(const CRender3D* source);
    ~CRender3D() override;

    int GetFOID() const override { return FOID_RENDER_3D; }
    bool IsFOMember(int kind) const override { return kind == FOID_RENDER_3D || kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    /// 0xAARRGGBB. Nothing is drawn while the alpha is 0.
    void SetBoxColor(uint32_t color) { m_boxColor = color; }
    /// Lit faces instead of edges.
    void SetFilled(bool filled) { m_filled = filled; }
    /// A transform of the box, applied before the world matrix.
    void Set2DRenderMatrix(const CMatrix4& matrix);

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;

private:
    std::unique_ptr<CMatrix4> m_2DRenderMatrix;
    uint32_t m_boxColor = 0xFFFFFFFF;
    bool m_filled = false;
    bool m_depthTest = true;
};

} // namespace zarn
