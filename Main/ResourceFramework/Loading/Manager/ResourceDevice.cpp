/*
 * Does the common part of render device commands: it keeps the graphic API named at construction
 * and refuses commands that lack a stream, lack the API or are meant for another device type.
 */
#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Include/ParamSet.h"

namespace zarn {
namespace {

const char* WrongTypeText(CResourceDevice::DEVICETYPE wanted)
{
    switch (wanted) {
    case CResourceDevice::DEVICE_MODEL:
        return "Device type must be DEVICE_MODEL.";
    case CResourceDevice::DEVICE_IMAGE:
        return "Device type must be DEVICE_IMAGE.";
    default:
        return "Device type must be DEVICE_SHADER.";
    }
}

} // namespace

// A null stream or address does not stop the construction; AcceptCommand then refuses the commands
// it is given.
CResourceDevice::CResourceDevice(CParamSet* parameters)
    : m_graphicAPI(Verify(parameters) ? parameters->ReadPointer<CGraphicAPI>() : nullptr)
{
    CheckGraphicAPI();
}

CResourceDevice::CResourceDevice(const CResourceDevice& other) : m_graphicAPI(other.m_graphicAPI)
{
    CheckGraphicAPI();
}

bool CResourceDevice::CheckGraphicAPI() const
{
    if (!Verify(m_graphicAPI))
        LogDebug("You must set graphic API.");
    return m_graphicAPI != nullptr;
}

bool CResourceDevice::AcceptCommand(CParamSet* in, const CParamSet* out) const
{
    if (!Verify(in && out)) {
        LogDebug("You must put arguments pIn/pOut into this method.");
        return false;
    }
    if (!CheckGraphicAPI())
        return false;
    // Reading the type moves the stream on to the command's own arguments. An image device, type
    // 1, refuses a command that starts with 0.
    if (!Verify(in->Read<int>(DEVICE_COUNT) == GetDeviceType())) {
        LogDebug("%s", WrongTypeText(GetDeviceType()));
        return false;
    }
    return true;
}

} // namespace zarn
