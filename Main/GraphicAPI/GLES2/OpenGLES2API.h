#pragma once

#include "Main/GraphicAPI/Device/BufferManager.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/GLES2/GLBindings.h"
#include "Main/GraphicAPI/GLES2/GLES2BufferData.h"
#include "Main/GraphicAPI/GLES2/SharedDepthBuffers.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include <map>
#include <optional>
#include <vector>

namespace zarn {

class COpenGLES2ShaderData;

/// The render device on OpenGL ES 2.0. The host owns the context and the surface, and has them current whenever it
/// calls the engine. The base class's state word mirrors GL's, so that calls which would change nothing are skipped.
class COpenGLES2API final : public CGraphicAPI {
public:
    explicit COpenGLES2API(void* engineData);

    EngineType Engine() const override { return ENGINE_OPENGLES2; }
    bool IsColorDxOrder() const override { return false; }
    bool IsDirectXStandard() const override { return false; }
    /// Red in the lowest byte, and no alpha.
    uint32_t ConvertColorInAPIOrder(uint32_t color) const override;
    size_t GetUsedMemorySize(uint32_t kinds) const override;
    CGLBindings& GetBindings() { return m_bindings; }

    Result Initialize(void* window, unsigned reserved = 0) override;
    Result Uninitialize() override;
    Result OnDeviceLost() override;
    Result OnInitAfterDeviceLost() override;
    Result OnSize(void* window, unsigned width, unsigned height) override;
    void EndShaderAfterRender3D() override { UnbindBuffers(); }

    void ClearScreen(uint32_t buffers) override;
    uint32_t SetClearColor(uint32_t color) override;
    void SetViewport(const CRect4& viewport, const CRect4& clip, bool fit = false) override;
    void PushAttribute(uint32_t bits) override;
    void PopAttribute(uint32_t bits) override;

    bool SetBlending(bool on, BlendFunction source, BlendFunction destination, bool* changed = nullptr) override;
    bool SetDepthTest(bool on, AlphaFunction function) override;
    bool SetDepthMask(bool on) override;
    bool SetFaceCulling(bool on) override;
    bool SetFrontFace(bool counterClockwise) override;
    /// Not mirrored in the state word: always returns true.
    bool SetStencil(bool on) override;
    void SetStencilBufferParams(AlphaFunction function, unsigned reference, unsigned mask, StencilOperation onFail,
                                StencilOperation onDepthFail, StencilOperation onPass, bool twoSided = false) override;
    void SetDepthBias(float units, float slopeFactor) override;

    // There is no fixed-function pipeline, and the shaders draw no fog.

    bool SetFog(bool) override { return false; }
    void SetFogData(FogMode, uint32_t, float) override {}
    void SetVertexBlend(int, bool) override {}
    void SetRenderState(uint32_t, uint32_t) override {}
    void GetRenderState(uint32_t, uint32_t&) override {}
    Result SetMaterialAmbient(const float*) override { return RESULT_FAIL; }
    Result SetMaterialAmbiDiff(const float*, const float*) override { return RESULT_FAIL; }
    Result SetTexture(int, const CGeneralID<1>&, bool, bool) override { return RESULT_FAIL; }

    void SetTotalBoneMatrix(int total) override;
    int GetTotalBoneMatrix() const override { return m_totalBones; }
    void SetBoneMatrix(int index, const CMatrix4* matrix) override;
    CMatrix4 GetBoneMatrix(int index) const override;

    /// `fileNames` are those of the vertex and the fragment shader, with a tab between them.
    CGeneralID<1> CreateShader(const STRING& fileNames) override;
    /// Makes the program of that simple key current, ready to draw from client memory. Null when there is none.
    CShaderData* PrepareSimpleShader(uint32_t materialBits, uint32_t textureUsedBits, uint32_t vertexData,
                                     uint32_t calcMode, int totalLight);
    /// Uploads those default uniforms that the program has. It must be the current one.
    Result SetShaderDefaultMatricesBody(COpenGLES2ShaderData* program);

    CGeneralID<1> CreateTexture(const uint8_t* pixels, TextureQuality dataQuality, unsigned width, unsigned height,
                                TextureQuality deviceQuality, const CTextureProps& props, const CGeneralID<1>& reuse,
                                TexUsage usage) override;
    Result DeleteTexture(CGeneralID<1>& id) override;
    CGeneralID<1> ReserveTexture(TextureQuality dataQuality, unsigned width, unsigned height,
                                 TextureQuality deviceQuality, const CTextureProps& props, TexUsage usage) override;

    Result SetRenderTarget(const CGeneralID<1>& texture, const CMatrix4* matrix = nullptr, bool useDepth = true,
                           const CGeneralID<1>& depth = {}, int cubeFace = 0, const CRect4* area = nullptr) override;
    Result SetDepthBuffer(const CGeneralID<1>&) override { return Unsupported(); }
    Result GetRenderTargetBitmap(std::vector<uint8_t>& pixels, unsigned& width, unsigned& height,
                                 TextureQuality& quality, const CRect4* area = nullptr) override;

    CGeneralID<1> CreateVertexBuffer(unsigned vertexSize, unsigned byteSize, const void* data, uint32_t format,
                                     bool isStatic) override;
    CGeneralID<1> CreateIndexBuffer(unsigned vertexCount, unsigned indexSize, unsigned byteSize, const void* data,
                                    bool isStatic, std::span<const int> groups = {}) override;
    Result ModifyVertexBuffer(const CGeneralID<1>& id, unsigned byteSize, const void* data,
                              unsigned byteOffset) override;
    Result ModifyIndexBuffer(const CGeneralID<1>& id, unsigned vertexCount, unsigned indexSize, unsigned byteSize,
                             const void* data, std::span<const int> groups = {}) override;
    Result DeleteVertexBuffer(CGeneralID<1>& id) override { return m_vertexBuffers.Delete(id); }
    Result DeleteIndexBuffer(CGeneralID<1>& id) override { return m_indexBuffers.Delete(id); }
    Result CheckVertexBufferValid(const CGeneralID<1>& id) const override;
    Result CheckIndexBufferValid(const CGeneralID<1>& id) const override;

    Result SetVertexData(unsigned stream, const CGeneralID<1>& buffer, bool append, uint32_t format,
                         unsigned byteOffset, unsigned spacing, uint32_t elements) override;
    Result StartDeclaration() override;
    /// GL has no declaration object to finish or to drop.
    Result EndDeclaration() override { return RESULT_OK; }
    Result ResetDeclaration() override { return RESULT_OK; }
    Result Draw(const CGeneralID<1>& indexBuffer, unsigned firstIndex = 0) override;
    /// Enables the vertex arrays from 0 to `highest`, and no others.
    void SetVertexAttrib(int highest);

    void DrawRectangle(const CRect4& rect, uint32_t color, bool filled, unsigned glowRadius = 0,
                       const CGeneralID<1>& texture = {}, std::span<const float> texCoords = {},
                       std::span<const uint32_t> colors = {}, int count = 4,
                       std::span<const CVector3> points = {}) override;
    void DrawRectangle3D(std::span<const CVector3> corners, uint32_t color, bool filled,
                         const CGeneralID<1>& texture = {}, std::span<const float> texCoords = {}) override;
    void DrawRectangle3D(std::span<const CVector3> corners, std::span<const float> texCoords) override;
    void DrawBox(const CBox& box, uint32_t color, bool filled) override;
    void DrawLine(std::span<const CVector3> points, uint32_t color, bool strip) override;
    /// Does nothing: only debugging views ask for single triangles.
    void DrawTriangle(const CVector3&, const CVector3&, const CVector3&, uint32_t, uint32_t, uint32_t) override {}
    void DrawOnScreen(const CGeneralID<1>& texture) override;

private:
    friend class CClientArrays;

    /// What is being drawn into.
    struct STarget {
        unsigned framebuffer = 0; ///< Known only on the stack: the host may bind one of its own at any time.
        bool isTexture = false;
        CSharedDepthBuffers::SSize depthSize; ///< Empty unless the target uses a shared depth buffer.
    };

    /// How the device draws in 2D and in 3D. It multiplies by the global colour itself.
    static constexpr uint32_t kFlatCalcMode = CalcMode::kUnlit | CalcMode::kNoGlobalColor;
    static constexpr uint32_t kLitCalcMode = CalcMode::kLightPerVertex | CalcMode::kNoGlobalColor;

    static Result Unsupported();

    Result OpenCanvasBody() override;
    Result CloseCanvasBody() override;
    Result CreateSwapChainBody(SwapChainData&) override { return Unsupported(); }
    Result DeleteSwapChainBody(SwapChainData&) override { return Unsupported(); }
    Result SetSwapChainBody(const SwapChainData&) override { return Unsupported(); }
    Result RestoreSwapChainBody(const SwapChainData&) override { return Unsupported(); }

    void SetDefault();
    void ResetContextBuffers();
    int GetRowInGL(const CRect4& rect) const;
    void PopTarget();
    void EnableVertexArrays(uint32_t locations);
    void UnbindBuffers();

    bool CanDraw() const;
    CVector4 ApplyGlobalColor(uint32_t color) const;
    CGeneralID<1> FindSimpleShader(const SShaderInfo& key);
    CShaderData* PrepareLineShader(uint32_t color);
    CShaderData* PrepareLitShader(uint32_t color, uint32_t textureUsedBits, uint32_t vertexData);
    static void BindDiffuseTexture(CShaderData& program, const CTextureData& texture);

    CGLBindings m_bindings; ///< Outlives the buffers.
    CBufferManager<CGLES2VertexBufferData> m_vertexBuffers;
    CBufferManager<CGLES2IndexBufferData> m_indexBuffers;
    SVertexDeclaration m_declaration;
    /// How the last declaration that began anew read its buffer, and what it declared.
    struct SVertexSetup {
        const CGLES2VertexBufferData* buffer;
        CGeneralID<1> bufferID; ///< A buffer that lets its GL name go makes the bindings forget.
        const CShaderData* program;
        CGeneralID<1> programID;
        uint32_t format;
        unsigned offset;
        unsigned spacing;
        uint32_t elements;

        bool operator==(const SVertexSetup&) const = default;
    };
    std::optional<SVertexSetup> m_lastSetup;
    unsigned m_lastSetupChanges = 0; ///< The bindings' count of array changes just after it.
    SVertexDeclaration m_lastSetupDeclaration;
    uint32_t m_enabledArrays = 0; ///< One bit for each location.

    std::vector<CMatrix4> m_bones; ///< Only grows; the first m_totalBones are in use.
    int m_totalBones = 0;
    std::map<SShaderInfo, CGeneralID<1>> m_simpleShaders;

    CSharedDepthBuffers m_depthBuffers;
    STarget m_target;
    std::vector<STarget> m_targetStack;
    bool m_viewportApplied = false; ///< GL's viewport and scissor are those of the stored rectangles.
};

} // namespace zarn
