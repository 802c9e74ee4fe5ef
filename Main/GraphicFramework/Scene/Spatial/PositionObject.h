#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicFramework/Scene/Spatial/ChangeStamp.h"
#include "Main/GraphicFramework/Scene/Spatial/MotionType.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zarn {

class CBox;
class CForceInfo;
class CLayoutObject;
class CMotionObject;
class CRect4;
struct SRunTimeData;

/// The component that gives a graphic object its place: position, rotation and scale, and the matrices made of them.
/// It owns the object's layout and its motion, each made on demand. Main thread only.
class CPositionObject final : public CFunctionObject {
public:
    explicit CPositionObject(int foid = FOID_POSITION_OBJECT, CDataStorage* properties = nullptr);
    explicit CPositionObject(const CPositionObject* source);
    ~CPositionObject() override;

    int GetFOID() const override { return FOID_POSITION_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_POSITION_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    /// Lets the destination go: it may be this component, or one that steers back, and each would keep the other.
    Result DetachFrom(CBase* owner) override;

    // The place

    const CMatrix4& GetWorldMatrix() const { return m_worldMatrix; }
    /// Changes whenever the world matrix is calculated.
    uint64_t GetWorldMatrixStamp() const { return m_worldStamp; }
    const CMatrix4& GetRelativeMatrix() const { return m_relativeMatrix; }
    CVector3 GetWorldPosition() const { return m_worldMatrix.GetPosition(); }
    /// The box around `local`, a box in the owner's space, in the world. The last answer on this thread is kept:
    /// after a move the bounds and the blocks of the graphic and the logic space each ask for the same one.
    CBox GetWorldBox(const CBox& local) const;

    /// Whether the object lives in window coordinates instead of world coordinates.
    bool IsMatViewCoord() const { return m_matViewCoord; }
    void SetMatViewCoord(bool windowCoordinates);

    /// The parent's matrix and rectangle serve the layout, where the tree gives it none.
    CVector3 GetMotionData(MotionType type, const CMatrix4* parentMatrix = nullptr, const CRect4* parentRect = nullptr);
    /// True when anything changed. Fewer vectors than the type takes are a failed check.
    bool SetMotionData(MotionType type, std::span<const CVector3> vectors, bool recalcNow = true);
    bool SetMotionData(MotionType type, const CVector3& vector, bool recalcNow = true)
    {
        return SetMotionData(type, std::span(&vector, 1), recalcNow);
    }

    /// An offset of the position or the rotation, or a factor of the scale, that only the matrices show.
    void SetAdjustOriginData(MotionType type, const CVector3& adjustment);

    // Matrices

    /// Rebuilds the relative matrix. With `notify` the owner then updates the world matrices of its subtree.
    void RecalcMatrix(bool notify = true, const CMatrix4* parentMatrix = nullptr, const CRect4* parentRect = nullptr);
    void CalcWorldMatrix(const CMatrix4* parentMatrix);
    /// Places an object that is in no tree as if it had this parent.
    void SetFakeParentMatrix(const CMatrix4& matrix, const CRect4* rect = nullptr);
    /// For an object in window coordinates below one in world coordinates: `matrix` is where a camera shows the parent.
    void RecalcMatrixForDifferentCoordinate(const CGeneralID<1000>& camera, const CMatrix4& matrix);

    // Layout

    CLayoutObject* GetLayoutObject(bool create = false);
    /// The stored position that the layout turns into `laidOut`. Without a parent rectangle it is tried again later.
    CVector3 GetOriginPosition(const CVector3& laidOut);
    /// The stored position that gives this world position.
    CVector3 CalcPositionFromParentMatrix(const CVector3& position, const CMatrix4* parentMatrix);
    void SetIgnoreRecalcWholeBoundingArea(bool ignore) { m_ignoreRecalcWholeBoundingArea = ignore; }

    // The object as an eye: +x is forward and +z is up

    /// `target` also comes in: it keeps its distance from the eye.
    void GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up, bool fixedUp) const;
    Result SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up, bool local);
    /// Fails when `up` is parallel to the line of sight.
    static Result CheckUpVector(const CVector3& eye, const CVector3& target, const CVector3& up);

    /// SetEyeTargetUp keeps the eye inside the area boxes, if there are any.
    void AddAreaBox(const CBox& box);
    void ClearAreaBox();
    /// When `to` is in no area box, `out` becomes the point where the way there leaves the last one.
    void LocateInBox(const CVector3& from, const CVector3& to, CVector3& out) const;

    // Motion

    /// Null until something asks for motion.
    CMotionObject* GetMotionObject() const { return m_motion.get(); }
    /// Makes the integrator if there is none, and asks the owner to run from then on.
    CMotionObject& CreateMotionData();

    bool IsMotionByContentsTime() const { return m_motionByContentsTime; }
    void SetMotionByContentsTime(bool scaled) { m_motionByContentsTime = scaled; }

    void Run(const SRunTimeData& time);
    void Stop();

    /// Steers toward `target`, by DESTINATION_ bits, at the speeds that are set; `easeTime` is in seconds.
    /// With `copyTarget` it takes the target's place and speeds at once instead.
    bool SetDestination(CPositionObject* target, bool copyTarget, uint32_t mode, float easeTime);
    CVector3 GetDestination(MotionType type) const;

    /// The period of MSG_MOVING in milliseconds.
    void SetTimer(uint32_t interval);
    void ResetTimer();

    void SetForce(const CGeneralID<1000>& id, const CForceInfo& force);
    void ResetForce(const CGeneralID<1000>& id);

private:
    struct SExtras;

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    SExtras& Extras();
    CLayoutObject* Layout() const;
    void ClearPendingOrigin();
    CPositionObject* GetParentPosition() const;
    void NeedToRun(CBase* owner);
    void NotifyMatrixChanged(CBase& owner) const;

    CVector3 GetLaidOutPosition(const CMatrix4* parentMatrix, const CRect4* parentRect);
    bool SetPlace(MotionType type, const CVector3& vector);
    bool SetWorldPosition(const CVector3& position);
    CMatrix4 MakeRelativeMatrix(const CPositionObject& parent, const CVector3& rotation, const CVector3& scale) const;

    CMatrix4 m_worldMatrix = kIdentityMatrix;
    uint64_t m_worldStamp = NewChangeStamp();
    CMatrix4 m_relativeMatrix = kIdentityMatrix;
    CVector3 m_position;
    CVector3 m_rotation;
    CVector3 m_scale = kOneVector;
    bool m_matViewCoord = false;
    bool m_motionByContentsTime = false;
    bool m_ignoreRecalcWholeBoundingArea = false;
    std::unique_ptr<CMotionObject> m_motion;
    std::unique_ptr<SExtras> m_extras; ///< What few objects ever need, the layout among it.
};

/// For a scope, a moved object does not ask its parent for a new whole rectangle. A null position is left alone.
class [[nodiscard]] CIgnoreRecalcWholeBoundingAreaGuardClass {
public:
    explicit CIgnoreRecalcWholeBoundingAreaGuardClass(CPositionObject* position) : m_position(position) { Set(true); }
    ~CIgnoreRecalcWholeBoundingAreaGuardClass() { Set(false); }

    CIgnoreRecalcWholeBoundingAreaGuardClass(const CIgnoreRecalcWholeBoundingAreaGuardClass&) = delete;
    CIgnoreRecalcWholeBoundingAreaGuardClass& operator=(const CIgnoreRecalcWholeBoundingAreaGuardClass&) = delete;

private:
    void Set(bool ignore)
    {
        if (m_position)
            m_position->SetIgnoreRecalcWholeBoundingArea(ignore);
    }

    CPositionObject* m_position;
};

} // namespace zarn
