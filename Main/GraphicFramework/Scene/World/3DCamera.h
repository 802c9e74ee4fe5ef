#pragma once

#include "Include/Flag.h"
#include "Main/GraphicFramework/Scene/Host/HasTestImageRenderManager.h"
#include "Main/GraphicFramework/Scene/World/3DObject.h"
#include "Main/GraphicFramework/Scene/World/CameraLists.h"
#include "Main/GraphicFramework/Scene/World/CameraProjection.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CBlockManager;
class CGraphicAPI;
class CMaterialData;
class CParamSet;
class CWindowManagerBase;
class CWindowMessageData;
struct SCheckCollisionWithLine;
struct SScreenShot;

// Scripts use the numbers of these three.

enum class MatrixType : uint32_t { Projection, View, ViewProjection, WorldScale };

enum class CameraVector : uint32_t { Eye, Target, Up };
inline constexpr uint32_t kCameraVectorCount = 3;

enum CameraFlag : uint16_t {
    CAMERA_PRIVATE = 0x4,    ///< Draws a shadow map or a reflection for another camera, and never in stereo.
    CAMERA_HEAD_LIGHT = 0x8, ///< The main light follows the camera.
    CAMERA_NO_PICKING = 0x10,
    CAMERA_WIREFRAME = 0x20,           ///< Asks the device for lines; the GL device fills all the same.
    CAMERA_POST_EFFECT_SCENE = 0x100,  ///< Draws the scene, although a post effect has a picture to show.
    CAMERA_POST_EFFECT_REDRAW = 0x200, ///< Draws only the two-pass objects of the last view.
    CAMERA_EYE_COLLISION = 0x400,      ///< The eye stays in front of what would hide the target.
    CAMERA_NO_CONTROLLER = 0x800,

    CAMERA_SAVED_FLAGS = CAMERA_NO_PICKING | CAMERA_NO_CONTROLLER,
};

/// A 3D object that draws the scene around it when a view asks, and hands the view's input to what it drew.
/// It looks along -z of its view space, with +y up. GL thread only.
class C3DCamera : public C3DObject, public CHasTestImageRenderManager, public CFlag<uint16_t> {
public:
    explicit C3DCamera(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    /// Has the default settings; a clone gets the source's through its properties.
    explicit C3DCamera(const C3DCamera* source);
    ~C3DCamera() override;

    int GetFOID() const override { return FOID_3D_CAMERA; }
    bool IsFOMember(int kind) const override { return kind == FOID_3D_CAMERA || C3DObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    // Projection

    /// `value` names a single one.
    float GetProjectionInfo(ProjectionInfo value) const { return m_projection[value]; }
    const CCameraProjection& GetProjection() const { return m_projection; }
    /// False, and nothing changes, when there are fewer values than the selector names.
    bool SetProjectionInfo(ProjectionInfo selector, std::span<const float> values);
    bool SetProjectionInfo(ProjectionInfo selector, float value) { return SetProjectionInfo(selector, {&value, 1}); }

    /// Clips at a plane in normalised device coordinates instead of the near one; null ends that.
    /// Answers whether a plane was set before, and then copies it to `previous`.
    bool SetNearClippingPlane(const CPlane* plane, CPlane* previous = nullptr);

    /// Until they are reset, the camera neither moves nor has a frustum, and finds its objects in the blocks of `box`.
    void SetCustomProjViewMatrix(const CMatrix4& projection, const CMatrix4& view, const CBox& box);
    /// The matrices stay until they are next calculated.
    void ResetCustomProjViewMatrix() { m_customBox.reset(); }
    /// Applied after the view matrix.
    void SetWorldScale(const CVector3& scale);

    void CalcProjectionMatrix();
    /// Takes the vectors, the view matrix and the frustum from the position component.
    void CalcCameraData();
    /// The view matrix, followed by the world scale.
    CMatrix4 CalcViewMatrix() const;

    const CMatrix4& GetCurrentMatrix(MatrixType type) const { return m_matrices[static_cast<size_t>(type)]; }
    const CFrustum& GetCurrentFrustum() const { return m_frustum; }
    /// Null while custom matrices are in force.
    const CFrustum* GetCullingFrustum() const { return m_customBox ? nullptr : &m_frustum; }
    /// What the projection shows, in normalised device coordinates.
    const CBox& GetClipVolume() const { return m_nearPlane ? kUnitBox : kClipVolume; }
    bool IsVisible(const CVector3& center, float radius) const { return m_frustum.Culling(center, radius); }

    // Placement

    const CVector3& GetCamVector(CameraVector which) const;
    CVector3 GetCamPositon() const;
    /// While an object is followed, only the way from the target to the eye counts.
    void SetCamVector(const CVector3& eye, const CVector3& target, const CVector3& up, bool stopSmoothing = true);
    void SetTargetPos(const CVector3& target) override { m_target = target; }
    /// Keeps the target at an offset from an object, until that is gone. The null id ends it.
    void SetFollowTarget(const CGeneralID<1000>& object, const CVector3& offset);

    /// Saves and restores the projection values and the three vectors. See CCameraAttributeGuard.
    void PushAttribute();
    void PopAttribute();

    // Picking, among the objects of the last view. `hit` and `query` receive the result.

    /// The ray from the near plane to the far one; without a point, that of the last pick.
    bool GetMouseRayStartEndPosition(CVector3& start, CVector3& end, const CPoint2* point, bool pointIsLocal) const;
    /// The point is in the view's own coordinates. Without `hit`, the window manager is told what is under the pointer.
    C3DObject* Pickup(CPoint2 point, CVector3* hit = nullptr, SCheckCollisionWithLine* query = nullptr);
    C3DObject* Pickup(const CVector3& start, const CVector3& end, CVector3* hit = nullptr,
                      SCheckCollisionWithLine* query = nullptr);
    /// The nearest object on the segment; those that are drawn without a depth test come before all others.
    /// Unless `allObjects`, only those drawn around `pickPoint` count; with a mask, only those with such a node flag.
    C3DObject* RayWorld(const CVector3& start, const CVector3& end, const CVector3& pickPoint,
                        SCheckCollisionWithLine& query, bool allObjects, uint32_t nodeMask);

    // Drawing

    /// What the culling of objects depends on now: the device's pass, and a view that stays the same for as long as
    /// the matrices, the frustum and the clip plane do.
    SCullingPass TakeCullingPass();
    /// Gives the culled list room for `candidates` objects, before a walk that visits that many.
    void ReserveCulled(size_t candidates);
    /// For objects that answer MSG_CULLING; `box` holds the object in normalised device coordinates.
    void InsertCulledObject(const CGraphicObject* object, const CBox& box);
    /// Whether the view shows the picture of a post effect in the place of the scene.
    bool IsTwoPassRender(CWindowManagerBase* manager, bool* showGUI = nullptr);
    bool IsShownTwoPassRenderObject() const { return !m_lists.twoPass.empty(); }
    /// Moves the main light to the camera, if it has CAMERA_HEAD_LIGHT.
    void SetLightData(CWindowManagerBase* manager) const;
    /// The device's, when the view was last drawn.
    uint32_t GetClearColor() const { return m_view.clearColor; }
    /// The sky and the objects alone, with the matrices and the light that the device has.
    void RenderWithoutView(CWindowManagerBase* manager);
    void AddToGUIVector(std::span<const STempCulledGUIData> entries);

    // Screenshots. The extension of the path names the format; without one the pixels go to the host.
    // With the switch, the picture is the rectangle at (x, y) of a shot of natural size.

    /// Draws the view anew; without the switch, at the size asked for.
    Result SaveScreenShot(const STRING& path, int width, int height, bool useViewSize = false, int x = 0, int y = 0,
                          int blur = 0);
    /// Reads what the window shows; without the switch, all of it.
    static Result SaveWindowShot(CGlobalData* context, const STRING& path, int width, int height,
                                 bool useWindowSize = false, int x = 0, int y = 0, int blur = 0,
                                 bool tryMultisampled = true);

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    bool IsRunGroupMessageHandler(Result result, int message) const override;
    std::unique_ptr<CBaseController> CreateController(CDataStorage* properties) override;
    void CalcOtherData() override;
    Result Culling(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    bool IsCulledDirectly() const override { return false; }
    Result MouseEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;
    Result KeyEvent(const CGeneralID<1000>& sender, int message, CMessageData* data) override;

private:
    static constexpr CBox kClipVolume{{-1.0f, -1.0f, 0.0f}, kOneVector};

    struct SCameraAttribute {
        CCameraProjection projection;
        CVector3 eye;
        CVector3 target;
        CVector3 up;
    };

    /// The view that last had the camera draw.
    struct SViewRecord {
        CGeneralID<1000> id;
        CRect4 rect;
        CRect4 windowRect;
        CMatrix4 worldMatrix = kIdentityMatrix;
        uint32_t clearColor = 0xFFFFFFFF;
    };

    struct SRay {
        CVector3 start;
        CVector3 end;
    };

    /// What culling read last, and the number of the view.
    struct SCullingView {
        CMatrix4 viewProjection;
        CFrustum::Planes planes;
        bool hasFrustum = false;
        bool unitClip = false;
        bool hasClipPlane = false;
        CPlane clipPlane;
        uint64_t number = 0;
    };

    // 3DCamera.cpp
    CMatrix4& Matrix(MatrixType type) { return m_matrices[static_cast<size_t>(type)]; }
    void RefreshWholeMatrix();
    Result SetCamVectorBody(CVector3 eye, CVector3 target, CVector3 up);
    bool FollowTarget(const CVector3& eye, const CVector3& target, const CVector3& up);
    void LoadSection(CParamSet& section, const STRING& version);
    Result ChangeBoundingArea(CMessageData* data);
    Result TakeAspect(const CRect4& view);
    Result CopyCameraInfo(CMessageData* data);
    Result BringBeside(C3DCamera& other);

    // 3DCameraInput.cpp
    SRay MakeRay(const CVector3& normalizedPoint) const;
    CPoint2 ToLocalPoint(const CGeneralID<1000>& view, const CPoint2& windowPoint) const;
    Result CamAttach(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result CamDetach(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result MouseLeave(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result PickupHandler(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result UnderControl(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result MouseEventInGUI(const CGeneralID<1000>& sender, int message, CMessageData* data);
    Result MouseEventInScene(const CGeneralID<1000>& sender, int message, CWindowMessageData& input);
    void LeaveHovered(const CGeneralID<1000>& sender, CMessageData* data);

    // 3DCameraRender.cpp
    CGraphicObject* FindListed(const CGeneralID<1000>& id) const;
    CBlockManager* FindBlockManager() const;
    Result RenderView(const CGeneralID<1000>& sender, int message, CMessageData* data);
    void SaveViewData(const CGeneralID<1000>& viewID, const CGraphicAPI& device);
    void RenderScene(CWindowManagerBase& manager, bool nested);
    void RenderPostEffect(CWindowManagerBase& manager);
    void BeforeRenderView(CWindowManagerBase& manager, bool twoPass);
    void AfterRenderView(CWindowManagerBase& manager, bool twoPass);
    void SetMatrixBeforeRender(CWindowManagerBase& manager) const;
    void SendToSpace(int message, CWindowManagerBase& manager);
    void ViewCulling();
    void ViewSorting(const CGraphicAPI& device);
    void FindGUI(const CGraphicObject& object, const CBox& box);
    void ViewRenderingSky(CWindowManagerBase& manager);
    void ViewRendering(CWindowManagerBase& manager, bool twoPass);
    void Prefetch(std::span<const SDrawEntry> entries) const;
    void ViewRender2D(CWindowManagerBase& manager);
    void RecalcGUIMatrix(CGraphicObject& object, const CRect4& rect);

    // 3DCameraScreenShot.cpp
    Result DrawScreenShot(CWindowManagerBase& manager, const CRect4& area);
    Result TakeScreenShot(CWindowManagerBase& manager, const SScreenShot& shot);

    CCameraProjection m_projection;
    std::optional<CPlane> m_nearPlane;
    std::optional<CBox> m_customBox; ///< Set while custom matrices are in force.
    std::array<CMatrix4, 4> m_matrices{kIdentityMatrix, kIdentityMatrix, kIdentityMatrix, kIdentityMatrix};
    CFrustum m_frustum;
    float m_skyNear = 2.0f;
    float m_skyFar = 2000.0f;
    bool m_aspectPending = false; ///< The next view to be drawn sets the aspect.

    CVector3 m_eye;
    CVector3 m_target;
    CVector3 m_up = kAxisZ;
    CGeneralID<1000> m_followed;
    CVector3 m_followOffset;
    std::vector<SCameraAttribute> m_attributeStack;

    SViewRecord m_view;
    SCameraLists m_lists;
    SCullingView m_cullingView;
    bool m_rendering = false;
    bool m_takingScreenShot = false;
    bool m_tryMultisampledCopy = true;
    std::unique_ptr<CMaterialData> m_material; ///< Its shader is the default one while the camera draws.

    CGeneralID<1000> m_hovered;
    bool m_passingPointer = false; ///< To the object under it.
    bool m_passingLeave = false;   ///< To the GUI inside the scene.
    SRay m_lastRay;
};

} // namespace zarn
