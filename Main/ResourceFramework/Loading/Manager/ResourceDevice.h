#pragma once

#include "Include/Result.h"

#include <memory>

namespace zarn {

class CGraphicAPI;
class CParamSet;

/// Resources never call the render device: they write a command into a stream and hand it to one of these.
/// Every command starts with the device's type, as an int. Owned by the resource manager.
class CResourceDevice {
public:
    enum DEVICETYPE : int { DEVICE_MODEL = 0, DEVICE_IMAGE = 1, DEVICE_SHADER = 4, DEVICE_COUNT = 5 };

    virtual ~CResourceDevice() = default;

    /// Carries out one command, and writes its answer to `out`.
    virtual Result LoadDataOnDevice(CParamSet* in, CParamSet* out) = 0;
    /// Releases the device object that `in` names.
    virtual Result ReleaseData(CParamSet* in) = 0;

    virtual DEVICETYPE GetDeviceType() const = 0;
    virtual std::unique_ptr<CResourceDevice> Clone() const = 0;
    virtual int GetDeviceMemoryUsed() const { return 0; }

protected:
    /// `parameters` holds the address of the render device, which must outlive this one.
    explicit CResourceDevice(CParamSet* parameters);
    CResourceDevice(const CResourceDevice& other);

    /// Null when the parameters named none.
    CGraphicAPI* GetGraphicAPI() const { return m_graphicAPI; }

    /// How every command starts: there are streams and a render device, and the command is meant for this device.
    /// Reads the type. A command without an answer passes `in` twice.
    bool AcceptCommand(CParamSet* in, const CParamSet* out) const;

private:
    bool CheckGraphicAPI() const;

    CGraphicAPI* m_graphicAPI;
};

} // namespace zarn
