#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"

namespace zarn {

/// Makes shader programs from files. It is installed with the other devices, though no kind of resource asks for it.
class CShaderDevice final : public CResourceDevice {
public:
    explicit CShaderDevice(CParamSet* parameters) : CResourceDevice(parameters) {}

    /// In: the vertex and the fragment shader's file, as one text with a tab between. Out: the program's id.
    Result LoadDataOnDevice(CParamSet* in, CParamSet* out) override;
    /// In: the program's id.
    Result ReleaseData(CParamSet* in) override;

    DEVICETYPE GetDeviceType() const override { return DEVICE_SHADER; }
    std::unique_ptr<CResourceDevice> Clone() const override { return std::make_unique<CShaderDevice>(*this); }
};

} // namespace zarn
