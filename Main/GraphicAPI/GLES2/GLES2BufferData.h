#pragma once

#include "Include/Result.h"
#include "Main/GraphicAPI/Device/BufferData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

class CShaderData;

/// The inputs that have a source in the coming draw.
struct SVertexDeclaration {
    uint32_t attributes = 0; ///< One bit for each ShaderAttribute.
    uint32_t locations = 0;  ///< One bit for each GL array.
};

/// What vertex and index buffers share: one GL buffer object, made by the first write.
class CGLES2BufferData : public CBufferData {
public:
    ~CGLES2BufferData() override { ReleaseBuffer(); }

    unsigned GetBufferSize() const final { return m_size; }
    bool IsStaticBuffer() const final { return m_static; }
    bool HasBuffer() const { return m_name != 0; }
    void ReleaseBuffer();

protected:
    CGLES2BufferData(unsigned target, bool isStatic) : m_target(target), m_static(isStatic) {}

    void Bind() const;
    /// Gives the buffer new storage and leaves it bound. Storage that GL refuses leaves no buffer.
    Result Allocate(unsigned size, const void* data);

private:
    const unsigned m_target;
    const bool m_static;
    unsigned m_name = 0;
    unsigned m_size = 0;
};

class CGLES2VertexBufferData final : public CGLES2BufferData {
public:
    CGLES2VertexBufferData(unsigned step, unsigned size, const void* data, uint32_t format, bool isStatic);

    uint32_t GetFormat() const { return m_format; }

    /// A write that does not fit makes the buffer anew, and what it held is lost.
    Result ModifyVertexBuffer(unsigned size, const void* data, unsigned offset);

    /// Points at this buffer those attributes of the program that `elements` has and the declaration lacks.
    Result PrepareToRender(const CShaderData& program, uint32_t format, unsigned offset, unsigned spacing,
                           uint32_t elements, SVertexDeclaration& declaration) const;

private:
    const uint32_t m_format;
    const unsigned m_step; ///< The bytes from one vertex to the next.
};

class CGLES2IndexBufferData final : public CGLES2BufferData {
public:
    CGLES2IndexBufferData(unsigned indexSize, unsigned byteSize, const void* data, bool isStatic,
                          std::span<const int> groups);

    Result ModifyIndexBuffer(unsigned indexSize, unsigned byteSize, const void* data, std::span<const int> groups);

    Result SetIndex() const;
    /// Draws the groups or, when there are none, one list from index `first` on. Stops at the end of the indices.
    Result DrawDefault(unsigned first) const;

private:
    std::vector<int> m_groups; ///< The lengths of strips and, negated, of lists.
};

} // namespace zarn
