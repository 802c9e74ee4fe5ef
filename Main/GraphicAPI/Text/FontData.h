#pragma once

#include "Base/BaseLibrary/Core/String.h"

#include <cstdint>
#include <tuple>

namespace zarn {

/// Names a font that a text manager has seen. Handles count up from 1 and last as long as the manager.
enum class FontHandle : uint32_t { None = 0 };

/// A font as the host knows it: by face name, size and style.
class CFontData {
public:
    CFontData() = default;
    CFontData(const STRING& face, int size, uint32_t style)
        : m_face(face.empty() ? STRING("sans") : face), m_size(size), m_style(style)
    {}

    const STRING& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    uint32_t GetStyle() const { return m_style; }

    /// Always null: fonts live in the host, and there is no object for one on our side.
    void* CreateFont(void*, void*) const { return nullptr; }

    bool operator==(const CFontData&) const = default;
    auto operator<=>(const CFontData&) const = default;

private:
    STRING m_face = "Arial";
    int m_size = 10;
    uint32_t m_style = 0;
};

} // namespace zarn
