// How values reach a COpenGLES2ShaderData's program. All of this runs several times for every draw.

#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Main/GraphicAPI/Device/TextureData.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2ShaderData.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace zarn {
namespace {

// These overloads let the templates below choose the GL call from the type of the value. A bool
// lands here by integer promotion and is sent with glUniform1i. They all write to the current
// program, and GL ignores a location of -1 without an error.
void Uniform(GLint location, int value)
{
    glUniform1i(location, value);
}

void Uniform(GLint location, float value)
{
    glUniform1f(location, value);
}

void Uniform(GLint location, const CIsotope<float, 2>& value)
{
    glUniform2f(location, value.x, value.y);
}

void Uniform(GLint location, const CVector3& value)
{
    glUniform3f(location, value.x, value.y, value.z);
}

void Uniform(GLint location, const CVector4& value)
{
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

void Uniform(GLint location, const CMatrix4& value)
{
    // ES 2.0 accepts only GL_FALSE for the transpose argument, so the elements are sent in the
    // order in which the matrix stores them.
    glUniformMatrix4fv(location, 1, GL_FALSE, value.Data());
}

// The uniform has to be a float or an array of floats; GL reports an error if it is a vector.
void Uniform(GLint location, std::span<const float> values)
{
    glUniform1fv(location, GLsizei(values.size()), values.data());
}

void Uniform(GLint location, std::span<const CMatrix4> matrices)
{
    // The matrices go to GL as one run of floats, so there must be no padding within or between
    // them.
    static_assert(sizeof(CMatrix4) == CMatrix4::kElementCount * sizeof(float));
    glUniformMatrix4fv(location, GLsizei(matrices.size()), GL_FALSE, reinterpret_cast<const float*>(matrices.data()));
}

/// An error may be one that an earlier call left pending. Only then is it worth clearing them all and trying again.
template <class T>
Result Upload(GLint location, const T& value)
{
    Uniform(location, value);
    if (glGetError() == GL_NO_ERROR) [[likely]]
        return RESULT_OK;
    ClearGLErrors();
    Uniform(location, value);
    // The old errors are gone by now, so an error here comes from this upload.
    return glGetError() == GL_NO_ERROR ? RESULT_OK : RESULT_FAIL;
}

// The types whose bytes UploadBuiltIn can compare with the last upload. A 4x4 matrix would not fit
// the four words of SUploaded, and the bytes of a span are a pointer and a length, which say
// nothing about whether the values changed.
template <class T>
constexpr bool kIsNumberOrVector = std::is_arithmetic_v<T> || std::is_same_v<T, CIsotope<float, 2>> ||
                                   std::is_same_v<T, CVector3> || std::is_same_v<T, CVector4>;

// The forms in which the base class keeps values.
template <class T>
const T& KeptForm(const T& value)
{
    return value;
}

// The vector overloads return a view into `value`, not a copy, so the result must not outlive the
// argument.
std::span<const float> KeptForm(const CIsotope<float, 2>& value)
{
    return {value.Data(), 2};
}

std::span<const float> KeptForm(const CVector3& value)
{
    return {value.Data(), 3};
}

std::span<const float> KeptForm(const CVector4& value)
{
    return {value.Data(), 4};
}

// Clamping wins over mirroring when both bits are set, so BindTexture can force it by adding bits
// without clearing any.
GLint WrapMode(uint32_t props, TextureProp clamp, TextureProp mirror)
{
    if (props & clamp)
        return GL_CLAMP_TO_EDGE;
    return props & mirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

// Works on the texture bound to `target` on the active unit, so the caller binds first. Neither
// minifying filter uses mipmaps, so a texture with only its base level is complete.
void SetSamplerState(GLenum target, uint32_t props)
{
    glTexParameteri(target, GL_TEXTURE_WRAP_S, WrapMode(props, TEXTURE_CLAMP_U, TEXTURE_MIRROR_U));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, WrapMode(props, TEXTURE_CLAMP_V, TEXTURE_MIRROR_V));
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, props & TEXTURE_MIN_NEAREST ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, props & TEXTURE_MAG_NEAREST ? GL_NEAREST : GL_LINEAR);
}

// 256 x 128 passes and 300 x 256 does not. A side of 0 has no bit set and fails too.
bool HasPowerOfTwoSides(const CTextureData& texture)
{
    return std::has_single_bit(unsigned(texture.width)) && std::has_single_bit(unsigned(texture.height));
}

} // namespace

// Starts a pass and has to run before its textures are set: units are handed out from 0 again, and
// ApplyDataToDevice can tell whether this pass set a diffuse texture.
void COpenGLES2ShaderData::PrepareShader()
{
    AssignFlag(MATERIAL_NONE);
    m_diffuseSet = false;
    m_nextTextureUnit = 0;
}

Result COpenGLES2ShaderData::SetShaderDefaultMatrices()
{
    CGraphicAPI* device = GetGraphicAPI();
    const uint32_t stamp = device->GetShaderDefaultDataCounter();
    // An empty stamp equals no counter value, so a newly linked program gets its values. After
    // that, with a stamp of 7, nothing is sent until the counter leaves 7.
    if (m_defaultDataStamp == stamp)
        return RESULT_OK;
    if (device->Engine() != ENGINE_OPENGLES2)
        return RESULT_FAIL;
    m_defaultDataStamp = stamp;
    return static_cast<COpenGLES2API*>(device)->SetShaderDefaultMatricesBody(this);
}

Result COpenGLES2ShaderData::ApplyDataToDevice(uint32_t calcMode)
{
    if (GetStagesWithoutShader() & kPixelStage)
        return ApplyDataToDeviceForNoPS();
    // A material that wants a diffuse texture but was given none gets the white one, on the next
    // free unit. Otherwise the sampler would read whatever its unit still holds from earlier
    // drawing.
    if (HasFlag(MATERIAL_DIFFUSE) && !m_diffuseSet)
        SetShaderParam(ShaderVarNames::DIFFUSE_TEXTURE, GetGraphicAPI()->GetWhiteTexID(), {}, false);
    return CBasicShaderData::ApplyDataToDevice(calcMode);
}

// Asks the device on every call, so a change of its flags takes effect at once.
unsigned COpenGLES2ShaderData::GetStagesWithoutShader() const
{
    const CGraphicAPI* device = GetGraphicAPI();
    return (device->HasEngineFlag(ENGINE_NO_PIXEL_SHADER) ? kPixelStage : kNoStage) |
           (device->HasEngineFlag(ENGINE_NO_VERTEX_SHADER) ? kVertexStage : kNoStage);
}

// Not the opposite of IsDeferred. A variable used by both stages, on a device that runs only pixel
// shaders, is live for one stage and deferred for the other.
bool COpenGLES2ShaderData::IsLive(ShaderVarNames variable) const
{
    return GetShaderVarStages(variable) & ~GetStagesWithoutShader();
}

bool COpenGLES2ShaderData::IsDeferred(ShaderVarNames variable) const
{
    return GetShaderVarStages(variable) & GetStagesWithoutShader();
}

/// A uniform keeps its value, and most numbers and vectors are the same from one draw to the next.
template <class T>
Result COpenGLES2ShaderData::UploadBuiltIn(ShaderVarNames variable, const T& value)
{
    SUploaded& known = m_uploaded[size_t(variable)];
    // Stays at size 0 for matrices and spans, so storing it below marks them as unknown and they
    // are sent every time.
    SUploaded wanted;
    if constexpr (kIsNumberOrVector<T>) {
        // The size and the integer flag belong to the comparison because the bits alone are
        // ambiguous: int 0 and float 0.0 are both four zero bytes but need different GL calls.
        // Words that a shorter value does not fill stay 0.
        wanted = {sizeof value, std::is_integral_v<T>};
        std::memcpy(wanted.words.data(), &value, sizeof value);
        if (wanted == known)
            return RESULT_OK;
    }
    const Result result = Upload(GetLocation(variable), value);
    // After a failure it is unclear what the uniform holds, so the entry is reset and the next
    // call uploads even the same value.
    known = IsSucceeded(result) ? wanted : SUploaded();
    return result;
}

template <class T>
Result COpenGLES2ShaderData::UploadCustom(const char* name, const T& value)
{
    const GLint location = FindCustomVariable(name);
    // Leaving here also keeps -1 out of the search below, where it would match an absent built-in
    // variable.
    if (location < 0)
        return RESULT_NOT_HANDLED;
    // A page can give its variable the name of a built-in one.
    if (const auto same = std::ranges::find(m_locations, location); same != m_locations.end())
        m_uploaded[size_t(same - m_locations.begin())] = {};
    return Upload(location, value);
}

// Sends the value to the program if a stage with a shader uses it, and gives it to the base class
// if a stage without one does. Both can happen for one variable, and then the base class's result
// is returned.
template <class T>
Result COpenGLES2ShaderData::SetBuiltIn(ShaderVarNames variable, const T& value)
{
    if (!HasUniform(variable))
        return RESULT_NOT_HANDLED;
    // IsLive and IsDeferred, with the device asked once.
    const unsigned stages = GetShaderVarStages(variable);
    const unsigned withoutShader = GetStagesWithoutShader();
    const Result uploaded = stages & ~withoutShader ? UploadBuiltIn(variable, value) : RESULT_NOT_HANDLED;
    return stages & withoutShader ? CBasicShaderData::SetShaderParam(variable, KeptForm(value)) : uploaded;
}

// This and the following overloads only fix the type. From it SetBuiltIn derives the GL call,
// whether a repeated value can be skipped, and the form the base class keeps.
Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, int value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, float value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, bool value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, const CIsotope<float, 2>& value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, const CVector3& value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, const CVector4& value)
{
    return SetBuiltIn(variable, value);
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, const CMatrix4& value)
{
    return SetBuiltIn(variable, value);
}

// Always sent as an array of floats, whatever its length, unlike the overload that takes a name. A
// built-in vec3 therefore has to be given as a CVector3.
Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, std::span<const float> values)
{
    return SetBuiltIn(variable, values);
}

// Matrix arrays are uploaded or refused; unlike in SetBuiltIn, the base class is never given them
// for a stage without a shader.
Result COpenGLES2ShaderData::SetShaderMatParam(ShaderVarNames variable, std::span<const CMatrix4> matrices)
{
    return HasUniform(variable) && IsLive(variable) ? UploadBuiltIn(variable, matrices) : RESULT_NOT_HANDLED;
}

Result COpenGLES2ShaderData::SetShaderParam(ShaderVarNames variable, const CGeneralID<1>& texture, CTextureProps props,
                                            bool textureFlag)
{
    // Materials give a cube map as MIRROR_TEXTURE too, to a program that has only CUBE_TEXTURE.
    if (!HasUniform(variable) && variable != ShaderVarNames::MIRROR_TEXTURE)
        return RESULT_NOT_HANDLED;
    // Set even if the id turns out to name no texture, since BindTexture then falls back to white
    // by itself.
    if (variable == ShaderVarNames::DIFFUSE_TEXTURE)
        m_diffuseSet = true;
    const Result bound = IsLive(variable) ? BindTexture(variable, texture, props) : RESULT_NOT_HANDLED;
    return IsDeferred(variable) ? CBasicShaderData::SetShaderParam(variable, texture, props, textureFlag) : bound;
}

Result COpenGLES2ShaderData::BindTexture(ShaderVarNames sampler, const CGeneralID<1>& id, CTextureProps props)
{
    // Units follow the order of the calls within a pass and replace those given at link time. If
    // each pass sets the same samplers in the same order, the numbers repeat and UploadBuiltIn
    // skips them. The unit is used up even if the call is refused below.
    const int unit = m_nextTextureUnit++;
    CGraphicAPI* device = GetGraphicAPI();
    const CTextureData* texture = device->FindTexture(id);
    if (!texture || texture->name == 0) {
        const CTextureData* white = device->FindTexture(device->GetWhiteTexID());
        GetBindings().BindTexture(unit, GL_TEXTURE_2D, white ? white->name : 0);
        return UploadBuiltIn(sampler, unit);
    }

    const bool cube = texture->IsCube();
    // A flat texture stays with MIRROR_TEXTURE. If the program lacks that sampler, the upload goes
    // to location -1 and has no effect.
    if (cube && sampler == ShaderVarNames::MIRROR_TEXTURE) {
        sampler = ShaderVarNames::CUBE_TEXTURE;
        if (!HasUniform(sampler))
            return RESULT_NOT_HANDLED;
    }
    // A word of 0 means that the caller asked for nothing special, so the texture's own properties
    // apply.
    uint32_t sampling = props.GetWord() != 0 ? props.GetWord() : texture->props.GetWord();
    // A texture that GL cannot repeat samples black when asked to.
    if (cube || (!m_repeatsAnySize && !HasPowerOfTwoSides(*texture)))
        sampling |= TEXTURE_CLAMP;

    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    // Binding comes before SetSamplerState because glTexParameteri changes the bound texture.
    GetBindings().BindTexture(unit, target, texture->name);
    // In ES 2.0 wrapping and filtering belong to the texture object, not to the unit. So the last
    // state is remembered in the texture, shared by all programs, and GL is called only when it
    // changes.
    if (std::exchange(texture->sampling, sampling) != sampling)
        SetSamplerState(target, sampling);
    return UploadBuiltIn(sampler, unit);
}

Result COpenGLES2ShaderData::SetShaderParam(const char* name, int value)
{
    return UploadCustom(name, value);
}

Result COpenGLES2ShaderData::SetShaderParam(const char* name, float value)
{
    return UploadCustom(name, value);
}

Result COpenGLES2ShaderData::SetShaderParam(const char* name, bool value)
{
    return UploadCustom(name, value);
}

Result COpenGLES2ShaderData::SetShaderParam(const char* name, const CMatrix4& value)
{
    return UploadCustom(name, value);
}

Result COpenGLES2ShaderData::SetShaderParam(const char* name, std::span<const float> values)
{
    // Sizes 2 to 4 become vector types so that they reach glUniform2f to glUniform4f: three values
    // need a vec3 in the shader, not a float[3]. One value goes through glUniform1fv with a count
    // of 1, which a plain float accepts.
    switch (values.size()) {
    case 2:
        return UploadCustom(name, CIsotope<float, 2>(values[0], values[1]));
    case 3:
        return UploadCustom(name, CVector3(values[0], values[1], values[2]));
    case 4:
        return UploadCustom(name, CVector4(values[0], values[1], values[2], values[3]));
    default:
        return UploadCustom(name, values);
    }
}

Result COpenGLES2ShaderData::SetShaderParam(const char*, const CGeneralID<1>&, CTextureProps, bool)
{
    Verify(false);
    return RESULT_FAIL;
}

} // namespace zarn
