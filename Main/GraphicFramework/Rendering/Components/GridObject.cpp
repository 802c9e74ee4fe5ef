/*
 * Draws a grid as lines or as one textured quad. RenderBody first settles the area, from the
 * owner's bounds or from what the camera sees of the ground, then passes it to DrawQuad if a
 * material is found and to DrawLines if not. Areas in world space are drawn under an identity
 * world matrix, and the owner's matrix is put back afterwards. Two things outlast a draw: the line
 * list, reused while the area stays equal, and the ID of the material library, held until the
 * material changes or the grid is destroyed.
 */
#include "Main/GraphicFramework/Rendering/Components/GridObject.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Types/VertexElement.h"
#include "Main/GraphicFramework/Scene/Host/WindowManagerBase.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DCamera.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <cmath>

namespace zarn {
namespace {

constexpr const char* kSection = "CGridObject";
constexpr const char* kVersion = "CGridObject-v001";
// Versions are compared as strings, and "2" sorts before "v". So CGridObject-2 is the lower one,
// with a material but a single cell size, and CGridObject-v001 has both.
constexpr const char* kVersionWithMaterial = "CGridObject-2";

/// Along each axis. An endless grid has coarser cells instead; a bounded one with more is not drawn.
constexpr float kMaxEndlessCells = 100.0f;
constexpr float kMaxBoundedCells = 65536.0f;
constexpr float kCoarsening = 10.0f;

constexpr uint32_t kQuadElements = VERTEX_POSITION | VERTEX_NORMAL | VERTEX_TEXCOORD;

float SoundCellSize(float size)
{
    // Extents are divided by the cell size, so one that is too small becomes 1. A NaN fails the
    // comparison and becomes 1 too.
    return size >= kTolerance ? size : 1.0f;
}

/// Coarsens the cell as the extent needs, and moves the start out onto a multiple of it.
void FitEndlessAxis(float& start, float& extent, float& cell)
{
    // An extent of 2500 with cells of 1 goes through cells of 10 (250 of them) to cells of 100 (25
    // of them).
    while (extent / cell > kMaxEndlessCells)
        cell *= kCoarsening;
    const float end = start + extent;
    // Truncation goes toward zero, which for a negative start is inward; the extra cell makes up
    // for it. With cells of 100, a start of -250 truncates to -2 and becomes -300, and a start of
    // 250 becomes 100. The end stays, so the extent grows by the same distance.
    start = (std::trunc(start / cell) - 1.0f) * cell;
    extent = end - start;
}

/// The texture coordinates at both ends: counted in cells, from a whole number near the start to keep their precision.
std::pair<float, float> MapAxis(float start, float extent, float cell)
{
    // The pattern repeats with each cell, so leaving out whole cells does not show. A start of
    // 1000.5 and an extent of 4 with cells of 1 give 0.5 and 4.5.
    const float whole = std::trunc(start / cell);
    return {start / cell - whole, (start + extent) / cell - whole};
}

} // namespace

CGridObject::CGridObject(int foid, CDataStorage* properties) : CRenderObject(foid, properties)
{
    // Without properties this returns at once and the defaults of the members stand.
    LoadProperty(properties);
}

CReferenceGuard<CFunctionObject> CGridObject::CloneBody() const
{
    return MakeReference<CGridObject>(this);
}

// The properties

Result CGridObject::LoadProperty(CDataStorage* storage)
{
    if (!storage)
        return RESULT_FAIL;
    STRING version;
    // Without a section of its own the grid keeps its present settings, and the base class still
    // loads.
    if (CParamSet* section = storage->ReadSection(kSection, &version))
        LoadSection(storage->GetGlobalData(), *section, version);
    return CRenderObject::LoadProperty(storage);
}

void CGridObject::LoadSection(CGlobalData* context, CParamSet& section, const STRING& version)
{
    m_cell.x = SoundCellSize(section.Read(m_cell.x));
    // A lower version stores one size, which then serves both axes.
    m_cell.y = version < STRING(kVersion) ? m_cell.x : SoundCellSize(section.Read(m_cell.y));
    section >> AsULong(m_lineColor);
    if (version < STRING(kVersionWithMaterial) || !section.Read<bool>())
        return;

    STRING path;
    STRING name;
    section >> path >> name;
    CResourceManager* manager = FindResourceManager(context);
    // This just notes the path and the name; the library is looked up at the first draw.
    SetMaterial(manager && !path.empty() ? manager->ResolvePath(path) : path, name);
}

Result CGridObject::SaveProperty(CDataStorage* storage) const
{
    if (!storage)
        return RESULT_FAIL;
    // The fields must keep the order in which LoadSection reads them for this version, with the
    // flag for the material after the color.
    CParamSet& section = storage->WriteSection(kSection, kVersion);
    section << m_cell.x << m_cell.y << ULong(m_lineColor) << !m_materialPath.empty();
    if (!m_materialPath.empty())
        section << m_materialPath << m_materialName;
    return CRenderObject::SaveProperty(storage);
}

// The material

void CGridObject::SetMaterial(const STRING& path, const STRING& name)
{
    // The old ID has to go first: GetMaterialData prefers an ID to the path and would go on
    // drawing the former library.
    CloseMaterial();
    m_materialPath = path;
    m_materialName = name;
}

void CGridObject::CloseMaterial()
{
    CResourceManager* manager = FindResourceManager(m_materialContext);
    // Before the first draw with a material no ID is held, and there is nothing to close.
    if (manager && !m_material.IsNull())
        manager->CloseResourceID(m_material);
    m_material = {};
}

CMaterialData* CGridObject::GetMaterialData()
{
    if (m_materialPath.empty())
        return nullptr;
    m_materialContext = GetOwner()->GetGlobalData();
    CResourceManager* manager = FindResourceManager(m_materialContext);
    if (!Verify(manager))
        return nullptr;

    // The held ID is tried first. The path is used when there is no ID yet or when the ID no
    // longer leads to a library, and the new ID is then kept.
    const CMaterialResource* library = m_material.IsNull() ? nullptr : manager->GetMaterial(m_material);
    if (!library && (library = manager->GetMaterial(m_materialPath, 0)))
        m_material = library->GetID();
    // A name that the library lacks gives null, and RenderBody falls back to lines.
    CMaterialData* material = library ? library->GetMaterialData(m_materialName) : nullptr;
    if (!material)
        LogDebug("CGridObject::GetMaterialData - no material.");
    else if (!material->IsOnDevice())
        material->LoadDataOnDevice(manager);
    return material;
}

// Drawing

Result CGridObject::RenderBody(CWindowManagerBase* manager, bool /*partlyVisible*/)
{
    CGraphicAPI* device = DeviceOf(manager);
    const CBoundingInterface* bounding = BoundingOf(GetOwner());
    const CPositionObject* position = PositionOf(GetOwner());
    if (!Verify(device && bounding && position))
        return RESULT_FAIL;
    // An owner that is always visible has no useful bounds, so its grid covers the ground in view.
    const std::optional<SArea> area = bounding->HasFlag(BOUNDING_ALWAYS_VISIBLE) ? GetEndlessArea(*manager, *position)
                                                                                 : GetBoundedArea(*bounding, *position);
    if (!area)
        return RESULT_FAIL;

    // A copy, because the device's matrix may be replaced before it is needed again.
    const CMatrix4 ownerMatrix = device->GetWorldMatrix();
    if (area->inWorld)
        device->SetWorldMatrix(kIdentityMatrix);
    CMaterialData* material = GetMaterialData();
    // The result is kept instead of returned here, so that the matrix is also restored after a
    // failed draw.
    const Result result =
        material ? DrawQuad(*device, *area, *material, position->IsMatViewCoord()) : DrawLines(*device, *area);
    if (area->inWorld)
        device->SetWorldMatrix(ownerMatrix);
    return result;
}

CGridObject::SArea CGridObject::GetBoundedArea(const CBoundingInterface& bounding,
                                               const CPositionObject& position) const
{
    CBox box;
    const bool hasVolume = bounding.GetRealBox(box, true);
    if (hasVolume) {
        // The box becomes one in world space, and the grid lies at its lowest z. Without a volume
        // the view rectangle is used at z 0, in the owner's space.
        box = box.Projected(position.GetWorldMatrix());
    } else {
        const CRect4& rect = bounding.GetViewRect();
        box.Set(CVector3(float(rect.left), float(rect.top), 0.0f),
                CVector3(float(rect.right), float(rect.bottom), 0.0f));
    }
    return {box.min, box.max - box.min, m_cell, hasVolume};
}

std::optional<CGridObject::SArea> CGridObject::GetEndlessArea(const CWindowManagerBase& manager,
                                                              const CPositionObject& position) const
{
    CBase* viewer = FindObject(manager.GetGlobalData(), manager.GetCurrentCamera());
    const auto* camera = dynamic_cast<const C3DCamera*>(GraphicOf(viewer));
    CVector3 min;
    CVector3 max;
    // The ground is the plane across z through the owner's position. Without a 3D camera, or when
    // its frustum does not meet that plane, nothing is drawn.
    if (!camera || !camera->GetCurrentFrustum().GetContactPoint(CPlane(kAxisZ, position.GetWorldPosition()), min, max))
        return std::nullopt;

    SArea area{min, max - min, m_cell, true};
    // Each axis is fitted alone, so cells that began square can become oblong. Just the copy in
    // the area changes, not m_cell.
    FitEndlessAxis(area.min.x, area.extent.x, area.cell.x);
    FitEndlessAxis(area.min.y, area.extent.y, area.cell.y);
    return area;
}

Result CGridObject::DrawQuad(CGraphicAPI& device, const SArea& area, CMaterialData& material, bool inWindow) const
{
    const CShaderGuard shader(inWindow ? &device : nullptr);
    device.SetTotalBoneMatrix(0);
    // The guards are named variables so that they last until the quad is drawn, and they also end
    // on the early return below.
    const CBlendGuard blending(&device, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, material.HasOpacity());
    const CResetFaceCullingGuard culling(&device, material.IsTwoSided());
    const uint32_t flags = inWindow ? uint32_t{DRAW_UNLIT} : 0; // No light shines on a window.
    CResourceManager* resources = FindResourceManager(m_materialContext);
    if (IsFailed(material.SetMaterial(resources, &device, device.GetMaterialMask(), kQuadElements, flags, 0, nullptr)))
        return RESULT_FAIL;

    const float left = area.min.x;
    const float right = left + area.extent.x;
    float bottom = area.min.y;
    float top = bottom + area.extent.y;
    const auto [uLeft, uRight] = MapAxis(left, area.extent.x, area.cell.x);
    auto [vBottom, vTop] = MapAxis(bottom, area.extent.y, area.cell.y);
    // In a window y grows downward, and the quad must still show its front.
    if (inWindow) {
        // Positions and texture coordinates are swapped together: each y keeps its v, and only the
        // winding turns round.
        std::swap(bottom, top);
        std::swap(vBottom, vTop);
    }

    const float z = area.min.z;
    const CVector3 corners[] = {{left, top, z}, {left, bottom, z}, {right, top, z}, {right, bottom, z}};
    // One pair for each corner, in the same order as the corners.
    const float texCoords[] = {uLeft, vTop, uLeft, vBottom, uRight, vTop, uRight, vBottom};
    device.DrawRectangle3D(corners, texCoords);
    return RESULT_OK;
}

Result CGridObject::DrawLines(CGraphicAPI& device, const SArea& area)
{
    // When FillLines refuses an area, the old lines and the area they belong to both stay. The
    // color is given at each draw, so a change of it needs no new lines.
    if (area != m_linesArea && !FillLines(area))
        return RESULT_FAIL;
    device.DrawLine(m_lines, m_lineColor, false);
    return RESULT_OK;
}

bool CGridObject::FillLines(const SArea& area)
{
    const float cellsAcross = area.extent.x / area.cell.x;
    const float cellsDown = area.extent.y / area.cell.y;
    // Tested as floats, before the conversion to int, so that a huge count cannot overflow or fill
    // the memory. A NaN fails as well.
    if (!Verify(cellsAcross <= kMaxBoundedCells && cellsDown <= kMaxBoundedCells))
        return false;

    m_lines.clear();
    const auto addLines = [&](float cells, const CVector3& step, const CVector3& length) {
        // One line more for the near edge and one for a cell that is cut off. For 2.5 cells the
        // lines stand at 0, 1, 2 and 3.
        for (int i = 0; i < TruncateToInt(cells) + 2; ++i) {
            const CVector3 start = area.min + step * static_cast<float>(i);
            m_lines.insert(m_lines.end(), {start, start + length});
        }
    };
    // The lines are a cell longer than the area, so that they reach the outermost line of the
    // other direction.
    addLines(cellsAcross, kAxisX * area.cell.x, kAxisY * (area.extent.y + area.cell.y));
    addLines(cellsDown, kAxisY * area.cell.y, kAxisX * (area.extent.x + area.cell.x));
    m_linesArea = area;
    return true;
}

} // namespace zarn
