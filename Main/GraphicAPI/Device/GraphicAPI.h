#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Base/BaseLibrary/Geometry/ClientPlane.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Include/Flag.h"
#include "Include/GeneralID.h"
#include "Include/Reference.h"
#include "Include/Result.h"
#include "Main/GraphicAPI/Device/LightProperty.h"
#include "Main/GraphicAPI/Types/MaterialBit.h"
#include "Main/GraphicAPI/Types/RenderStateTypes.h"
#include "Main/GraphicAPI/Types/TextureTypes.h"

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

class CShaderData;
class CShaderManager;
class CSwapChainManager;
class CTextManager;
class CTextureData;
class CTextureManager;
struct SShaderInfo;
struct SwapChainData;

/// The render device, through which everything is drawn. This class keeps the state that does not depend on a graphics
/// library, and the managers of textures, shaders, text and swap chains; a subclass maps it onto the library.
/// Owned by the window manager, GL thread only. Packed colours are 0xAARRGGBB.
///
/// A frame: SetTime, BeginPreRender, the passes that draw into textures, EndPreRender, SetViewport, OpenCanvas, the
/// drawing, CloseCanvas, PresentCanvas.
class CGraphicAPI {
public:
    static constexpr int kMaxBoneMatrices = 27;
    static constexpr unsigned kDefaultMaxTextureSize = 2048;

    /// Any kind but ENGINE_OPENGLES2 fails a check and gives that device all the same.
    static std::unique_ptr<CGraphicAPI> NewGraphicAPI(EngineType kind, void* engineData);
    static void DeleteGraphicAPI(std::unique_ptr<CGraphicAPI>& device) { device.reset(); }

    CGraphicAPI(const CGraphicAPI&) = delete;
    CGraphicAPI& operator=(const CGraphicAPI&) = delete;
    virtual ~CGraphicAPI();

    // What the device is.

    virtual EngineType Engine() const = 0;
    /// Whether pixels are bytes B, G, R, A.
    virtual bool IsColorDxOrder() const { return true; }
    /// Whether a render target's first row is its top one.
    virtual bool IsDirectXStandard() const = 0;
    virtual bool CanDynamicTexture() const { return true; }
    virtual uint32_t ConvertColorInAPIOrder(uint32_t color) const = 0;

    unsigned GetMaxTextureSize() const { return m_maxTextureSize; }
    void SetMaxTextureSize(unsigned size);
    int GetMaxBoneMatrix() const { return m_maxBoneMatrix; }
    /// Derives the limit from the number of uniform vectors that a vertex shader may have.
    void SetMaxBoneMatrix(int uniformVectors);
    /// The bytes of those MemoryKind bits.
    virtual size_t GetUsedMemorySize(uint32_t kinds) const;

    // Life and window.

    /// `window` is the native window, which in this engine is the host interface.
    virtual Result Initialize(void* window, unsigned reserved = 0);
    virtual Result Uninitialize();
    bool IsInitialized() const { return HasState(STATE_INITIALIZED); }

    /// Every texture and buffer id dies with the context. Shader ids live on, and their programs link again.
    virtual Result OnDeviceLost();
    virtual Result OnInitAfterDeviceLost();

    void* GetWindowHandle() const { return m_window; }
    void SetWindowInfo(void* window) { m_window = window; }
    virtual Result OnSize(void* window, unsigned width, unsigned height);
    /// Without a window, the surface that is being drawn into. Null for a window that the device does not know.
    const CRect4* GetWindowSize(void* window = nullptr) const;

    // Hooks for a device that has a context or a scene to switch. They do nothing unless it overrides them.

    virtual void SetConstructorData(void* /*engineData*/) {}
    virtual void SetContextAtThisFrame(bool /*current*/) {}
    virtual void BeginScene_Test() {}
    virtual void EndScene_Test() {}
    virtual void StartShaderBeforeRender3D() {}
    virtual void EndShaderAfterRender3D() {}

    // The frame.

    /// Resets the matrices and the global colour, and switches lighting on.
    Result OpenCanvas(bool clear);
    Result CloseCanvas();
    /// Only checks that the frame is complete: the host swaps its surface.
    Result PresentCanvas();
    void BeginPreRender();
    void EndPreRender();

    uint32_t GetTime() const { return m_time; }
    void SetTime(uint32_t milliseconds);

    /// Clears the buffers of those ClearBit values.
    virtual void ClearScreen(uint32_t buffers) = 0;
    uint32_t GetClearColor() const { return m_clearColor; }
    /// Returns the previous colour.
    virtual uint32_t SetClearColor(uint32_t color);

    const CRect4& GetViewport() const { return m_viewport.viewport; }
    const CRect4& GetClipRect() const { return m_viewport.clip; }
    /// A clip rectangle without width clips nothing. With `fit`, the viewport matrix carries what the projection does
    /// for the one rectangle over to the other, upside down, and the viewport itself clips.
    virtual void SetViewport(const CRect4& viewport, const CRect4& clip, bool fit = false);

    /// Saves the state of those PushBit values, for a PopAttribute of the same bits. See CAttributeGuard.
    virtual void PushAttribute(uint32_t bits);
    virtual void PopAttribute(uint32_t bits);

    // The EngineFlag bits. They are counted: a bit stays set until everyone who set it has reset it.

    uint32_t GetEngineFlags() const { return m_engineFlags.GetFlag(); }
    bool HasEngineFlag(uint32_t anyOf) const { return (GetEngineFlags() & anyOf) != 0; }
    void SetFlag(uint32_t bits, bool onlyIfClear = false) { m_engineFlags.SetFlag(bits, onlyIfClear); }
    void ResetFlag(uint32_t bits, bool force = false) { m_engineFlags.ResetFlag(bits, force); }
    /// Whether this is an ordinary colour pass.
    bool IsRenderReal() const { return !HasEngineFlag(ENGINE_SPECIAL_PASSES); }

    /// A word that scripts set and the device only keeps.
    uint32_t GetEngineOptions() const { return m_engineOptions; }
    void SetEngineOptions(uint32_t bits, bool replace) { m_engineOptions = replace ? bits : m_engineOptions | bits; }
    void ResetEngineOptions(uint32_t bits) { m_engineOptions &= ~bits; }

    /// The MaterialBit values of the elements that may be drawn.
    uint32_t GetMaterialMask() const { return m_materialMask; }
    void SetMaterialMask(uint32_t bits, bool replace) { m_materialMask = replace ? bits : m_materialMask | bits; }
    void ResetMaterialMask(uint32_t bits) { m_materialMask &= ~bits; }

    /// A factor on the colour of everything that is drawn.
    const CVector4& GetGlobalColor() const { return m_globalColor; }
    void SetGlobalColor(const CVector4& color);

    // Matrices.

    const CMatrix4& GetViewportMatrix() const { return m_viewportMatrix; }
    const CMatrix4& GetProjectionMatrix() const { return m_projection; }
    const CMatrix4& GetViewMatrix() const { return m_view; }
    /// Where the view matrix puts the eye, in world space: worked out once for each view matrix.
    const CVector3& GetEyePosition() const;
    const CMatrix4& GetWorldMatrix() const { return m_world; }
    /// Viewport matrix * projection * view * world.
    const CMatrix4& GetFullMatrix() const { return m_full; }
    void SetProjectionMatrix(const CMatrix4& matrix);
    void SetViewMatrix(const CMatrix4& matrix);
    void SetWorldMatrix(const CMatrix4& matrix);
    void CalcFullMatrix();

    /// Sizes the bone palette; 0 switches skinning off. More than GetMaxBoneMatrix is refused.
    virtual void SetTotalBoneMatrix(int total) = 0;
    virtual int GetTotalBoneMatrix() const = 0;
    virtual void SetBoneMatrix(int index, const CMatrix4* matrix) = 0;
    virtual CMatrix4 GetBoneMatrix(int index) const = 0;

    // Render state. Each switch returns what it was before; RenderStateGuards.h puts that back for a scope.

    /// The RenderStateBit values.
    uint32_t GetState() const { return m_state.switches; }
    bool HasState(uint32_t anyOf) const { return (m_state.switches & anyOf) != 0; }
    BlendFunction GetBlendSource() const { return m_state.blendSource; }
    BlendFunction GetBlendDestination() const { return m_state.blendDestination; }
    AlphaFunction GetAlphaFunction() const { return m_state.alphaFunction; }
    float GetAlphaReference() const { return m_state.alphaReference; }
    AlphaFunction GetDepthFunction() const { return m_state.depthFunction; }

    bool SetLighting(bool on) { return Switch(STATE_LIGHTING, on); }
    bool SetAlphaTest(bool on, AlphaFunction function, float reference);
    virtual bool SetBlending(bool on, BlendFunction source, BlendFunction destination, bool* changed = nullptr);
    virtual bool SetDepthTest(bool on, AlphaFunction function);
    virtual bool SetDepthMask(bool on) { return Switch(STATE_DEPTH_MASK, on); }
    virtual bool SetFaceCulling(bool on) { return Switch(STATE_FACE_CULLING, on); }
    virtual bool SetFrontFace(bool counterClockwise) { return Switch(STATE_FRONT_FACE_CCW, counterClockwise); }
    virtual bool SetStencil(bool on) { return Switch(STATE_STENCIL, on); }
    virtual void SetStencilBufferParams(AlphaFunction function, unsigned reference, unsigned mask,
                                        StencilOperation onFail, StencilOperation onDepthFail, StencilOperation onPass,
                                        bool twoSided = false) = 0;
    /// Two zeros switch the bias off.
    virtual void SetDepthBias(float units, float slopeFactor) = 0;

    // The fixed-function pipeline, which a device that draws with shaders alone ignores or refuses.

    virtual Result SetLight(bool /*on*/, int /*index*/) { return RESULT_OK; }
    virtual bool SetFog(bool on) { return Switch(STATE_FOG, on); }
    virtual void SetFogData(FogMode mode, uint32_t color, float density) = 0;
    virtual void SetVertexBlend(int bones, bool indexed) = 0;
    virtual void SetRenderState(uint32_t key, uint32_t value) = 0;
    virtual void GetRenderState(uint32_t key, uint32_t& value) = 0;
    virtual Result SetMaterialAmbient(const float* ambient) = 0;
    virtual Result SetMaterialAmbiDiff(const float* ambient, const float* diffuse) = 0;
    virtual Result SetTexture(int stage, const CGeneralID<1>& texture, bool clampU, bool clampV) = 0;

    // Lights and clip planes.

    /// Null until the device is initialised.
    const CLightProperty* GetMainLightProperty() const { return m_mainLight.get(); }
    CLightProperty* GetMainLightPropertyForModification();
    /// Takes a reference of its own.
    void AddLight(CLightProperty* light);
    void RemoveLights();

    /// Keeps the plane in world space for the shaders, and returns the slot.
    uint8_t SetClipPlane(bool on, uint8_t slot, const CPlane* plane, const CPlane* planeInWorld);
    const CPlane* GetClipPlaneInWorld(uint8_t slot) const;

    // Shadows and the shader keys that a pass imposes on materials. The keys are borrowed.
    // During the shadow pass the shadow map cannot be changed, and nothing receives shadows.

    Result SetShadowMap(const CGeneralID<1>& shadowTexture, const SShaderInfo* renderWithShadow,
                        const CGeneralID<1>& softTexture, const SShaderInfo* renderWithSoftShadow);
    Result ResetShadowMap();
    const CGeneralID<1>& GetShadowMapTexID() const { return m_shadow.texture; }
    int GetShadowMapSize() const { return m_shadow.size; }
    const CGeneralID<1>& GetSoftShadowTexID() const { return m_shadow.softTexture; }
    const SShaderInfo* GetDefaultRenderWithShadowShaderInfo() const;
    const SShaderInfo* GetRenderSoftShadowShaderInfo() const;

    /// The key for drawing into the shadow map.
    const SShaderInfo* GetShadowmapShader() const { return m_shadowmapShader; }
    void SetShadowmapShader(const SShaderInfo* key) { m_shadowmapShader = key; }
    const SShaderInfo* GetDefaultRenderShaderInfo() const { return m_defaultRenderShader; }
    Result SetDefaultRenderShader(const SShaderInfo* key);

    // Shaders.

    /// Null until the device is initialised.
    CShaderManager* GetShaderManager() const { return m_shaderManager.get(); }
    /// The program of a key, built when it is first asked for.
    CGeneralID<1> RegisterShader(const SShaderInfo& key);
    virtual CGeneralID<1> CreateShader(const STRING& fileNames);
    Result DeleteShader(CGeneralID<1>& id);

    /// Null when the program is unknown or cannot be used; then none is current.
    CShaderData* SetShader(const CGeneralID<1>& id);
    CShaderData* GetCurrentShader() const;
    const CGeneralID<1>& GetCurrentShaderID() const { return m_currentShader; }
    /// Leaves no program current, and restarts the two counts below.
    Result ResetShader();
    unsigned GetShaderSelectionCount() const { return m_shaderSelections; }
    unsigned GetShaderSwitchCount() const { return m_shaderSwitches; }

    Result BeginShader();
    Result EndShader();
    /// Brings the default uniforms of the current program up to date.
    Result SetShaderDefaultMatrices();
    /// Moves whenever something that the default uniforms carry changes.
    uint32_t GetShaderDefaultDataCounter() const { return m_shaderDefaultDataCounter; }
    void ModifyShaderDefaultData() { ++m_shaderDefaultDataCounter; }

    // Textures.

    /// Null until the device is initialised.
    CTextureManager* GetTextureManager() const { return m_textureManager.get(); }
    /// Null for an id that names no texture.
    const CTextureData* FindTexture(const CGeneralID<1>& id) const;
    CRect4 GetTextureSize(const CGeneralID<1>& id) const;
    static size_t GetTextureDataSize(TextureQuality quality, unsigned width, unsigned height)
    {
        return zarn::GetTextureDataSize(quality, width, height);
    }

    /// `pixels` are rows of R, G, B, A bytes (six faces of them for a cube map) or PVRTC data; only a texture of the
    /// default usage must have any. A `reuse` texture of the same size is overwritten and keeps its id, any other is
    /// deleted. Returns the null id on failure.
    virtual CGeneralID<1> CreateTexture(const uint8_t* pixels, TextureQuality dataQuality, unsigned width,
                                        unsigned height, TextureQuality deviceQuality, const CTextureProps& props,
                                        const CGeneralID<1>& reuse, TexUsage usage) = 0;
    virtual Result DeleteTexture(CGeneralID<1>& id) = 0;

    /// One opaque white pixel, which stands in for a missing texture.
    const CGeneralID<1>& GetWhiteTexID() const { return m_whiteTexture; }

    /// Makes an empty texture now, so that a pass can take it later without stalling.
    virtual CGeneralID<1> ReserveTexture(TextureQuality dataQuality, unsigned width, unsigned height,
                                         TextureQuality deviceQuality, const CTextureProps& props, TexUsage usage);
    /// Hands over a reserved texture of that size, device quality and usage, or the null id.
    CGeneralID<1> GetReservedTexture(TextureQuality dataQuality, unsigned width, unsigned height,
                                     TextureQuality deviceQuality, const CTextureProps& props, TexUsage usage);

    /// A render target the size of the window, shared by the pre-render passes and kept while one of them wants it.
    CGeneralID<1> GetScreenTexID(bool wanted, bool* firstRequest);
    CGeneralID<1> SwapScreenTexID(const CGeneralID<1>& texture);
    void DeleteScreenTexture();
    /// A render target that the device keeps for ten seconds.
    CGeneralID<1> GetTextureForScreenShot(unsigned width, unsigned height);

    // Render targets.

    /// Draws into the texture, with all of it as the viewport, until PUSH_RENDER_TARGET is popped. `matrix` is kept
    /// with the texture. `useDepth`, `depth` and `area` are hints, for devices that have separate depth targets.
    virtual Result SetRenderTarget(const CGeneralID<1>& texture, const CMatrix4* matrix = nullptr, bool useDepth = true,
                                   const CGeneralID<1>& depth = {}, int cubeFace = 0, const CRect4* area = nullptr) = 0;
    virtual Result SetDepthBuffer(const CGeneralID<1>& depth) = 0;
    /// Leaves `target` as the render target, and the three matrices as identities.
    Result CopyRenderTargetTexture(const CGeneralID<1>& source, const CGeneralID<1>& target,
                                   const CGeneralID<1>& depth = {});
    const CMatrix4* GetTextureRenderTargetMatrix(const CGeneralID<1>& id) const;
    Result SetTextureRenderTargetMatrix(const CGeneralID<1>& id, const CMatrix4* matrix);

    /// Reads the viewport, or the part of it that `area` covers, top row first.
    virtual Result GetRenderTargetBitmap(std::vector<uint8_t>& pixels, unsigned& width, unsigned& height,
                                         TextureQuality& quality, const CRect4* area = nullptr) = 0;
    static void DeleteRenderTargetBitmap(std::vector<uint8_t>& pixels) { pixels = std::vector<uint8_t>(); }

    // Swap chains, for windows other than the main one. -1 is the main surface.

    int CreateSwapChain(void* window, const CRect4& rect);
    Result DeleteSwapChain(int& id);
    Result SetSwapChain(int id);
    Result RestoreSwapChain();

    // Vertex and index buffers. A static buffer is written once. Creating returns the null id on failure.

    virtual CGeneralID<1> CreateVertexBuffer(unsigned vertexSize, unsigned byteSize, const void* data, uint32_t format,
                                             bool isStatic) = 0;
    /// Indices have two bytes. A positive group is a strip of that many indices, a negative one a list; without groups
    /// all indices form one list.
    virtual CGeneralID<1> CreateIndexBuffer(unsigned vertexCount, unsigned indexSize, unsigned byteSize,
                                            const void* data, bool isStatic, std::span<const int> groups = {}) = 0;
    virtual Result ModifyVertexBuffer(const CGeneralID<1>& id, unsigned byteSize, const void* data,
                                      unsigned byteOffset) = 0;
    virtual Result ModifyIndexBuffer(const CGeneralID<1>& id, unsigned vertexCount, unsigned indexSize,
                                     unsigned byteSize, const void* data, std::span<const int> groups = {}) = 0;
    virtual Result DeleteVertexBuffer(CGeneralID<1>& id) = 0;
    virtual Result DeleteIndexBuffer(CGeneralID<1>& id) = 0;
    virtual Result CheckVertexBufferValid(const CGeneralID<1>& id) const = 0;
    virtual Result CheckIndexBufferValid(const CGeneralID<1>& id) const = 0;

    // Drawing from buffers, with the current program.

    /// Feeds the program from a buffer whose vertices hold the VertexData `elements`, taking every `spacing`th vertex
    /// from `byteOffset` on. With `append` the buffer joins the declaration and feeds only what has no source yet.
    /// A format of 0 is the buffer's own.
    virtual Result SetVertexData(unsigned stream, const CGeneralID<1>& buffer, bool append, uint32_t format,
                                 unsigned byteOffset, unsigned spacing, uint32_t elements) = 0;
    virtual Result StartDeclaration() = 0;
    virtual Result EndDeclaration() = 0;
    virtual Result ResetDeclaration() = 0;
    /// `firstIndex` counts only for a buffer without groups.
    virtual Result Draw(const CGeneralID<1>& indexBuffer, unsigned firstIndex = 0) = 0;

    // Drawing from memory. These choose their own program, and multiply colours by the global colour.

    /// `colors` and the pairs of `texCoords` run left-top, left-bottom, right-top, right-bottom, centre; a `count` of 5
    /// gives the rectangle a vertex at its centre. A textured rectangle can be replaced by a strip through `count`
    /// `points`, or by its glow: copies of it at every offset up to `glowRadius`.
    virtual void DrawRectangle(const CRect4& rect, uint32_t color, bool filled, unsigned glowRadius = 0,
                               const CGeneralID<1>& texture = {}, std::span<const float> texCoords = {},
                               std::span<const uint32_t> colors = {}, int count = 4,
                               std::span<const CVector3> points = {}) = 0;
    /// Four corners in strip order, lit when filled.
    virtual void DrawRectangle3D(std::span<const CVector3> corners, uint32_t color, bool filled,
                                 const CGeneralID<1>& texture = {}, std::span<const float> texCoords = {}) = 0;
    /// The filled form, with the current program and the blending as it is.
    virtual void DrawRectangle3D(std::span<const CVector3> corners, std::span<const float> texCoords) = 0;
    virtual void DrawBox(const CBox& box, uint32_t color, bool filled) = 0;
    /// One line through all points, or one for each pair.
    virtual void DrawLine(std::span<const CVector3> points, uint32_t color, bool strip) = 0;
    virtual void DrawTriangle(const CVector3& a, const CVector3& b, const CVector3& c, uint32_t colorA, uint32_t colorB,
                              uint32_t colorC) = 0;
    /// Covers the viewport with the texture, provided that the matrices are identities.
    /// With the null id the quad is drawn by the current program.
    virtual void DrawOnScreen(const CGeneralID<1>& texture) = 0;

    // Text.

    /// Null until the device is initialised.
    CTextManager* GetTextManager();
    /// Returns the size that the text took. The arguments are those of CTextManager::DrawTexture.
    tagSIZE DrawText(const STRING& text, const CRect4& rect, const STRING& face, int size, uint32_t color,
                     unsigned glowRadius, unsigned style, unsigned format, uint32_t background, unsigned lineSpacing);

protected:
    CGraphicAPI();

    virtual Result OpenCanvasBodyFirst();
    virtual Result OpenCanvasBody() = 0;
    virtual Result CloseCanvasBody() = 0;

    friend class CSwapChainManager;
    virtual Result CreateSwapChainBody(SwapChainData& chain) = 0;
    virtual Result DeleteSwapChainBody(SwapChainData& chain) = 0;
    virtual Result SetSwapChainBody(const SwapChainData& chain) = 0;
    virtual Result RestoreSwapChainBody(const SwapChainData& chain) = 0;
    /// `chain` is null for the main window.
    virtual Result SizeChanged(void* window, unsigned width, unsigned height, SwapChainData* chain);

    void SetViewportMatrix(const CMatrix4& matrix);
    /// Makes the projection, view and world matrices identities.
    void ResetMatrices();

private:
    struct SRenderState {
        uint32_t switches = 0;
        BlendFunction blendSource = BLEND_ZERO;
        BlendFunction blendDestination = BLEND_ZERO;
        AlphaFunction alphaFunction = COMPARE_LESS_EQUAL;
        float alphaReference = 0.0f;
        AlphaFunction depthFunction = COMPARE_LESS_EQUAL;
    };

    struct ViewportData {
        CRect4 viewport;
        CRect4 clip;
    };

    struct SProjection {
        CMatrix4 projection;
        CMatrix4 viewportMatrix;
    };

    struct SAttributeStacks {
        int depth = 0; ///< The bits pushed and not yet popped.
        std::vector<ViewportData> viewports;
        std::vector<uint32_t> clearColors;
        std::vector<SProjection> projections;
        std::vector<CMatrix4> views;
        std::vector<CMatrix4> worlds;
    };

    struct SShadowMap {
        CGeneralID<1> texture;
        int size = 0;
        const SShaderInfo* shader = nullptr;
        CGeneralID<1> softTexture;
        const SShaderInfo* softShader = nullptr;
    };

    struct SReservedTextureData {
        TextureQuality quality = QUALITY_RGBA8;
        unsigned width = 0;
        unsigned height = 0;
        TexUsage usage = TEX_USAGE_DEFAULT;

        std::strong_ordering operator<=>(const SReservedTextureData&) const = default;
    };

    bool Switch(RenderStateBit bit, bool on)
    {
        const bool previous = HasState(bit);
        m_state.switches = on ? m_state.switches | bit : m_state.switches & ~bit;
        return previous;
    }

    void CreateMainLight();
    void CreateWhiteTexture();
    CGeneralID<1> CreateClampedTarget(unsigned width, unsigned height, const CGeneralID<1>& reuse);
    void ExpireScreenShotTexture();
    void ForgetTextures();

    void* m_window = nullptr;
    CRect4 m_windowRect;
    unsigned m_maxTextureSize = kDefaultMaxTextureSize;
    int m_maxBoneMatrix = kMaxBoneMatrices;

    std::unique_ptr<CTextureManager> m_textureManager;
    std::unique_ptr<CShaderManager> m_shaderManager;
    std::unique_ptr<CSwapChainManager> m_swapChainManager;
    std::unique_ptr<CTextManager> m_textManager;

    SRenderState m_state;
    ViewportData m_viewport;
    uint32_t m_clearColor = 0;
    CFlag<unsigned> m_engineFlags;
    uint32_t m_engineOptions = 0;
    uint32_t m_materialMask = MATERIAL_ALL;
    CVector4 m_globalColor{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t m_time = 0;
    SAttributeStacks m_stacks;

    CMatrix4 m_viewportMatrix = kIdentityMatrix;
    CMatrix4 m_projection = kIdentityMatrix;
    CMatrix4 m_view = kIdentityMatrix;
    mutable std::optional<CVector3> m_eye; ///< Of m_view; empty until it is asked for.
    CMatrix4 m_world = kIdentityMatrix;
    CMatrix4 m_worldToClip = kIdentityMatrix; ///< All but the world matrix, which changes far more often.
    CMatrix4 m_full = kIdentityMatrix;

    CGeneralID<1> m_currentShader;
    /// What GetCurrentShader last found, and for what.
    struct SFoundProgram {
        const CShaderManager* manager;
        CGeneralID<1> id;
        unsigned removals;
        CShaderData* program = nullptr;

        bool IsFor(const SFoundProgram& key) const
        {
            return manager == key.manager && id == key.id && removals == key.removals;
        }
    };
    mutable std::optional<SFoundProgram> m_foundProgram;
    /// What FindTexture last found, and for what.
    struct SFoundTexture {
        const CTextureManager* manager;
        CGeneralID<1> id;
        unsigned removals;
        const CTextureData* texture = nullptr;

        bool IsFor(const SFoundTexture& key) const
        {
            return manager == key.manager && id == key.id && removals == key.removals;
        }
    };
    mutable std::optional<SFoundTexture> m_foundTexture;
    unsigned m_shaderSelections = 0;
    unsigned m_shaderSwitches = 0;
    uint32_t m_shaderDefaultDataCounter = 0;
    const SShaderInfo* m_shadowmapShader = nullptr;
    const SShaderInfo* m_defaultRenderShader = nullptr;

    std::unique_ptr<CLightProperty> m_mainLight;
    std::vector<CReferenceGuard<CLightProperty>> m_lights;
    std::map<uint8_t, CPlane> m_clipPlanes;
    SShadowMap m_shadow;

    CGeneralID<1> m_whiteTexture;
    CGeneralID<1> m_screenTexture;
    CRect4 m_screenTextureRect;
    unsigned m_screenTextureRequests = 0;
    CGeneralID<1> m_screenShotTexture;
    uint32_t m_screenShotTime = 0;
    std::multimap<SReservedTextureData, CGeneralID<1>> m_reservedTextures;
};

} // namespace zarn
