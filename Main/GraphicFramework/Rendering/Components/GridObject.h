#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zarn {

class CBoundingInterface;
class CGraphicAPI;
class CMaterialData;
class CParamSet;
class CPositionObject;

/// A render component that draws a grid over its owner's rectangle or box, or over all the ground that the camera
/// sees: as lines, or as one quad whose material repeats in each cell. See docs/reference/lines-and-grids.md.
class CGridObject final : public CRenderObject {
public:
    explicit CGridObject(int foid = FOID_RENDER_OBJECT, CDataStorage* properties = nullptr);
    explicit CGridObject(const CGridObject* source) : CRenderObject(source) {}
    ~CGridObject() override { CloseMaterial(); }

    int GetFOID() const override { return FOID_GRID_OBJECT; }
    bool IsFOMember(int kind) const override { return kind == FOID_GRID_OBJECT || kind == FOID_RENDER_OBJECT; }
    Result LoadProperty(CDataStorage* storage) override;
    Result SaveProperty(CDataStorage* storage) const override;

    /// A material of the library at `path`. An empty path goes back to lines.
    void SetMaterial(const STRING& path, const STRING& name);

private:
    /// What one draw covers. Only x and y count in `extent` and `cell`.
    struct SArea {
        CVector3 min;
        CVector3 extent;
        CVector3 cell;
        bool inWorld = false; ///< Otherwise in the owner's space.

        bool operator==(const SArea&) const = default;
    };

    CReferenceGuard<CFunctionObject> CloneBody() const override;
    Result RenderBody(CWindowManagerBase* manager, bool partlyVisible) override;
    bool UseShader() const override { return !m_materialPath.empty(); }

    void LoadSection(CGlobalData* context, CParamSet& section, const STRING& version);
    CMaterialData* GetMaterialData();
    void CloseMaterial();

    SArea GetBoundedArea(const CBoundingInterface& bounding, const CPositionObject& position) const;
    std::optional<SArea> GetEndlessArea(const CWindowManagerBase& manager, const CPositionObject& position) const;
    Result DrawQuad(CGraphicAPI& device, const SArea& area, CMaterialData& material, bool inWindow) const;
    Result DrawLines(CGraphicAPI& device, const SArea& area);
    bool FillLines(const SArea& area);

    CVector3 m_cell{1.0f, 1.0f, 0.0f};
    uint32_t m_lineColor = 0xFF000000;
    std::vector<CVector3> m_lines;
    SArea m_linesArea; ///< What m_lines was made for.

    STRING m_materialPath;
    STRING m_materialName;
    CGeneralID<2> m_material;
    CGlobalData* m_materialContext = nullptr; ///< Where m_material is held: the owner is gone by the destructor.
};

} // namespace zarn
