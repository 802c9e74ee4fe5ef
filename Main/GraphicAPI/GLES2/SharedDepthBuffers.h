#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarn {

/// The depth-and-stencil renderbuffers that all colour targets share, one for each size in use. A frame with a
/// post effect, mirrors and render-target frames asks for a few sizes in turn, and would otherwise give one buffer
/// new storage several times a frame. When more sizes are in use than there are buffers, the one used least recently
/// takes the new size. Owned by the device, GL thread only.
class CSharedDepthBuffers {
public:
    struct SSize {
        int width = 0;
        int height = 0;

        bool IsEmpty() const { return width == 0; }
        bool operator==(const SSize&) const = default;
    };

    /// Attaches a buffer of that size to the bound framebuffer. Its contents survive unless its size has to change.
    void Attach(SSize size);
    void Release();

private:
    static constexpr size_t kBufferCount = 4;

    struct SBuffer {
        unsigned name = 0;
        SSize size;
        uint64_t lastUse = 0;
    };

    SBuffer& Take(SSize size);

    std::array<SBuffer, kBufferCount> m_buffers;
    uint64_t m_uses = 0;
};

} // namespace zarn
