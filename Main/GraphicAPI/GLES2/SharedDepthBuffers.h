#pragma once

namespace zarn {

/// The depth-and-stencil renderbuffers that all colour targets share: one for the common 512 x 512 targets, and one
/// that takes whatever other size was last asked for. Owned by the device, GL thread only.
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
    struct SBuffer {
        unsigned name = 0;
        SSize size;
    };

    SBuffer m_common;
    SBuffer m_other;
};

} // namespace zarn
