#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceDevice.h"

namespace zarn {

/// Makes, updates, checks and deletes vertex and index buffers for vertex and face data. GL thread only.
class CModelDevice final : public CResourceDevice {
public:
    /// The int that follows the device type. ReleaseData takes the first two, each followed by the buffer's id.
    enum Command : int {
        /// In: uint vertex size, uint bytes, data, ulong format, bool static, the present id, uint offset. Out: the id.
        kVertexBuffer = 1,
        /// In: uint vertex count, uint index size, uint bytes, data, bool static, the present id. Out: the id.
        kIndexBuffer = 2,
        /// Out: int, the most bones that a mesh may use.
        kBoneLimit = 3,
        /// As kIndexBuffer, with an int count of primitive groups and the address of their lengths after the data.
        kGroupedIndexBuffer = 4,
        /// In: the id. They succeed while the buffer exists.
        kCheckVertexBuffer = 5,
        kCheckIndexBuffer = 6,
    };

    explicit CModelDevice(CParamSet* parameters) : CResourceDevice(parameters) {}

    /// A static buffer is replaced, a dynamic one updated in place.
    Result LoadDataOnDevice(CParamSet* in, CParamSet* out) override;
    Result ReleaseData(CParamSet* in) override;

    DEVICETYPE GetDeviceType() const override { return DEVICE_MODEL; }
    std::unique_ptr<CResourceDevice> Clone() const override { return std::make_unique<CModelDevice>(*this); }
    int GetDeviceMemoryUsed() const override;

private:
    Result LoadVertexBuffer(CParamSet& in, CParamSet& out) const;
    Result LoadIndexBuffer(CParamSet& in, CParamSet& out, bool grouped) const;
};

} // namespace zarn
