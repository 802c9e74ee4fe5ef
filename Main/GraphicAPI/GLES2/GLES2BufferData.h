#pragma once

#include "Include/Result.h"
#include "Main/GraphicAPI/Device/BufferData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarn {

class CGLBindings;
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
    CGLES2BufferData(CGLBindings& bindings, unsigned target, bool isStatic)
        : m_bindings(bindings), m_target(target), m_static(isStatic)
    {}

    CGLBindings& GetBindings() const { return m_bindings; }
    unsigned GetName() const { return m_name; }
    void Bind() const;
    /// Gives the buffer new storage and leaves it bound. Storage that GL refuses leaves no buffer.
    Result Allocate(unsigned size, const void* data);

private:
    CGLBindings& m_bindings;
    const unsigned m_target;
    const bool m_static;
    unsigned m_name = 0;
    unsigned m_size = 0;
};

class CGLES2VertexBufferData final : public CGLES2BufferData {
public:
    CGLES2VertexBufferData(CGLBindings& bindings, unsigned step, unsigned size, const void* data, uint32_t format,
                           bool isStatic);

    uint32_t GetFormat() const { return m_format; }

    /// A write that does not fit makes the buffer anew, and what it held is lost.
    Result ModifyVertexBuffer(unsigned size, const void* data, unsigned offset);

    /// Points at this buffer those attributes of the program that `elements` has and the declaration lacks.
    Result PrepareToRender(const CShaderData& program, uint32_t format, unsigned offset, unsigned spacing,
                           uint32_t elements, SVertexDeclaration& declaration) const;

private:
    /// Where a vertex has the values of one ShaderAttribute.
    struct SField {
        int attribute;
        unsigned offset;
        int components;
    };

    std::span<const SField> GetFields(uint32_t format, uint32_t elements) const;

    const uint32_t m_format;
    const unsigned m_step; ///< The bytes from one vertex to the next.

    // A buffer is nearly always read in the same way as the last time.
    mutable std::vector<SField> m_fields;
    mutable uint32_t m_fieldsFormat = 0;
    mutable uint32_t m_fieldsElements = 0;
};

class CGLES2IndexBufferData final : public CGLES2BufferData {
public:
    CGLES2IndexBufferData(CGLBindings& bindings, unsigned indexSize, unsigned byteSize, const void* data, bool isStatic,
                          std::span<const int> groups);

    Result ModifyIndexBuffer(unsigned indexSize, unsigned byteSize, const void* data, std::span<const int> groups);

    Result SetIndex() const;
    /// Draws the groups or, when there are none, one list from index `first` on. Stops at the end of the indices.
    Result DrawDefault(unsigned first) const;

private:
    std::vector<int> m_groups; ///< The lengths of strips and, negated, of lists.
};

} // namespace zarn
