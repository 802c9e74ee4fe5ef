#pragma once

#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Main/GraphicFramework/Scene/Object/GraphicObject.h"
#include "Main/GraphicFramework/Scene/Spatial/CullList.h"

#include <memory>
#include <optional>
#include <string_view>

namespace zarn {

class C3DCamera;
class CBaseController;
class CBlockObject;
class CParamSet;
class CPlane;
class CRect4;
struct SCheckCollisionWithLine;
struct SCheckCollisionWithOBB;

/// The point that an object faces is `matrix` applied to its target's world position.
struct SLookAtData {
    SLookAtData() = default;
    SLookAtData(const CVector3& newPosition, const CVector3& newRotation, const CVector3& newScale)
        : position(newPosition), rotation(newRotation), scale(newScale)
    {
        matrix.SetMatrix(position, rotation, scale);
    }

    CVector3 position;
    CVector3 rotation;
    CVector3 scale = kOneVector;
    CMatrix4 matrix = kIdentityMatrix;
};

/// What the culling of every object of one pass depends on, beside the camera.
struct SCullingPass {
    bool castingShadows = false;       ///< The device draws a shadow map or the ambient pass.
    const CPlane* clipPlane = nullptr; ///< Of a mirror, in the world.
    uint64_t view = 0; ///< Stands for the camera's matrices, frustum and clip plane; 0 when none is to be remembered.
};

/// A graphic object in a 3D world. It keeps itself in its space's block index, where cameras and collision queries
/// find it; it can carry an orbit controller, and keep facing another object.
class C3DObject : public CGraphicObject {
public:
    explicit C3DObject(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    explicit C3DObject(const C3DObject* source);
    ~C3DObject() override;

    int GetFOID() const override { return FOID_3D_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_3D_OBJECT || kind == FOID_GRAPHIC_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    void PrefetchForRun(int depth) const override;

    /// Null until Initialize.
    CBlockObject* GetBlockObject() const { return m_block.Get(); }

    /// Null when it has none.
    CBaseController* GetController() const { return m_steering ? m_steering->controller.get() : nullptr; }
    /// Makes the controller, or has the present one load the properties. Without `create` it deletes it.
    void SetController(bool create, CDataStorage* properties = nullptr);

    /// Faces the target in every frame, until it is given the null id.
    void SetLookatTarget(const CGeneralID<1000>& target, const SLookAtData& data);
    /// Told the point that the object is about to face.
    virtual void SetTargetPos(const CVector3& /*point*/) {}

    /// Scales and moves an object that hangs below a GUI object so that its box fits a window rectangle.
    void PlaceIn2D(const CRect4& rect);

    /// A hook for objects that choose their own lights, which none does.
    virtual void CheckLight() {}

    /// Whether a camera may cull the object by CullingBody, and send it no MSG_CULLING. A class that culls itself in
    /// its own way, by overriding Culling or CullingBody, answers false.
    virtual bool IsCulledDirectly() const { return true; }
    /// What the device has set for the pass that culls.
    static SCullingPass GetCullingPass(CGlobalData* context);
    /// CullingBody, for a camera that has taken the pass once for all objects. The test of the bounds is taken from
    /// `memo` when neither the view nor the bounds nor the world matrix has changed since, and kept there.
    Result CullForPass(C3DCamera& camera, const SCullingPass& pass, CCullList::SCullMemo* memo = nullptr);

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    CFunctionObject* ManageMemberFunctionObject(ManageFOMode mode, int foid, CFunctionObject* component) override;

    Result InnerRun(const SRunTimeData& time) override;
    void CalcOtherData() override;
    /// The controller is asked first.
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

    virtual std::unique_ptr<CBaseController> CreateController(CDataStorage* properties);

    /// For an object that aims from its position: loads that first, then answers the object's own section and its
    /// version. Null when the storage has no such section.
    CParamSet* ReadSectionAfterPosition(CDataStorage& storage, std::string_view section, STRING& version);

    /// Answers MSG_CULLING, whose payload is a C3DCamera*.
    virtual Result Culling(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// Gives the object to the camera, and succeeds, when that sees it.
    virtual Result CullingBody(C3DCamera* camera);
    virtual Result RecalcRegion(const CGeneralID<1000>& sender, int message, CMessageData* data);

private:
    struct SLookAt {
        CGeneralID<1000> target;
        CMatrix4 offset;
    };

    /// What steers the few objects that are steered. Made on first need, and kept until the object goes.
    struct SSteering {
        std::unique_ptr<CBaseController> controller;
        std::optional<SLookAt> lookAt;
    };

    void FaceLookAtTarget();
    Result CheckCollisionWithLine(CMessageData* data);
    Result CheckCollisionWithLineBody(SCheckCollisionWithLine* query);
    Result CheckCollisionWithOBB(CMessageData* data);
    Result CheckCollisionWithOBBBody(SCheckCollisionWithOBB* query);

    SSteering& Steering();

    CReferenceGuard<CBlockObject> m_block;
    std::unique_ptr<SSteering> m_steering;
};

} // namespace zarn
