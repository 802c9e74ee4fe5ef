// Bones, the default uniforms, and the programs behind the device's own drawing.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2ShaderData.h"

namespace zarn {
namespace {

using enum ShaderVarNames;

// Keeps the bone matrices, sends the default uniforms to a program, and finds or builds the simple
// programs with which the device draws its own shapes. SetTotalBoneMatrix must come before
// SetBoneMatrix, since it sizes the array and sets the range of valid indices.
// SetShaderDefaultMatricesBody later sends those bones with the matrices, eye, light, colour and
// time, leaving out optional uniforms that the program lacks. PrepareSimpleShader takes another
// path: it gets an id from FindSimpleShader, makes that program current and sends it just the full
// matrix.
template <class T>
void UploadIfUsed(COpenGLES2ShaderData& program, ShaderVarNames variable, const T& value)
{
    if (program.HasUniform(variable))
        Verify(IsSucceeded(program.SetShaderParam(variable, value)));
}

/// Shaders light in the object's own space.
void UploadEyeAndLight(COpenGLES2ShaderData& program, const CGraphicAPI& device)
{
    const bool usesEye = program.HasUniform(CAMERA_POSITION);
    const bool usesLight = program.HasUniform(LIGHT_DIRECTION_IN_VS) || program.HasUniform(LIGHT_POSITION);
    if (!usesEye && !usesLight)
        return;

    // Inverting is put off until here, so that programs with neither eye nor light do not pay for
    // it.
    const CMatrix4 worldToObject = device.GetWorldMatrix().Invert();
    if (usesEye)
        UploadIfUsed(program, CAMERA_POSITION, worldToObject * device.GetEyePosition());

    const CLightProperty* light = device.GetMainLightProperty();
    if (usesLight && Verify(light)) {
        const CVector3 position = worldToObject * light->position;
        // Two points are transformed instead of a direction, so the translation cancels out when
        // they are subtracted. The result points back towards the light: from (0, 0, 10) shining
        // along (0, 0, -1), ahead is (0, 0, 9) and the difference (0, 0, 1). Normalizing removes
        // any scale of the object.
        const CVector3 ahead = worldToObject * (light->position + light->GetLightDirection());
        UploadIfUsed(program, LIGHT_DIRECTION_IN_VS, (position - ahead).Normalized());
        UploadIfUsed(program, LIGHT_POSITION, position);
    }
}

} // namespace

void COpenGLES2API::SetTotalBoneMatrix(int total)
{
    // A total that is too large leaves the old total and the old matrices in force.
    if (!Verify(total <= GetMaxBoneMatrix())) {
        LogDebug("COpenGLES2API::SetTotalBoneMatrix - totalBones > GetMaxBoneMatrix().");
        return;
    }
    m_totalBones = total > 0 ? total : 0;
    // The array never shrinks here, but growing it resets all its matrices. Going from 10 bones to
    // 20 loses the first ten, which must be set again, while going from 20 to 10 keeps them.
    if (std::ssize(m_bones) < m_totalBones)
        m_bones.assign(static_cast<size_t>(m_totalBones), CMatrix4());
}

void COpenGLES2API::SetBoneMatrix(int index, const CMatrix4* matrix)
{
    if (!Verify(matrix)) {
        // A null matrix turns the bones off altogether. Any index is then out of range until
        // SetTotalBoneMatrix is called again.
        m_totalBones = 0;
    } else if (Verify(index >= 0 && index < m_totalBones)) {
        m_bones[static_cast<size_t>(index)] = *matrix;
        ModifyShaderDefaultData();
    }
}

CMatrix4 COpenGLES2API::GetBoneMatrix(int index) const
{
    return Verify(index >= 0 && index < m_totalBones) ? m_bones[static_cast<size_t>(index)] : kIdentityMatrix;
}

Result COpenGLES2API::SetShaderDefaultMatricesBody(COpenGLES2ShaderData* program)
{
    constexpr float kMillisecondsPerSecond = 1000.0f;
    if (!program || HasEngineFlag(ENGINE_NO_VERTEX_SHADER)) {
        Verify(m_totalBones == 0);
        return RESULT_OK;
    }

    if (m_totalBones > 0 && program->HasUniform(BONE_MATRIX)) {
        // The array may be longer than the total after a smaller one was set, so its unused tail
        // is cut off here.
        const std::span bones(m_bones.data(), static_cast<size_t>(m_totalBones));
        Verify(IsSucceeded(program->SetShaderMatParam(BONE_MATRIX, bones)));
    }
    // This matrix is sent without asking whether the program has it, so a program that cannot take
    // it is reported.
    Verify(IsSucceeded(program->SetShaderParam(WORLDVIEWPROJ_MATRIX, GetFullMatrix())));
    UploadIfUsed(*program, WORLD_MATRIX, GetWorldMatrix());
    UploadEyeAndLight(*program, *this);
    UploadIfUsed(*program, GLOBAL_COLOR, GetGlobalColor());
    // The shader gets seconds: a time of 2500 arrives as 2.5.
    UploadIfUsed(*program, TIME, static_cast<float>(GetTime()) / kMillisecondsPerSecond);
    return RESULT_OK;
}

CGeneralID<1> COpenGLES2API::CreateShader(const STRING& fileNames)
{
    // The text must hold exactly two names with a tab between them, the vertex shader first and
    // the fragment shader second.
    const std::vector<std::string_view> names = SplitText(fileNames, '\t');
    if (!Verify(names.size() == 2)) {
        LogDebug("COpenGLES2API::CreateShader - fileName does not include vertex/fragment shader.");
        return {};
    }
    // The manager wants the address of a STRING, which a view into the text cannot give.
    const STRING fragmentFile(names[1]);
    return Verify(GetShaderManager()) ? GetShaderManager()->CreateShader(this, names[0], &fragmentFile)
                                      : CGeneralID<1>();
}

CGeneralID<1> COpenGLES2API::FindSimpleShader(const SShaderInfo& key)
{
    if (const auto known = m_simpleShaders.find(key); known != m_simpleShaders.end())
        return known->second;

    SShaderInfo fullKey;
    fullKey.CopySimpleInfoFrom(key);
    const CGeneralID<1> id = RegisterShader(fullKey);
    // A failure is not remembered, so the next call with the same key tries to build the program
    // again.
    if (!id.IsNull())
        m_simpleShaders.emplace(key, id);
    return id;
}

CShaderData* COpenGLES2API::PrepareSimpleShader(uint32_t materialBits, uint32_t textureUsedBits, uint32_t vertexData,
                                                uint32_t calcMode, int totalLight)
{
    const SShaderInfo key(materialBits, textureUsedBits, vertexData, 0, calcMode, totalLight);
    const CGeneralID<1> id = FindSimpleShader(key);
    if (!Verify(!id.IsNull())) {
        LogDebug("COpenGLES2API::PrepareSimpleShader - can not build shader.");
        return nullptr;
    }

    ResetShader();
    CShaderData* program = SetShader(id);
    if (!Verify(program)) {
        // The remembered id no longer leads to a program. Forgetting it lets the next call
        // register a new one instead of failing for good.
        m_simpleShaders.erase(key);
        LogDebug("COpenGLES2API::PrepareSimpleShader - can not find shader.");
        return nullptr;
    }
    program->PrepareShader();
    Verify(IsSucceeded(program->SetShaderParam(WORLDVIEWPROJ_MATRIX, GetFullMatrix())));
    // Callers go on to draw from client memory. With a vertex buffer still bound, GL would take
    // their addresses for offsets into it.
    UnbindBuffers();
    return program;
}

} // namespace zarn
