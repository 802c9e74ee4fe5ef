#pragma once

#include <array>
#include <cstdint>

namespace zarn {

/// What a device has bound in its GL context, so that draws in a row pay only for what differs between them.
/// The host may use the context between two frames, so nothing is taken for granted outside a canvas.
class CGLBindings {
public:
    /// Where a vertex array finds its values: in a buffer, at an offset, or else in client memory.
    struct SArraySource {
        unsigned buffer = 0;
        const void* first = nullptr;
        int components = 0;
        unsigned type = 0;
        int stride = 0;
        bool normalized = false;

        bool operator==(const SArraySource&) const = default;
    };

    explicit CGLBindings(bool canvasOpen = false) : m_canvasOpen(canvasOpen) {}

    void SetCanvasOpen(bool open)
    {
        const unsigned arrayChanges = m_arrayChanges;
        *this = CGLBindings(open);
        m_arrayChanges = arrayChanges + 1;
    }
    /// For whoever binds an object by other means, or deletes one: GL hands out its name again.
    void Forget() { SetCanvasOpen(m_canvasOpen); }

    /// Moves on whenever what the arrays are known to hold may have changed. While it stays, and the canvas is open,
    /// setting the same sources again would call GL for none of them.
    unsigned GetArrayChanges() const { return m_arrayChanges; }
    bool IsCanvasOpen() const { return m_canvasOpen; }
    /// Whether the sources of all these arrays are known, and so are set only when they change.
    static bool KeepsArrays(uint32_t locations) { return locations < (1u << kSlotCount); }

    void UseProgram(unsigned program);
    void BindVertexBuffer(unsigned buffer);
    void BindIndexBuffer(unsigned buffer);
    void SetArraySource(unsigned location, const SArraySource& source);
    /// Leaves the unit active.
    void BindTexture(unsigned unit, unsigned target, unsigned texture);

private:
    /// No name of GL's, and no unit. 0 is the name of "none".
    static constexpr unsigned kUnknown = ~0u;
    /// Those of the arrays and of the units beyond are set every time.
    static constexpr unsigned kSlotCount = 8;

    struct STexture {
        unsigned target = 0;
        unsigned name = 0;

        bool operator==(const STexture&) const = default;
    };

    /// Records the value, and answers whether GL has yet to be told.
    template <class T>
    bool Change(T& known, const T& value) const;

    bool m_canvasOpen;
    unsigned m_arrayChanges = 0;
    unsigned m_program = kUnknown;
    unsigned m_vertexBuffer = kUnknown;
    unsigned m_indexBuffer = kUnknown;
    unsigned m_activeUnit = kUnknown;
    std::array<SArraySource, kSlotCount> m_arrays;
    std::array<STexture, kSlotCount> m_textures;
};

} // namespace zarn
