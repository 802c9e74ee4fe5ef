// The life of the device, and how its render state reaches GL.

#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/Device/TextureManager.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"

#include <algorithm>
#include <iterator>

namespace zarn {
namespace {

// The factors stand in the order of the BlendFunction values, which index the table. A value past
// its end becomes GL_ZERO.
GLenum ConvertBlendFunctionToGL(BlendFunction function)
{
    constexpr GLenum kFactors[] = {
        GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    };
    return Verify(function < std::size(kFactors)) ? kFactors[function] : GL_ZERO;
}

GLenum ConvertAlphaFunctionToGL(AlphaFunction function)
{
    // GL numbers its comparisons in a row from GL_NEVER, so a value of 3 becomes 0x0200 + 3, which
    // is GL_LEQUAL.
    return Verify(function <= COMPARE_ALWAYS) ? GL_NEVER + function : GL_ALWAYS;
}

GLenum ConvertStencilOperationToGL(StencilOperation operation)
{
    constexpr GLenum kOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_ZERO, GL_ZERO, GL_INVERT};
    Verify(operation != STENCIL_INCREMENT_WRAP && operation != STENCIL_DECREMENT_WRAP);
    // A value past the end of the table leaves the stencil buffer as it is.
    return operation < std::size(kOperations) ? kOperations[operation] : GL_KEEP;
}

void SetCapability(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void LogCapabilities()
{
    const GLint count = GetGLInteger(GL_NUM_COMPRESSED_TEXTURE_FORMATS);
    LogDebug("GL_NUM_COMPRESSED_TEXTURE_FORMATS - %d", count);
    // The count comes first because GL writes that many values into the array, whose size must
    // match.
    if (count > 0) {
        std::vector<GLint> formats(static_cast<size_t>(count));
        glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
        for (const GLint format : formats)
            LogDebug("GL_COMPRESSED_TEXTURE_FORMATS - %d", format);
    }
    STRING(GetGLString(GL_RENDERER)).PrintToConsole();
}

/// Maps a projection that was made for the viewport onto the clip rectangle, upside down.
CMatrix4 MakeFittingMatrix(const CRect4& viewport, const CRect4& clip)
{
    const auto width = static_cast<float>(clip.GetWidth());
    const auto height = static_cast<float>(clip.GetHeight());
    // The sum of two opposite edges is twice the centre, and clip space is 2 wide, so the twos
    // cancel and the difference over the width is the shift. The sums are taken in 64 bits because
    // large edges would overflow an int.
    const auto shiftX = static_cast<float>(int64_t{viewport.left} + viewport.right - clip.left - clip.right);
    const auto shiftY = static_cast<float>(int64_t{viewport.top} + viewport.bottom - clip.top - clip.bottom);

    CMatrix4 matrix = kIdentityMatrix;
    // With a viewport from x = 0 to 200 and a clip from 0 to 100, the scale is 2 and the shift 100
    // / 100 = 1. So x = -1 stays at -1, and the viewport's centre moves from 0 to 1, the right
    // edge.
    matrix.Scale(static_cast<float>(viewport.GetWidth()) / width, static_cast<float>(viewport.GetHeight()) / height, 1);
    matrix.Translate(shiftX / width, -shiftY / height, 0);
    matrix.Scale(1, -1, 1);
    return matrix;
}

} // namespace

std::unique_ptr<CGraphicAPI> CGraphicAPI::NewGraphicAPI(EngineType kind, void* engineData)
{
    // Another kind still yields this device, but its engine data is dropped.
    return std::make_unique<COpenGLES2API>(Verify(kind == ENGINE_OPENGLES2) ? engineData : nullptr);
}

COpenGLES2API::COpenGLES2API(void* engineData)
{
    // Here the pointer is a plain number: 1 sets the flag, and it is not dereferenced.
    if (reinterpret_cast<uintptr_t>(engineData) == 1)
        SetFlag(ENGINE_HOST_DATA);
}

Result COpenGLES2API::Unsupported()
{
    Verify(false);
    return RESULT_FAIL;
}

Result COpenGLES2API::Initialize(void* window, unsigned)
{
    if (!Verify(!IsInitialized()))
        return RESULT_ALREADY_INITIALIZED;
    try {
        SetWindowInfo(window);
        LogCapabilities();
        // GetGLInteger gives 0 when the query fails, and then the limit set before stays.
        if (const GLint size = GetGLInteger(GL_MAX_TEXTURE_SIZE); size > 0)
            SetMaxTextureSize(static_cast<unsigned>(size));
        // This must come before SetDefault, which does nothing while the device is not
        // initialized.
        CGraphicAPI::Initialize(window);
        SetDefault();
        return RESULT_OK;
    } catch (...) {
        LogDebug("exception COpenGLES2API::Initialize");
        return RESULT_FAIL;
    }
}

// Goes through the device's own setters, so that the state word and GL change together.
void COpenGLES2API::SetDefault()
{
    if (!Verify(IsInitialized()))
        return;
    SetDepthMask(true);
    SetFaceCulling(true);
    SetFrontFace(true);
    SetDepthTest(true, COMPARE_LESS_EQUAL);
    SetLighting(true);
    SetClearColor(GetClearColor());
    GetShaderManager()->SetShaderType(CShaderData::ShaderType::OpenGLES2);
    SetMaterialMask(MATERIAL_ALL, true);
}

Result COpenGLES2API::Uninitialize()
{
    try {
        // When the base class fails, the simple shaders and the context state stay as they are.
        if (const Result result = CGraphicAPI::Uninitialize(); IsFailed(result))
            return result;
        m_simpleShaders.clear();
        ResetContextBuffers();
        SetWindowInfo(nullptr);
        return RESULT_OK;
    } catch (...) {
        LogDebug("exception COpenGLES2API::Uninitialize");
        return RESULT_FAIL;
    }
}

Result COpenGLES2API::OnDeviceLost()
{
    if (IsInitialized()) {
        ResetContextBuffers();
        GetTextureManager()->ResetForDeviceLost(this, true);
        m_vertexBuffers.ResetForDeviceLost();
        m_indexBuffers.ResetForDeviceLost();
        GetShaderManager()->ResetForDeviceLost(this);
    }
    return CGraphicAPI::OnDeviceLost();
}

Result COpenGLES2API::OnInitAfterDeviceLost()
{
    if (IsInitialized())
        GetShaderManager()->InitForDeviceLost(this);
    SetDefault();
    return CGraphicAPI::OnInitAfterDeviceLost();
}

/// Leaves both the context and what we remember of it as a new context is: the host may go on with either.
void COpenGLES2API::ResetContextBuffers()
{
    m_bindings.SetCanvasOpen(false);
    m_depthBuffers.Release();
    m_target = {};
    m_viewportApplied = false;
    // Draw enables the arrays that the declaration names, so after a reset it must name none.
    StartDeclaration();
    EnableVertexArrays(0);
    glDisable(GL_BLEND);
}

Result COpenGLES2API::OnSize(void* window, unsigned width, unsigned height)
{
    LogDebug("COpenGLES2API::OnSize - depthSize(%d), stensilSize(%d)", GetGLInteger(GL_DEPTH_BITS),
             GetGLInteger(GL_STENCIL_BITS));
    // GL counts from the bottom edge, which moves.
    m_viewportApplied = false;
    return CGraphicAPI::OnSize(window, width, height);
}

uint32_t COpenGLES2API::ConvertColorInAPIOrder(uint32_t color) const
{
    // Red 0x11, green 0x22 and blue 0x33 give 0x00332211.
    return PackColor(0, BlueOf(color), GreenOf(color), RedOf(color));
}

size_t COpenGLES2API::GetUsedMemorySize(uint32_t kinds) const
{
    const size_t buffers = m_vertexBuffers.GetUsedMemorySize() + m_indexBuffers.GetUsedMemorySize();
    return CGraphicAPI::GetUsedMemorySize(kinds) + (kinds & MEMORY_BUFFERS ? buffers : 0);
}

Result COpenGLES2API::OpenCanvasBody()
{
    try {
        // Only while the canvas is open does SetVertexData reuse the arrays of the last setup.
        m_bindings.SetCanvasOpen(true);
        // A scissor left on would also limit glClear. SetViewport turns it on again when there is
        // a clip rectangle.
        glDisable(GL_SCISSOR_TEST);
        ResetMatrices();
        return RESULT_OK;
    } catch (...) {
        LogDebug("exception COpenGLES2API::OpenCanvasBody");
        return RESULT_FAIL;
    }
}

Result COpenGLES2API::CloseCanvasBody()
{
    // The host may set its own viewport before the next canvas, so the next SetViewport must reach
    // GL even with equal rectangles.
    m_viewportApplied = false;
    EnableVertexArrays(0);
    UnbindBuffers();
    m_bindings.SetCanvasOpen(false);
    return RESULT_OK;
}

uint32_t COpenGLES2API::SetClearColor(uint32_t color)
{
    const CVector4 channels(color);
    glClearColor(channels.x, channels.y, channels.z, channels.w);
    return CGraphicAPI::SetClearColor(color);
}

// glClear obeys the write masks and the scissor, so a depth clear needs SetDepthMask(true)
// beforehand.
void COpenGLES2API::ClearScreen(uint32_t buffers)
{
    GLbitfield mask = 0;
    if (buffers & CLEAR_COLOR)
        mask |= GL_COLOR_BUFFER_BIT;
    if (buffers & CLEAR_DEPTH)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (buffers & CLEAR_STENCIL) {
        // With a mask of 1 from SetStencilBufferParams, the clear would reach only the lowest bit.
        // The mask stays open until that method sets it again.
        glStencilMask(~0u);
        glClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
}

/// Where GL has the lower edge of a rectangle. Rows count from the window's bottom, but a texture is not turned over.
int COpenGLES2API::GetRowInGL(const CRect4& rect) const
{
    // In a window whose bottom is 600, a rectangle from 100 to 300 starts at row 600 - 300 = 300;
    // in a texture it starts at row 100.
    return m_target.isTexture ? rect.top : WrappingSubtract(GetWindowSize()->bottom, rect.bottom);
}

void COpenGLES2API::SetViewport(const CRect4& viewport, const CRect4& clip, bool fit)
{
    // Equal rectangles are not enough to skip the calls: OnSize, CloseCanvasBody and
    // ResetContextBuffers clear the flag because GL may then need other values for them.
    if (m_viewportApplied && viewport == GetViewport() && clip == GetClipRect())
        return;
    m_viewportApplied = true;
    CGraphicAPI::SetViewport(viewport, clip);
    Verify(m_target.isTexture || (GetWindowSize()->GetWidth() > 0 && GetWindowSize()->GetHeight() > 0));

    // GL refuses a negative size, and would go on with the rectangle before.
    const auto apply = [this](auto setRect, const CRect4& rect) {
        setRect(rect.left, GetRowInGL(rect), std::max(rect.GetWidth(), 0), std::max(rect.GetHeight(), 0));
    };
    apply(glViewport, GetViewport());

    // A clip rectangle of zero width stands for no clipping at all.
    const bool clips = GetClipRect().GetWidth() != 0;
    SetCapability(GL_SCISSOR_TEST, clips);
    if (clips)
        apply(glScissor, fit ? GetViewport() : GetClipRect());
    // The matrix stretches the part inside the clip rectangle over the whole viewport. That is why
    // the scissor above is the viewport in this case: the clip rectangle would cut the stretched
    // picture.
    if (clips && fit)
        SetViewportMatrix(MakeFittingMatrix(GetViewport(), GetClipRect()));
}

bool COpenGLES2API::SetBlending(bool on, BlendFunction source, BlendFunction destination, bool* changed)
{
    // The caller may pass no `changed`, but the test below needs the answer, so it goes to a local
    // first.
    bool differs = false;
    const bool wasOn = CGraphicAPI::SetBlending(on, source, destination, &differs);
    if (changed)
        *changed = differs;
    if (on != wasOn)
        SetCapability(GL_BLEND, on);
    // The two functions weigh only the colour. Alpha is added up: 0.25 drawn over 0.5 leaves 0.75.
    if (on && differs)
        glBlendFuncSeparate(ConvertBlendFunctionToGL(source), ConvertBlendFunctionToGL(destination), GL_ONE, GL_ONE);
    return wasOn;
}

bool COpenGLES2API::SetDepthTest(bool on, AlphaFunction function)
{
    const bool wasOn = CGraphicAPI::SetDepthTest(on, function);
    if (on != wasOn)
        SetCapability(GL_DEPTH_TEST, on);
    // The base class returns only whether the test was on, so the function is sent each time the
    // test is on, even if it is the same as before.
    if (on)
        glDepthFunc(ConvertAlphaFunctionToGL(function));
    return wasOn;
}

bool COpenGLES2API::SetDepthMask(bool on)
{
    // The base class records the new value and returns the old one, so GL is called only on a
    // change.
    const bool wasOn = CGraphicAPI::SetDepthMask(on);
    if (on != wasOn)
        glDepthMask(on);
    return wasOn;
}

bool COpenGLES2API::SetFaceCulling(bool on)
{
    const bool wasOn = CGraphicAPI::SetFaceCulling(on);
    if (on != wasOn)
        SetCapability(GL_CULL_FACE, on);
    return wasOn;
}

bool COpenGLES2API::SetFrontFace(bool counterClockwise)
{
    glFrontFace(counterClockwise ? GL_CCW : GL_CW);
    return CGraphicAPI::SetFrontFace(counterClockwise);
}

bool COpenGLES2API::SetStencil(bool on)
{
    SetCapability(GL_STENCIL_TEST, on);
    return true;
}

// One mask limits both the bits that are written and the bits that are compared. These GL calls
// set front and back faces alike, so the last parameter has no effect.
void COpenGLES2API::SetStencilBufferParams(AlphaFunction function, unsigned reference, unsigned mask,
                                           StencilOperation onFail, StencilOperation onDepthFail,
                                           StencilOperation onPass, bool)
{
    glStencilMask(mask);
    glStencilFunc(ConvertAlphaFunctionToGL(function), static_cast<GLint>(reference), mask);
    glStencilOp(ConvertStencilOperationToGL(onFail), ConvertStencilOperationToGL(onDepthFail),
                ConvertStencilOperationToGL(onPass));
}

void COpenGLES2API::SetDepthBias(float units, float slopeFactor)
{
    const bool on = units != 0.0f || slopeFactor != 0.0f;
    SetCapability(GL_POLYGON_OFFSET_FILL, on);
    // GL takes the slope factor first, the reverse of this method's order. With both at zero the
    // offset is switched off and GL keeps its old values.
    if (on)
        glPolygonOffset(slopeFactor, units);
}

} // namespace zarn
