// The device's life, its windows, the frame and text.

#include "Main/GraphicAPI/Device/GraphicAPI.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/Device/SwapChainManager.h"
#include "Main/GraphicAPI/Device/TextureManager.h"
#include "Main/GraphicAPI/Text/TextManager.h"

#include <algorithm>

namespace zarn {

CGraphicAPI::CGraphicAPI() = default;

CGraphicAPI::~CGraphicAPI()
{
    // Uninitialize has to come first: by now the subclass part is gone, and virtual calls no
    // longer reach it.
    Verify(!IsInitialized());
}

Result CGraphicAPI::Initialize(void*, unsigned)
{
    Switch(STATE_INITIALIZED, true);
    // Each manager is made only when absent, so a repeated call keeps the existing ones and the
    // ids they gave out.
    if (!m_textureManager)
        m_textureManager = std::make_unique<CTextureManager>();
    if (!m_shaderManager)
        m_shaderManager = std::make_unique<CShaderManager>(CShaderData::ShaderType::None);
    if (!m_swapChainManager)
        m_swapChainManager = std::make_unique<CSwapChainManager>(*this);
    CreateMainLight();
    CreateWhiteTexture();
    // Passing true replaces the mask, so without pixel shaders only these four elements may be
    // drawn.
    if (HasEngineFlag(ENGINE_NO_PIXEL_SHADER))
        SetMaterialMask(MATERIAL_AMBIENT | MATERIAL_DIFFUSE | MATERIAL_OPACITY | MATERIAL_MULTI_TEXTURE, true);
    return RESULT_OK;
}

Result CGraphicAPI::Uninitialize()
{
    if (!IsInitialized())
        return RESULT_INVALID_CALL;
    DeleteScreenTexture();
    // From here IsInitialized is false, so GetTextManager cannot make a new text manager during
    // the teardown.
    m_state = {};

    // All managers are shut down before the first is destroyed.
    m_swapChainManager->Uninitialize();
    if (m_textManager)
        m_textManager->Uninitialize();
    m_textureManager->Uninitialize(this);
    m_shaderManager->Uninitialize(this);

    // New managers hand out the same ids again.
    ForgetTextures();
    ResetShader();

    m_textManager.reset();
    // A new manager may come to the same address, with its count from the start.
    m_foundTexture.reset();
    m_textureManager.reset();
    m_shaderManager.reset();
    m_swapChainManager.reset();
    // The main light may be among the added ones too.
    if (m_mainLight)
        m_mainLight.release()->ReleaseReference();
    return RESULT_OK;
}

Result CGraphicAPI::OnDeviceLost()
{
    // The stacks are not emptied here, so a later pop would bring saved state back over the reset
    // one.
    Verify(m_stacks.depth == 0);
    // Keeps only the initialised bit. A canvas that was open counts as closed, so the next
    // OpenCanvas is not refused.
    m_state = {.switches = m_state.switches & STATE_INITIALIZED};
    if (m_textManager)
        m_textManager->ResetForDeviceLost();
    ForgetTextures();
    // A program links when it becomes current, which the one that was current would otherwise not do.
    ResetShader();
    return RESULT_OK;
}

Result CGraphicAPI::OnInitAfterDeviceLost()
{
    if (IsInitialized())
        CreateWhiteTexture();
    return RESULT_OK;
}

void CGraphicAPI::SetMaxTextureSize(unsigned size)
{
    m_maxTextureSize = size;
    CLogger::Instance()->WriteLog(LOG_FILE, "texture max size is %d", static_cast<int>(size));
}

void CGraphicAPI::SetMaxBoneMatrix(int uniformVectors)
{
    constexpr int kVectorsForOtherUniforms = 25;
    constexpr int kVectorsPerBone = 3;
    // Raising the count to 25 first keeps the difference from going negative. With 64 vectors, 39
    // are spare, which gives 13 bones; with 20 it gives 0; the full 27 bones need 106.
    const int spare = std::max(uniformVectors, kVectorsForOtherUniforms) - kVectorsForOtherUniforms;
    m_maxBoneMatrix = HasEngineFlag(ENGINE_NO_VERTEX_SHADER) ? 0 : std::min(spare / kVectorsPerBone, kMaxBoneMatrices);
    if (m_maxBoneMatrix != kMaxBoneMatrices)
        CLogger::Instance()->WriteLog("maxBoneMatrix = %d", m_maxBoneMatrix);
}

size_t CGraphicAPI::GetUsedMemorySize(uint32_t kinds) const
{
    return (kinds & MEMORY_TEXTURES) && m_textureManager ? m_textureManager->GetUsedMemorySize() : 0;
}

Result CGraphicAPI::OnSize(void* window, unsigned width, unsigned height)
{
    Verify(width != 0 && height != 0);
    if (window != m_window)
        return m_swapChainManager ? m_swapChainManager->Resize(window, width, height) : RESULT_OK;
    // Stored before SizeChanged runs, so an override already sees the new size through
    // GetWindowSize.
    m_windowRect = CRect4(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
    return SizeChanged(window, width, height, nullptr);
}

Result CGraphicAPI::SizeChanged(void*, unsigned, unsigned, SwapChainData*)
{
    return RESULT_OK;
}

const CRect4* CGraphicAPI::GetWindowSize(void* window) const
{
    if (!window) {
        const CRect4* current = m_swapChainManager ? m_swapChainManager->GetCurrentWindowSize(nullptr) : nullptr;
        // The main window stands in when no swap chain reports a size. The pointer is to the
        // member itself, so its contents change with the next OnSize.
        return current ? current : &m_windowRect;
    }
    if (window == m_window)
        return &m_windowRect;
    return Verify(m_swapChainManager) ? m_swapChainManager->GetCurrentWindowSize(window) : nullptr;
}

int CGraphicAPI::CreateSwapChain(void* window, const CRect4& rect)
{
    // On an uninitialised device the check fails and the caller gets the id of the main surface,
    // not of a new chain.
    return Verify(IsInitialized()) ? m_swapChainManager->CreateSwapChain(window, rect)
                                   : CSwapChainManager::kMainSurface;
}

Result CGraphicAPI::DeleteSwapChain(int& id)
{
    // No check here, unlike the calls around it: an owner may delete its chain after Uninitialize
    // has already removed the manager.
    return m_swapChainManager ? m_swapChainManager->DeleteSwapChain(id) : RESULT_NOT_HANDLED;
}

Result CGraphicAPI::SetSwapChain(int id)
{
    return Verify(IsInitialized()) ? m_swapChainManager->SetSwapChain(id) : RESULT_INVALID_CALL;
}

Result CGraphicAPI::RestoreSwapChain()
{
    return Verify(m_swapChainManager) ? m_swapChainManager->RestoreSwapChain() : RESULT_NOT_HANDLED;
}

Result CGraphicAPI::OpenCanvas(bool clear)
{
    if (!IsInitialized() || HasState(STATE_CANVAS_OPEN))
        return RESULT_INVALID_CALL;
    OpenCanvasBodyFirst();
    SetLighting(true);
    if (m_textManager)
        m_textManager->Idle();
    ExpireScreenShotTexture();
    if (clear)
        ClearScreen(CLEAR_ALL);
    const Result result = OpenCanvasBody();
    // Set even when OpenCanvasBody fails, so CloseCanvas is needed after a failed opening too.
    Switch(STATE_CANVAS_OPEN, true);
    return result;
}

Result CGraphicAPI::OpenCanvasBodyFirst()
{
    SetGlobalColor({1.0f, 1.0f, 1.0f, 1.0f});
    m_shaderSelections = m_shaderSwitches = 0;
    return RESULT_OK;
}

Result CGraphicAPI::CloseCanvas()
{
    if (!HasState(STATE_CANVAS_OPEN))
        return RESULT_INVALID_CALL;
    const Result result = CloseCanvasBody();
    // The canvas still counts as open while CloseCanvasBody runs, and as closed afterwards even if
    // that failed.
    Switch(STATE_CANVAS_OPEN, false);
    // This also restarts the shader counts, so a frame's figures have to be read before
    // CloseCanvas.
    ResetShader();
    return result;
}

Result CGraphicAPI::PresentCanvas()
{
    return IsInitialized() && !HasState(STATE_CANVAS_OPEN) ? RESULT_OK : RESULT_INVALID_CALL;
}

CTextManager* CGraphicAPI::GetTextManager()
{
    // Made on first use. After Uninitialize this returns null until the device is initialised
    // again.
    if (!m_textManager && IsInitialized()) {
        m_textManager = std::make_unique<CTextManager>();
        m_textManager->Initialize(this);
    }
    return m_textManager.get();
}

tagSIZE CGraphicAPI::DrawText(const STRING& text, const CRect4& rect, const STRING& face, int size, uint32_t color,
                              unsigned glowRadius, unsigned style, unsigned format, uint32_t background,
                              unsigned lineSpacing)
{
    // Stays zero when there is no text manager.
    tagSIZE drawn{};
    if (CTextManager* texts = GetTextManager()) {
        // DrawTexture takes the glow radius after style and format, while this method takes it
        // before them. All are unsigned, so a mix-up would compile.
        Verify(IsSucceeded(texts->DrawTexture(text, rect, face, size, color, style, format, glowRadius, background,
                                              &drawn, lineSpacing)));
    }
    return drawn;
}

} // namespace zarn
