#pragma once

#include "Include/GeneralID.h"

namespace zarn {

/// A block of vertices or indices on the device. Owned by a CBufferManager.
class CBufferData : public CGeneralObject<1> {
public:
    CBufferData() = default;
    CBufferData(const CBufferData&) = delete;
    CBufferData& operator=(const CBufferData&) = delete;
    virtual ~CBufferData() = default;

    virtual unsigned GetBufferSize() const = 0;
    /// A static buffer is written once.
    virtual bool IsStaticBuffer() const = 0;
};

using CVertexBufferData = CBufferData;
using CIndexBufferData = CBufferData;

} // namespace zarn
