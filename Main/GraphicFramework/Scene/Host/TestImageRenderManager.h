#pragma once

#include "Main/GraphicFramework/Scene/Host/TestImageRender.h"

#include <map>

namespace zarn {

class CGlobalData;

/// A debugging overlay: named entries, drawn in the order of their names after everything else. Registering a name
/// again replaces its entry. The engine itself registers none. GL thread only.
class CTestImageRenderManager {
public:
    void RegisterTestImage(const STRING& name, const CRect4& rect, const CGeneralID<1>& texture)
    {
        m_entries[name] = {rect, texture};
    }

    void RegisterTestImage(const STRING& name, const CTestImageRender::QuadCorners& corners,
                           const CGeneralID<1>& texture, const CTestImageRender::QuadTexCoords& texCoords)
    {
        m_entries[name] = {corners, texture, texCoords};
    }

    void RegisterTestText(const STRING& name, const STRING& text, const CRect4& rect, uint32_t color)
    {
        m_entries[name] = {text, rect, color};
    }

    void RegisterTestTriangle(const STRING& name, const CTestImageRender::TrianglePoints& points,
                              const CTestImageRender::TriangleColors& colors, bool screenSpace, bool passesDepthTest)
    {
        m_entries[name] = {points, colors, screenSpace, passesDepthTest};
    }

    /// Marks one face of a model, where the object now places it.
    void RegisterTestTriangle(const STRING& name, CGlobalData* context, const CGeneralID<1000>& objectID,
                              const CGeneralID<2>& modelID, int meshIndex, int faceIndex, uint32_t color);

    void UnregisterTestImage(const STRING& name) { m_entries.erase(name); }
    void UnregisterAllTestImages() { m_entries.clear(); }

    void Render(CGraphicAPI* device, bool screenSpacePass) const
    {
        for (const auto& [name, entry] : m_entries)
            entry.Render(device, screenSpacePass);
    }

private:
    std::map<STRING, CTestImageRender> m_entries;
};

} // namespace zarn
