#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Include/SimpleFlag.h"

#include <cstdint>
#include <memory>

namespace zarn {

class CGraphicAPI;
class CWindowManagerBase;
struct SCheckCollisionWithLine;
struct SCheckCollisionWithOBB;
struct SRunTimeData;

/// The flags of a render component, which are not counted. Scripts and saved properties use these numbers.
enum RenderFlag : uint32_t {
    RENDER_NO_DEPTH_TEST = 0x1,
    RENDER_NO_LIGHTING = 0x2,
    RENDER_NO_LIGHTMAP_GENERATION = 0x4,
    RENDER_USE_LIGHTMAP = 0x8,
    RENDER_NO_SHADOW = 0x10, ///< Left out of the shadow and ambient passes.
    RENDER_NO_FADE_IN = 0x20,
    RENDER_NO_FOG = 0x40,
    RENDER_REVERSE_FACE = 0x400,
    RENDER_NO_DEPTH_WRITE = 0x1000,

    // The owner sets these while it draws a silhouette.
    RENDER_OUTLINE_IN_VIEW = 0x200, ///< The outline is drawn into the view itself, not by a post effect.
    RENDER_OUTLINE = 0x10000,
    RENDER_OUTLINE_MASK = 0x20000, ///< The body is drawn only to mask its outline.
};

enum class EffectMotionType { Current = 0, Destination = 1, Speed = 2 };
constexpr unsigned kEffectMotionTypeCount = 3;

/// What a draw answers while an image or a model of it is not on the device yet.
constexpr Result RESULT_NOT_ON_DEVICE = MakeResult(2, 4);

/// The component that draws its owner. This base draws nothing, and keeps what all kinds share: the render flags,
/// a colour (the effect value) that can move toward a destination, and the fade-in after the first draw.
class CRenderObject : public CFunctionObject, public CSimpleFlag<uint32_t> {
public:
    /// Reads no properties: a derived class loads them once it is whole.
    explicit CRenderObject(int foid = FOID_RENDER_OBJECT, CDataStorage* /*properties*/ = nullptr)
        : CFunctionObject(foid)
    {}
    /// Starts from the defaults: Clone loads the rest.
    explicit CRenderObject(const CRenderObject* source) : CFunctionObject(source) {}

    int GetFOID() const override { return FOID_RENDER_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    /// RenderBody under the flags and the fade-in. `partlyVisible` says that the bounds cross the edge of the view.
    virtual Result Render(CWindowManagerBase* manager, bool partlyVisible);
    /// Starts to bring what Render reads through pointers into the processor's cache.
    virtual void PrefetchForRender() const {}
    /// Advances the effect motion and the fade-in.
    virtual Result Run(const SRunTimeData& time);

    /// The queries are in the owner's space. RESULT_NOT_REACHED leaves the answer to the bounds.
    virtual Result CheckCollisionWithLine(SCheckCollisionWithLine* /*query*/) { return RESULT_NOT_REACHED; }
    virtual Result CheckCollisionWithOBB(SCheckCollisionWithOBB* /*query*/) { return RESULT_NOT_REACHED; }

    // The colour

    const CVector4& GetColor() const { return m_color; }
    /// A current value stops the motion; a speed, or a destination that is not reached yet, starts it.
    /// It ends with MSG_RENDER_STOPPED.
    void SetEffectMotion(EffectMotionType type, const CVector4& value);
    const CVector4& GetEffectMotion(EffectMotionType type) const;
    void SetMotionByContentsTime(bool scaled) { m_motionByContentsTime = scaled; }

    /// Whether the colour also tints the owner's subtree.
    bool IsColorToSubtree() const { return m_colorToSubtree; }
    void SetColorToSubtree(bool on) { m_colorToSubtree = on; }

    /// True until it has been drawn and has faded in.
    bool IsChangingAlpha() const { return !HasFlag(RENDER_NO_FADE_IN) && (!m_drawn || m_fading); }
    /// Whether the owner draws it with an outline.
    bool HasSilhouette() const { return m_silhouette; }

protected:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    /// Only RESULT_OK itself counts as drawn; any other answer starts the fade-in afresh.
    virtual Result RenderBody(CWindowManagerBase* /*manager*/, bool /*partlyVisible*/) { return RESULT_NOT_HANDLED; }
    /// Whether RenderBody draws with materials' shaders.
    virtual bool UseShader() const { return false; }

    void EnableSilhouette(bool on) { m_silhouette = on; }
    /// Tells the owner whether the effect motion or the fade-in needs it to run.
    void CheckRun();

private:
    static constexpr float kFadeStartAlpha = 0.01f;

    /// Where the colour moves to, and how fast: made when either is first set.
    struct SColorMotion {
        CVector4 destination{1.0f, 1.0f, 1.0f, 1.0f};
        CVector4 speed; ///< Per second.
    };
    static const SColorMotion kStill;

    /// RenderBody under the guards that the flags and the fade-in ask for.
    Result RenderUnderGuards(CGraphicAPI* device, CWindowManagerBase* manager, bool partlyVisible);
    /// Follows the first draw and the fade-in after a draw on a real device; answers the draw's result.
    Result FollowDraw(const CGraphicAPI* device, Result result);
    void TrackFirstDraw(Result result);
    SColorMotion& Motion();
    void AdjustEffectWithDestination();
    void RunEffectMotion(uint32_t milliseconds);
    void SendStopMsg();

    CVector4 m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fadeAlpha = kFadeStartAlpha;
    std::unique_ptr<SColorMotion> m_motion;
    bool m_moving = false;
    bool m_motionByContentsTime = false;
    bool m_colorToSubtree = false;
    bool m_silhouette = false;
    bool m_drawn = false;
    bool m_fading = false;
};

} // namespace zarn
