/*
 * Turns device commands into graphics API calls: loading creates a shader program and answers its
 * id, which a release command hands back for deletion.
 */
#include "Main/ResourceFramework/Loading/Manager/ShaderDevice.h"

#include "Include/ParamSet.h"
#include "Main/GraphicAPI/Device/GraphicAPI.h"

namespace zarn {

Result CShaderDevice::LoadDataOnDevice(CParamSet* in, CParamSet* out)
{
    if (!AcceptCommand(in, out))
        return RESULT_FAIL;
    const CGeneralID<1> shader = GetGraphicAPI()->CreateShader(in->Read<STRING>());
    *out << shader;
    // A null id has been written to `out` as well; the result tells the failure.
    return Verify(!shader.IsNull()) ? RESULT_OK : RESULT_FAIL;
}

Result CShaderDevice::ReleaseData(CParamSet* in)
{
    if (!AcceptCommand(in, in))
        return RESULT_FAIL;
    auto shader = in->Read<CGeneralID<1>>();
    return GetGraphicAPI()->DeleteShader(shader);
}

} // namespace zarn
