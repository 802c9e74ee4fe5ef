/*
 * Builds GPU programs, files them under ids and remembers which id belongs to which shader key, so
 * a repeated request builds nothing. Both RegisterShader overloads look the key up, build the
 * program and end in RegisterShaderBody, which writes the key map; CreateShader goes round that
 * map. A program is freed in CallbackByDeleteID once its id is given up.
 */
#include "Main/GraphicAPI/Device/ShaderManager.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"
#include "Main/GraphicAPI/GLES2/OpenGLES2ShaderData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderComposition.h"

#include <utility>

namespace zarn {

CGeneralID<1> CShaderManager::RegisterShader(CGraphicAPI* device, const SShaderInfo& key)
{
    if (const auto known = m_programsByKey.find(key); known != m_programsByKey.end())
        return known->second;

    CStopwatch stopwatch;
    stopwatch.Start();
    const std::optional<SComposedShader> composed = MakeShaderCode(key, device->GetMaxBoneMatrix());
    if (!composed)
        return {};
    std::unique_ptr<CShaderData> program;
    // When CanBuild refuses, the program stays null and RegisterShaderBody records nothing, so a
    // later request for the same key tries again.
    if (CanBuild())
        program = std::make_unique<COpenGLES2ShaderData>(device, key, *composed);
    stopwatch.Stop(LOG_CONSOLE, "CShaderManager::RegisterShader[1] - ");
    return RegisterShaderBody(key, std::move(program));
}

CGeneralID<1> CShaderManager::RegisterShader(CGraphicAPI* device, const SShaderInfo& key, const STRING& vertexSource,
                                             const STRING& pixelSource, int attributeMask, bool loadNow)
{
    // Sources passed for a known key are ignored, even when they differ from those the program was
    // built from.
    if (const auto known = m_programsByKey.find(key); known != m_programsByKey.end()) {
        LogDebug("CShaderManager::RegisterShader - already registered.");
        return known->second;
    }

    CStopwatch stopwatch;
    stopwatch.Start();
    std::unique_ptr<CShaderData> program;
    if (CanBuild())
        program = std::make_unique<COpenGLES2ShaderData>(device, vertexSource, pixelSource, attributeMask, loadNow);
    stopwatch.Stop(LOG_CONSOLE, "CShaderManager::RegisterShader[2] - ");
    return RegisterShaderBody(key, std::move(program));
}

// Overwrites the id of a key already in the map without deleting the program behind it, so both
// overloads search the map first.
CGeneralID<1> CShaderManager::RegisterShaderBody(const SShaderInfo& key, std::unique_ptr<CShaderData> program)
{
    if (!program)
        return {};
    // Ownership passes from the unique_ptr to the id manager here; from now on the program ends
    // through CallbackByDeleteID.
    const CGeneralID<1> id = NewID(program.release());
    m_programsByKey[key] = id;
    CLogger::Instance()->WriteLog("CShaderManager::RegisterShaderBody - total = %d", int(m_programsByKey.size()));
    return id;
}

CGeneralID<1> CShaderManager::CreateShader(CGraphicAPI* device, const STRING& vertexFile, const STRING* fragmentFile)
{
    if (!CanBuild() || !Verify(fragmentFile))
        return {};
    return NewID(new COpenGLES2ShaderData(device, vertexFile, *fragmentFile));
}

void CShaderManager::Uninitialize(CGraphicAPI* device)
{
    if (!Verify(device))
        return;
    // Relies on ForEachInstance to allow the removal of the instance it is visiting. The id is
    // copied because the program it comes from may be gone before DeleteShader returns.
    ForEachInstance([device](const CShaderData* program) {
        CGeneralID<1> id = program->GetID();
        device->DeleteShader(id);
    });
    // Keys left behind would make RegisterShader answer with the ids of deleted programs.
    m_programsByKey.clear();
}

void CShaderManager::ResetForDeviceLost(CGraphicAPI* device)
{
    ForEachInstance([device](CShaderData* program) { program->ResetForDeviceLost(device); });
}

void CShaderManager::InitForDeviceLost(CGraphicAPI* device)
{
    ForEachInstance([device](CShaderData* program) { program->InitForDeviceLost(device); });
}

void CShaderManager::CallbackByDeleteID(CShaderData* program, const CGeneralID<1>&)
{
    ++m_removals;
    delete program;
}

bool CShaderManager::CanBuild() const
{
    return Verify(m_shaderType == CShaderData::ShaderType::OpenGLES2);
}

} // namespace zarn
