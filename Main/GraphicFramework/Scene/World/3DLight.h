#pragma once

#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Main/GraphicFramework/Scene/World/3DObject.h"

#include <array>
#include <cstdint>

namespace zarn {

class CParamSet;

// Scripts use the numbers of these three.

enum class LightVector : uint32_t { Position, Target, Up };
inline constexpr uint32_t kLightVectorCount = 3;

/// Nothing is drawn with the third colour.
enum class LightColor : uint32_t { Ambient, Diffuse, Specular };
inline constexpr uint32_t kLightColorCount = 3;

/// A positional light is a spot if it has a cone.
enum class LightType : int32_t { Directional, Positional };

/// A light in the scene. The device draws with one directional light: a main light writes itself into that whenever it
/// changes, and before each view of its space. GL thread only.
class C3DLight : public C3DObject {
public:
    /// For either end of a range: the one that the light has.
    static constexpr float kKeep = -2.0f;

    explicit C3DLight(CGlobalData* context, int foid = FOID_GRAPHIC_OBJECT, CDataStorage* properties = nullptr);
    /// Has the default settings; a clone gets the source's through its properties.
    explicit C3DLight(const C3DLight* source) : C3DObject(source) {}

    int GetFOID() const override { return FOID_3D_LIGHT; }
    bool IsFOMember(int kind) const override { return kind == FOID_3D_LIGHT || C3DObject::IsFOMember(kind); }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result DetachFrom(CBase* owner) override;

    const CVector3& GetLightVector(LightVector which) const;
    Result SetLightVector(CVector3 position, CVector3 target, CVector3 up);

    /// As 0xAARRGGBB.
    uint32_t GetLightColor(LightColor which) const { return m_colors[static_cast<size_t>(which)]; }
    Result SetLightColor(LightColor which, uint32_t color);

    LightType GetLightType() const { return m_type; }
    /// A light that has once been directional is never culled.
    void SetLightType(LightType type);

    float GetAttenuationStart() const { return m_attenuationStart; }
    float GetAttenuationEnd() const { return m_attenuationEnd; }
    /// Full intensity up to `start`, none beyond `end`. The bounding box follows.
    void SetAttenuationRange(float start, float end);

    float GetInnerCosine() const { return m_innerCosine; }
    float GetOuterCosine() const { return m_outerCosine; }
    /// Full intensity inside the inner cone, none outside the outer; an outer cosine of -1 is no cone.
    /// Answers whether the inner cone was the wider, and had to be narrowed.
    bool SetValidLightCosineRange(float inner, float outer);

    bool IsMainLight() const { return m_mainLight; }

    // What the light gives to a point. False where it gives nothing.

    float GetAttenuationRate(float distance) const;
    /// The share of the intensity that the cone lets through.
    float CheckLightCosine(const CVector3& point) const;
    bool CalculateAmbient(const CVector3& point, CVector4& color) const;
    bool CalculateDiffuse(const CVector3& point, const CVector3& normal, CVector4& color) const;
    /// `toLight` and `normal` have unit length.
    bool CalculatePureDiffuse(const CVector3& toLight, const CVector3& normal, CVector4& color) const;
    /// Where a ray to the point starts: for a directional light, `distance` away.
    CVector3 GetLightPositionForShootingRay(const CVector3& point, float distance) const;

protected:
    void Initialize() override;
    CReferenceGuard<CFunctionObject> CloneBody() const override;
    std::unique_ptr<CBaseController> CreateController(CDataStorage* properties) override;
    void CalcOtherData() override;

private:
    void LoadSection(CParamSet& section, const STRING& version);
    void LoadRanges(CParamSet& section, bool hasOuterCosine);
    void ApplyLight(bool colorsOnly) const;
    bool CalculateReach(const CVector3& point, float& share) const;

    CBase* FindSpace(const char* caller) const;
    void LeaveSpace();
    Result FindLightHandler(CMessageData* data);
    Result SetTrasmitterPostHandler();
    Result ResetTransmitterPreHandler();
    Result SetLightBeforeRender();

    CVector3 m_lightPosition;
    CVector3 m_target;
    CVector3 m_up = kAxisZ;
    std::array<uint32_t, kLightColorCount> m_colors{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    LightType m_type = LightType::Directional;
    float m_attenuationStart = 0.0f;
    float m_attenuationEnd = 0.0f;
    float m_innerCosine = 1.0f;
    float m_outerCosine = 1.0f;
    bool m_mainLight = false;
    CGeneralID<1000> m_space;
    HandlerKey m_spaceKey = kMainHandlerKey; ///< Taken on joining a space, so that its lights apply in that order.
};

} // namespace zarn
