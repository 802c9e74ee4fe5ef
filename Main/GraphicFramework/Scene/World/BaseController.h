#pragma once

#include "Base/BaseFramework/Messages/HandlerKey.h"
#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/Scene/World/ControllerSettings.h"

#include <optional>

namespace zarn {

class CDataStorage;
class CGraphicBase;
class CMessageData;
class CPositionObject;

/// Turns drags and the wheel into movement of an object that has an eye, a target and an up, in a world with +z up.
/// Owned by that object, which frees it through the deletion pin: a movement runs script handlers. GL thread only.
class CBaseController : public CCommon {
public:
    using InputType = ControllerInput;

    CBaseController(CGlobalData* context, CDataStorage* properties, CGraphicBase* object);
    CBaseController(const CBaseController&) = delete;
    CBaseController& operator=(const CBaseController&) = delete;
    ~CBaseController() override;

    /// Back to the defaults, under which no input does anything.
    void Reset();
    Result LoadProperty(CDataStorage* storage);
    Result SaveProperty(CDataStorage* storage) const;
    const SControllerSettings& GetSettings() const { return m_settings; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnable(bool enabled) { m_enabled = enabled; }

    // Input

    /// RESULT_NOT_HANDLED for input that is not the controller's; that also ends a drag.
    Result MessageProc(const CGeneralID<1000>& sender, int message, CMessageData* data);
    /// Ends a drag, because somebody else took the input.
    void ResetMouseData(CMessageData* data);
    /// One frame of inertia.
    void Run(float seconds);
    void StopSmoothMoving();

    // Movements. Angles are in degrees.

    Result RotateHead(float degrees);
    Result RotatePitch(float degrees);
    Result RotateForObject(float headDegrees, float pitchDegrees);
    /// Multiplies the distance from the eye to the target by 1 + amount.
    Result Zoom(float amount);
    Result Panning(float dx, float dy, float dz);
    Result ViewPanning(float dx, float dy);
    Result MoveEye(float dz);
    Result SetEyeTargetUpWithCheckingRangeConstraint(CVector3 eye, CVector3 target, const CVector3& up);

    // These give the eye turned about the target and the target turned about the eye, as far as the limits allow.

    static void CalcHead(const CVector3& eye, const CVector3& target, const CVector3& up, CVector3& outEye,
                         CVector3& outTarget, float degrees, float min, float max);
    static void CalcPitch(const CVector3& eye, const CVector3& target, const CVector3& up, CVector3& outEye,
                          CVector3& outTarget, float degrees, float min, float max);

protected:
    CGraphicBase* GetControlledObject() const { return m_object; }

    virtual Result GetEyeTargetUp(CVector3& eye, CVector3& target, CVector3& up);
    virtual Result SetEyeTargetUp(const CVector3& eye, const CVector3& target, const CVector3& up);
    virtual Result ZoomBody(float distance, const CVector3& eye, const CVector3& target, const CVector3& up);

private:
    /// The start of a drag that may end in inertia.
    struct SPress {
        CPoint2 point;
        uint32_t time;
    };

    /// What a drag and its inertia leave behind.
    struct SGesture {
        InputType lastInput = InputType::None;
        bool pressed = false;
        CPoint2 lastPoint;
        CPoint2 zoomPoint; ///< Where the pointer was when a zoom last looked for the ground.
        std::optional<SPress> press;
        float headVelocity = 0.0f; ///< In degrees per second.
        float pitchVelocity = 0.0f;
    };

    Result EnableHandler(CMessageData* data);
    bool CheckKeyInput(InputType input, int message, uintptr_t wParam) const;
    InputType MatchInput(int message, uintptr_t wParam) const;
    Result ApplyInput(InputType input, float dx, float dy);
    void PressStart(InputType input, const CPoint2& point);
    void PressEnd(const CPoint2& point);
    void CheckRun();

    CPositionObject* FindPosition() const;
    void Rotate(float headDegrees, float pitchDegrees);
    Result Turn(decltype(CalcHead)* calculate, float degrees, const SControlledRange& limits);
    CVector3 AimAtGround(const CVector3& eye, const CVector3& target) const;

    CGraphicBase* const m_object;
    const CGeneralID<1000> m_objectID;
    const HandlerKey m_key = NewHandlerKey();
    SControllerSettings m_settings;
    SGesture m_gesture;
    CGeneralID<1000> m_rotationCamera;
    bool m_enabled = true;
    bool m_smoothMoving = false; ///< The object has been asked to run.
};

} // namespace zarn
