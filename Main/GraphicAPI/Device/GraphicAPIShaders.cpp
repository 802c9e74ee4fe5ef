// The device's current program, and the shadow state that programs read.

#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/Device/TextureData.h"

namespace zarn {

// Without a shader manager this fails a check and gives back a null id, as CreateShader does.
CGeneralID<1> CGraphicAPI::RegisterShader(const SShaderInfo& key)
{
    return Verify(m_shaderManager) ? m_shaderManager->RegisterShader(this, key) : CGeneralID<1>();
}

CGeneralID<1> CGraphicAPI::CreateShader(const STRING& fileNames)
{
    return Verify(m_shaderManager) ? m_shaderManager->CreateShader(this, fileNames, nullptr) : CGeneralID<1>();
}

// An id that finds no program is left as it is and still counts as success. Only a found program
// is deleted and its id cleared.
Result CGraphicAPI::DeleteShader(CGeneralID<1>& id)
{
    if (!m_shaderManager)
        return RESULT_FAIL;
    if (CShaderData* program = m_shaderManager->FindInstance(id)) {
        Verify(m_shaderManager->DeleteID(program));
        id = {};
    }
    return RESULT_OK;
}

CShaderData* CGraphicAPI::SetShader(const CGeneralID<1>& id)
{
    // Selections count the calls, switches only those that change the id. From a null id, asking
    // for A, A, B gives 3 selections and 2 switches.
    ++m_shaderSelections;
    // The same id returns early without UseThisShader, so this path does not send the matrices
    // again.
    if (id == m_currentShader)
        return GetCurrentShader();

    ++m_shaderSwitches;
    // The id has to be stored first, because GetCurrentShader looks up m_currentShader.
    m_currentShader = id;
    CShaderData* program = GetCurrentShader();
    if (Verify(program) && Verify(program->UseThisShader()))
        return program;
    // After a failure the id must not stay current, or the next call with it would take the early
    // return and not try UseThisShader again.
    m_currentShader = {};
    return nullptr;
}

/// A draw asks for it several times. The program found is kept while the manager removes none; an id that finds none
/// is asked again, since a program may take it later.
CShaderData* CGraphicAPI::GetCurrentShader() const
{
    if (!m_shaderManager)
        return nullptr;
    // The manager, the id and its count of removals must all match before the kept pointer is
    // used. A removal of any program therefore forces a new lookup.
    const SFoundProgram key{m_shaderManager.get(), m_currentShader, m_shaderManager->GetRemovals()};
    if (m_foundProgram && m_foundProgram->IsFor(key))
        return m_foundProgram->program;
    CShaderData* program = m_shaderManager->FindInstance(m_currentShader);
    if (program) {
        m_foundProgram = key;
        m_foundProgram->program = program;
    }
    return program;
}

Result CGraphicAPI::ResetShader()
{
    m_currentShader = {};
    m_foundProgram.reset();
    m_shaderSelections = m_shaderSwitches = 0;
    return RESULT_OK;
}

Result CGraphicAPI::BeginShader()
{
    CShaderData* program = GetCurrentShader();
    return program ? program->BeginRender() : RESULT_FAIL;
}

Result CGraphicAPI::EndShader()
{
    CShaderData* program = GetCurrentShader();
    return program ? program->EndRender() : RESULT_FAIL;
}

// Having no program is answered with RESULT_NOT_HANDLED here, not with RESULT_FAIL as in
// BeginShader and EndShader.
Result CGraphicAPI::SetShaderDefaultMatrices()
{
    CShaderData* program = GetCurrentShader();
    return program ? program->SetShaderDefaultMatrices() : RESULT_NOT_HANDLED;
}

Result CGraphicAPI::SetDefaultRenderShader(const SShaderInfo* key)
{
    m_defaultRenderShader = key;
    return RESULT_OK;
}

Result CGraphicAPI::SetShadowMap(const CGeneralID<1>& shadowTexture, const SShaderInfo* renderWithShadow,
                                 const CGeneralID<1>& softTexture, const SShaderInfo* renderWithSoftShadow)
{
    const CTextureData* map = FindTexture(shadowTexture);
    // The shadow settings stay fixed during the shadow pass, and the two getters below answer null
    // then.
    if (HasEngineFlag(ENGINE_SHADOW_PASS) || !map)
        return RESULT_FAIL;
    // Only the width is stored, and ProjectShadowMap uses it for both axes, so the map has to be
    // square.
    Verify(map->width == map->height);

    // A soft texture that is not found drops its shader too, so the two are set or empty together.
    // The plain shadow map is still accepted.
    const bool soft = FindTexture(softTexture) != nullptr;
    m_shadow = {shadowTexture, map->width, renderWithShadow, soft ? softTexture : CGeneralID<1>(),
                soft ? renderWithSoftShadow : nullptr};
    return RESULT_OK;
}

Result CGraphicAPI::ResetShadowMap()
{
    if (HasEngineFlag(ENGINE_SHADOW_PASS))
        return RESULT_FAIL;
    m_shadow = {};
    return RESULT_OK;
}

const SShaderInfo* CGraphicAPI::GetDefaultRenderWithShadowShaderInfo() const
{
    return HasEngineFlag(ENGINE_SHADOW_PASS) ? nullptr : m_shadow.shader;
}

const SShaderInfo* CGraphicAPI::GetRenderSoftShadowShaderInfo() const
{
    return HasEngineFlag(ENGINE_SHADOW_PASS) ? nullptr : m_shadow.softShader;
}

} // namespace zarn
