#pragma once

#include "Base/BaseFramework/Objects/GeneralObjectManager.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include <map>
#include <memory>

namespace zarn {

/// The programs of one render device, one for each shader key. Owned by the device, GL thread only.
/// Callers hold ids, which outlive a device loss. Every failure gives the null id; a program that does not compile is
/// no failure here, since it tries again each time it is used.
class CShaderManager final : public CGeneralObjectManager<CShaderData> {
public:
    explicit CShaderManager(CShaderData::ShaderType type) : m_shaderType(type) {}

    /// The kind of program to build. None is built until the device has chosen one.
    void SetShaderType(CShaderData::ShaderType type) { m_shaderType = type; }

    /// The program of a key, composed at the first request.
    CGeneralID<1> RegisterShader(CGraphicAPI* device, const SShaderInfo& key);

    /// Gives a key a program made from GLSL text. A key that has a program keeps it.
    CGeneralID<1> RegisterShader(CGraphicAPI* device, const SShaderInfo& key, const STRING& vertexSource,
                                 const STRING& pixelSource, int attributeMask, bool loadNow);

    CGeneralID<1> RegisterShaderBody(const SShaderInfo& key, std::unique_ptr<CShaderData> program);

    /// A program from a pair of files, under no key.
    CGeneralID<1> CreateShader(CGraphicAPI* device, const STRING& vertexFile, const STRING* fragmentFile);

    /// Deletes every program and forgets every key.
    void Uninitialize(CGraphicAPI* device);

    void ResetForDeviceLost(CGraphicAPI* device);
    void InitForDeviceLost(CGraphicAPI* device);

    /// Does nothing: programs are composed at run time, so there is no file to prepare. Pages may still call it.
    void SaveGLES2Shader(CGraphicAPI*, const STRING& /*path*/) {}

    /// Counts the programs that have left their ids, or been replaced under them: while it stands, an id that found a
    /// program finds the same one.
    unsigned GetRemovals() const { return m_removals; }

private:
    void CallbackByDeleteID(CShaderData* program, const CGeneralID<1>& id) override;
    void CallbackBySwapInstance(CShaderData* /*newProgram*/, CShaderData* /*oldProgram*/) override { ++m_removals; }

    bool CanBuild() const;

    CShaderData::ShaderType m_shaderType;
    std::map<SShaderInfo, CGeneralID<1>> m_programsByKey;
    unsigned m_removals = 0;
};

} // namespace zarn
