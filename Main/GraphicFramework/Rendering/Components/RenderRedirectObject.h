#pragma once

#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

namespace zarn {

/// A render component that has another object draw, at its owner's turn and in its owner's render state.
class CRenderRedirectObject final : public CRenderObject {
public:
    explicit CRenderRedirectObject(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr)
        : CRenderObject(foid, properties)
    {}
    explicit CRenderRedirectObject(const CRenderRedirectObject* source)
        : CRenderObject(source), m_target(source->m_target)
    {}

    int GetFOID() const override { return FOID_RENDER_REDIRECT_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == GetFOID() || kind == FOID_RENDER_OBJECT; }

    /// It is not saved.
    void SetTarget(const CGeneralID<1000>& target) { m_target = target; }

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;

    CGeneralID<1000> m_target;
};

} // namespace zarn
