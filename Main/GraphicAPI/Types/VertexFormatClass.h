#pragma once

#include "Main/GraphicAPI/Types/VertexElement.h"

#include <cstdint>

namespace zarn {

class CParamSet;
struct SVertexDataSetForInterface;

/// The parts of a flexible vertex format (FVF) code, the layout code that travels with vertex data.
enum VertexFormatBit : uint32_t {
    // The bits of FVF_POSITION_MASK hold one of these forms.
    FVF_POSITION = 0x2,
    FVF_POSITION_BONES = 0x6,
    FVF_POSITION_BONES_WEIGHT1 = 0x8,
    FVF_POSITION_BONES_WEIGHT2 = 0xA,
    FVF_POSITION_BONES_WEIGHT3 = 0xC,
    FVF_POSITION_MASK = 0x400E,

    FVF_NORMAL = 0x10,
    FVF_COLOR = 0x40,
    FVF_TEXCOORD_COUNT_MASK = 0xF00,
    FVF_BYTE_BONE_INDICES = 0x1000,
};

inline constexpr unsigned kFVFTexCoordCountShift = 8;
inline constexpr unsigned kFVFTexCoordSizeShift = 16; ///< From here on, two bits give the size of each set.
inline constexpr unsigned kFVFMaxTexCoordSets = 8;

/// Relates the two descriptions of a vertex, the FVF code and the VertexData bits, and moves vertex sets into
/// interleaved memory and through streams. Touches no device, so any thread may use it.
///
/// Elements always follow each other in this order: position, weights, bone indices, normal, colour, texture
/// coordinates, tangent, lightmap coordinates, the two morph targets, third coordinates, the three custom elements.
class CVertexFormatHelper {
public:
    explicit CVertexFormatHelper(uint32_t format = 0) : m_format(format) {}

    /// The weights of one vertex, 0 to 3.
    unsigned GetOneWeightSize() const;
    /// The bytes of one vertex.
    unsigned GetOneDataSize() const;

    unsigned GetTexCoordSetCount() const { return (m_format & FVF_TEXCOORD_COUNT_MASK) >> kFVFTexCoordCountShift; }
    /// The floats of one set of texture coordinates, 1 to 4.
    unsigned GetTexCoordSize(unsigned set) const;

    /// The VertexData bits that a vertex of that format carries.
    static uint32_t ConvertToDefaultVertexDataSetForInterface(uint32_t format);

    /// Where `element` starts in an interleaved vertex that holds `elements`, and its bytes in `*size`.
    /// An element that is not among them fails a check, gives 0 and leaves `*size` alone.
    unsigned GetOffset(uint32_t elements, VertexData element, int* size) const;

    /// Interleaves at most `maxVertices` vertices (0: all) from `firstVertex` on. `out` must have room for every array
    /// of the set: the format is not consulted.
    void SetDataToStream(const SVertexDataSetForInterface* set, uint8_t* out, unsigned maxVertices,
                         unsigned firstVertex) const;

    /// Fills those arrays of the set that have been allocated.
    void LoadData(CParamSet* in, SVertexDataSetForInterface* set) const;
    void SaveData(const SVertexDataSetForInterface* set, CParamSet* out) const;

private:
    uint32_t m_format;
};

} // namespace zarn
