#pragma once

#include "Base/BaseFramework/Messages/MessageID.h"
#include "Base/BaseFramework/Objects/BaseName.h"
#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Geometry/Rect.h"

#include <cstdint>
#include <optional>

namespace zarn {

class CWindow;
class CWindowManagerBase;

/// Makes its owner a handle by which a target is dragged: the owner itself or, for a title bar, another object.
class CMoveHeader final : public CFunctionObject {
public:
    explicit CMoveHeader(int foid = FOID_MOVE_HEADER, CDataStorage* properties = nullptr);
    explicit CMoveHeader(const CMoveHeader* source) : CFunctionObject(source) {}

    int GetFOID() const override { return FOID_MOVE_HEADER; }
    bool IsFOMember(int kind) const override { return kind == FOID_MOVE_HEADER; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;

    void Enable(bool enable) { m_enabled = enable; }
    /// By its unique name. Refused during a drag.
    void SetTargetFrame(const CBaseName& name);
    /// Puts the target at a position in the window, or as near to it as the snap mode allows.
    bool ArrangePosition(CWindowManagerBase* manager, CWindow* window, const CVector3& position);

private:
    struct SGrab {
        CPoint2 point;
        CVector3 position;       ///< The target's.
        CGeneralID<1000> camera; ///< It places a GUI that is inside its scene.
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;

    Result GrabHeadHandler();
    Result MovingHeadHandler(CMessageData* data);
    Result ReleaseHeadHandler();
    CGlobalData* GetContext() const;
    CBase* FindTarget() const;

    int32_t m_grabMessage = MSG_LBUTTON_DOWN;
    int32_t m_releaseMessage = MSG_LBUTTON_UP;
    int32_t m_snapMode = 0;
    bool m_enabled = true;
    CBaseName m_targetName;
    CGeneralID<1000> m_target; ///< Null for the owner.
    std::optional<SGrab> m_grab;
};

} // namespace zarn
