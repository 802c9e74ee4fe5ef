#pragma once

#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Geometry/Rect.h"
#include "Include/GeneralID.h"

#include <array>
#include <cstdint>
#include <span>

namespace zarn {

/// A texture that holds a text, bottom row first, in its first rows and columns. Owned by the text manager.
class CTextTextureData {
public:
    /// The null id while no texture could be made.
    const CGeneralID<1>& GetTexID() const { return m_texture; }
    void SetTexID(const CGeneralID<1>& texture) { m_texture = texture; }

    tagSIZE GetSize() const { return m_size; }

    /// A (u, v) pair for each corner of the text: left top, left bottom, right top, right bottom.
    std::span<const float> GetTexCoords() const { return m_texCoords; }

    void SetTextData(tagSIZE size, const CRect4& textureRect)
    {
        const float u = float(size.cx) / float(textureRect.right);
        const float v = float(size.cy) / float(textureRect.bottom);
        m_size = size;
        m_texCoords = {0, v, 0, 0, u, v, u, 0};
    }

    void Access() { m_lastAccess = CStopwatch::GetTime(); }
    uint32_t GetLastAccess() const { return m_lastAccess; }

private:
    CGeneralID<1> m_texture;
    tagSIZE m_size{};
    std::array<float, 8> m_texCoords{};
    uint32_t m_lastAccess = CStopwatch::GetTime();
};

} // namespace zarn
