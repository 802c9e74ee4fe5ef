/*
 * Builds one GLSL program from two source strings and keeps the tables that connect the engine's
 * variables and attributes to it. Loading drops any earlier program, compiles and attaches both
 * stages, binds attribute slots, links, then looks up uniform locations and hands texture units to
 * the samplers; each step relies on the one before. Using the program loads it first if needed.
 * Deleting it returns the object to the unloaded state but keeps the sources and the attribute
 * mask, so the next use can build it again.
 */
#include "Main/GraphicAPI/GLES2/OpenGLES2ShaderData.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/File.h"
#include "Main/GraphicAPI/GLES2/GLHelpers.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2API.h"
#include "Main/GraphicAPI/ShaderSource/GLES2ShaderCode.h"

#include <GLES2/gl2.h>

#include <string_view>
#include <utility>

namespace zarn {
namespace {

// What differs between the two stages. `errorFile` starts with a slash because it is appended to
// the current directory.
struct SStage {
    GLenum type;
    const char* errorFile;
    const char* complaint;
};

constexpr SStage kVertexShader{GL_VERTEX_SHADER, "/vs_error.txt",
                               "COpenGLES2ShaderData::LoadToDevice - Failed to load vertex shader."};
constexpr SStage kFragmentShader{GL_FRAGMENT_SHADER, "/ps_error.txt",
                                 "COpenGLES2ShaderData::LoadToDevice - Failed to load fragShader."};

/// The samplers that get a unit at link time, in the order of their units. The custom ones follow.
constexpr ShaderVarNames kFirstSamplers[] = {
    ShaderVarNames::DIFFUSE_TEXTURE, ShaderVarNames::MIRROR_TEXTURE, ShaderVarNames::ENVIRONMENT_LEVEL_TEXTURE,
    ShaderVarNames::CUBE_TEXTURE,    ShaderVarNames::SHADOW_TEXTURE, ShaderVarNames::SPECULAR_LEVEL_TEXTURE,
    ShaderVarNames::NORMAL_TEXTURE,  ShaderVarNames::GLOW_TEXTURE,   ShaderVarNames::LIGHT_TEXTURE,
    ShaderVarNames::OPACITY_TEXTURE,
};
constexpr int kFirstCustomSamplerCount = 15;

// Called before the compile status is read, so warnings from a successful compile are printed too.
void PrintCompileLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return;
    // GL's length counts the terminating null, so the buffer needs no extra byte.
    std::string log(size_t(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    STRING::Formatted("CompileShader - compile log = %s\n", log.c_str()).PrintToConsole();
}

// On success the caller owns the new shader object. On failure there is nothing to release: either
// none was created or it has been deleted here.
bool CompileShader(GLuint& shader, GLenum type, const char* source)
{
    if (!Verify(source)) {
        LogDebug("CompileShader - Failed to load shader.");
        return false;
    }
    shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    PrintCompileLog(shader);

    // Starts as GL_FALSE because a failing glGetShaderiv writes nothing, so a shader name of 0
    // also ends as a failed compile.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        glDeleteShader(shader);
    return compiled;
}

bool AttachStage(GLuint program, const SStage& stage, const STRING& source)
{
    GLuint shader = 0;
    if (!Verify(CompileShader(shader, stage.type, source.GetStringInAnsi()))) {
        // The report holds the source alone; the compiler's messages have already gone to the
        // console.
        CFile report(CFile::GetCurrentDirectory() + stage.errorFile);
        if (report.Open("wt"))
            report.Write(source);
        LogDebug("%s", stage.complaint);
        return false;
    }
    glAttachShader(program, shader);
    glDeleteShader(shader); // It lives on for as long as the program does.
    return true;
}

/// An extension in ES 2.0, and part of every later version.
bool CanRepeatAnySize()
{
    // An ES version string starts with "OpenGL ES" and the number, so "OpenGL ES 3.2" passes at
    // once and "OpenGL ES 2.0" has to list the extension. Needs a current context.
    return !GetGLString(GL_VERSION).starts_with("OpenGL ES 2") ||
           GetGLString(GL_EXTENSIONS).find("GL_OES_texture_npot") != std::string_view::npos;
}

} // namespace

// The other constructors delegate here. The tables are filled with -1 because 0 is a valid
// location and a valid attribute index. m_uploaded needs no filling: its entries start with size
// 0, which means unknown.
COpenGLES2ShaderData::COpenGLES2ShaderData(CGraphicAPI* device, const STRING& name) : CBasicShaderData(device, name)
{
    m_locations.fill(kAbsent);
    m_attributeIndices.fill(kAbsent);
}

COpenGLES2ShaderData::COpenGLES2ShaderData(CGraphicAPI* device, const STRING& vertexFile, const STRING&)
    : COpenGLES2ShaderData(device, vertexFile)
{
    Verify(false);
    LogDebug("COpenGLES2ShaderData::COpenGLES2ShaderData - shader file is not supported.");
}

COpenGLES2ShaderData::COpenGLES2ShaderData(CGraphicAPI* device, const STRING& vertexSource,
                                           const STRING& fragmentSource, int attributeMask, bool loadNow)
    : COpenGLES2ShaderData(device, STRING())
{
    if (!HasVertexShader())
        return;
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_attributeMask = attributeMask;
    // Without `loadNow` the sources just wait, and the first UseThisShader compiles them.
    if (loadNow)
        LoadToDevice();
}

COpenGLES2ShaderData::COpenGLES2ShaderData(CGraphicAPI* device, const SShaderInfo& key, const SComposedShader& composed)
    : COpenGLES2ShaderData(device, STRING())
{
    if (!HasVertexShader())
        return;
    SGLES2ShaderCode code = MakeGLES2ShaderCode(key, composed);
    m_vertexSource = std::move(code.vertexSource);
    m_fragmentSource = std::move(code.fragmentSource);
    m_attributeMask = code.attributeMask;
    LoadToDevice();
}

COpenGLES2ShaderData::~COpenGLES2ShaderData()
{
    DeleteProgram();
}

void COpenGLES2ShaderData::LoadToDevice()
{
    // Besides freeing the old program on a reload, this clears the loaded flag, so a failure below
    // cannot leave it set.
    DeleteProgram();
    m_program = glCreateProgram();
    if (!AttachStage(m_program, kVertexShader, m_vertexSource) ||
        !AttachStage(m_program, kFragmentShader, m_fragmentSource) || !Link()) {
        DeleteProgram();
        return;
    }
    // Has to precede AssignFirstTextureUnits, which reads the locations found here.
    FindUniforms();
    AssignFirstTextureUnits();
    m_repeatsAnySize = CanRepeatAnySize();
    SetLoaded(true);
}

bool COpenGLES2ShaderData::Link()
{
    // glBindAttribLocation takes effect only at the next link, so it comes before glLinkProgram.
    BindAttributes();
    glLinkProgram(m_program);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!Verify(linked))
        LogDebug("COpenGLES2ShaderData - Failed to link program");
    return linked;
}

// Packs the attributes of the mask into consecutive indices from 0. With the bits of attributes 0
// and 2 set, they get indices 0 and 1, attribute 1 stays at -1, and m_maxAttribute ends as 1. An
// empty mask leaves it at -1.
void COpenGLES2ShaderData::BindAttributes()
{
    m_maxAttribute = kAbsent;
    for (int attribute = 0; attribute < kShaderAttributeCount; ++attribute) {
        if (m_attributeMask & AttributeBit(ShaderAttribute(attribute))) {
            m_attributeIndices[size_t(attribute)] = ++m_maxAttribute;
            glBindAttribLocation(m_program, GLuint(m_maxAttribute), kShaderAttributeNames[attribute]);
        }
    }

    // Valid indices end one below the limit, so an index equal to it is already too high. This
    // logs without stopping the link.
    if (m_maxAttribute >= GetGLInteger(GL_MAX_VERTEX_ATTRIBS))
        LogDebug("COpenGLES2ShaderData::LoadToDevice - bindIndex > GL_MAX_VERTEX_ATTRIBS.[error]");
}

void COpenGLES2ShaderData::FindUniforms()
{
    for (size_t i = 0; i < m_locations.size(); ++i) {
        const SShaderVarInfo& variable = kShaderVars[i];
        // GL also answers -1 for a uniform that the linker dropped, so HasUniform treats it like
        // one that was never declared.
        m_locations[i] = variable.stages == kNoStage ? kAbsent : glGetUniformLocation(m_program, variable.name);
    }
    // A new link starts with fresh uniform values and may move locations, so nothing remembered
    // from the previous program holds.
    m_uploaded = {};
    m_customVariables.clear();
}

void COpenGLES2ShaderData::AssignFirstTextureUnits()
{
    // The device skips a switch to the program that it believes current, so that one has to stay current.
    const GLuint current = GetGLBinding(GL_CURRENT_PROGRAM);
    GetBindings().UseProgram(m_program);

    GLint unit = 0;
    const auto assign = [&](ShaderVarNames sampler) {
        // Absent samplers take no unit: if only DIFFUSE_TEXTURE, CUBE_TEXTURE and one custom
        // sampler exist, they get 0, 1 and 2. Distinct units matter because GL refuses to draw
        // when a 2D and a cube sampler share one. This bypasses m_uploaded, whose entries stay
        // unknown, so the first BindTexture for a sampler still uploads its unit.
        if (HasUniform(sampler))
            glUniform1i(GetLocation(sampler), unit++);
    };
    for (const ShaderVarNames sampler : kFirstSamplers)
        assign(sampler);
    for (int i = 0; i < kFirstCustomSamplerCount; ++i)
        assign(GetCustomTextureVar(i));

    // glIsProgram(0) is false, so if no program was current before, this one stays current.
    if (glIsProgram(current))
        GetBindings().UseProgram(current);
}

// After a failed load it returns before switching programs, so uniform uploads must not follow a
// false result.
bool COpenGLES2ShaderData::UseThisShader()
{
    if (!IsLoaded()) {
        LogDebug("COpenGLES2ShaderData::UseThisShader - LoadToDevice.");
        LoadToDevice();
        if (!IsLoaded())
            return false;
    }
    GetBindings().UseProgram(m_program);
    return CBasicShaderData::UseThisShader();
}

void COpenGLES2ShaderData::ResetForDeviceLost(CGraphicAPI*)
{
    DeleteProgram();
}

void COpenGLES2ShaderData::DeleteProgram()
{
    // The loss of a context may be reported when its successor, which does not know the name, is already current.
    if (m_program != 0 && glIsProgram(m_program))
        glDeleteProgram(m_program);
    m_program = 0;
    // Makes SetShaderDefaultMatrices fill the next program even if the device's counter has not
    // moved.
    m_defaultDataStamp.reset();
    SetLoaded(false);
}

int COpenGLES2ShaderData::FindCustomVariable(const char* name)
{
    // The loaded check matters after DeleteProgram, when m_customVariables still holds locations
    // of the old program.
    if (!Verify(name) || !IsLoaded())
        return kAbsent;
    const std::string_view wanted = name;
    for (const SCustomVariable& variable : m_customVariables) {
        if (variable.name == wanted)
            return variable.location;
    }
    // A result of -1 is stored as well, so a name that the program lacks is not looked up in GL
    // again.
    m_customVariables.push_back({name, glGetUniformLocation(m_program, name)});
    return m_customVariables.back().location;
}

void COpenGLES2ShaderData::SetVertexDataType(uint32_t type)
{
    if (HasVertexShader())
        CBasicShaderData::SetVertexDataType(type);
}

// The cast is unchecked: the device given to the constructor has to be a COpenGLES2API.
CGLBindings& COpenGLES2ShaderData::GetBindings() const
{
    return static_cast<COpenGLES2API*>(GetGraphicAPI())->GetBindings();
}

bool COpenGLES2ShaderData::HasVertexShader() const
{
    return !GetGraphicAPI()->HasEngineFlag(ENGINE_NO_VERTEX_SHADER);
}

} // namespace zarn
