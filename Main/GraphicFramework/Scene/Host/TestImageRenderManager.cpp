/*
 * Finds the three corners of one model face in world space and registers them as a triangle of a
 * single colour. The search goes from ids to object, model, mesh and face, and stops at the first
 * step that fails, with a log line and an empty optional. Only a complete face reaches the
 * registration, so a failed search changes no entry.
 */
#include "Main/GraphicFramework/Scene/Host/TestImageRenderManager.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/ResourceFramework/Assets/Geometry/FaceData.h"
#include "Main/ResourceFramework/Assets/Geometry/MeshData.h"
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>
#include <optional>

namespace zarn {

namespace {

using FoundFace = std::optional<CTestImageRender::TrianglePoints>;

// Returns the empty result itself, so that each check can log its reason and leave in one
// statement.
FoundFace Refuse(const char* reason)
{
    LogDebug("CTestImageRenderManager::RegisterTestTriangle - %s", reason);
    return std::nullopt;
}

// The corners are computed once, with the matrix of this moment. The triangle therefore stays
// where it is when the object moves later, until it is registered again.
FoundFace PlaceFace(const CMesh* mesh, int faceIndex, const CMatrix4& world)
{
    if (!Verify(mesh))
        return Refuse("CMesh is null.");
    const CFaceData* faces = mesh->GetFaceData();
    const CVertexData* vertices = mesh->GetVertexData();
    if (!Verify(faces && vertices && !vertices->GetPosition().empty()))
        return Refuse("pVert or pFace or pPosVector is null.");

    const std::span<const CVector3> positions = vertices->GetPosition();
    uint32_t a = 0, b = 0, c = 0;
    // The cast turns a negative face index into a huge one, -1 into 4294967295, and leaves its
    // refusal to the lookup. The second test guards the array reads below: with 8 positions the
    // largest index let through is 7.
    if (!faces->GetFaceVertexIndices(static_cast<uint32_t>(faceIndex), a, b, c) ||
        std::max({a, b, c}) >= positions.size())
        return Refuse("can not get vertex indices.");
    return {{world * positions[a], world * positions[b], world * positions[c]}};
}

FoundFace FindFace(CGlobalData* context, const CGeneralID<1000>& objectID, const CGeneralID<2>& modelID, int meshIndex,
                   int faceIndex)
{
    if (objectID.IsNull() || modelID.IsNull())
        return Refuse("targetID or modelID is null.");
    auto* resources = context ? context->GetService<CResourceManager>(GLOBAL_RESOURCE_MANAGER) : nullptr;
    // The order matters: a null context leaves resources null, so the second test never
    // dereferences it.
    if (!resources || !context->GetMainManager())
        return Refuse("pGData is null.");
    CBase* object = FindObject(context, objectID);
    if (!object)
        return Refuse("target base is null.");
    const CPositionObject* position = PositionOf(object);
    if (!position)
        return Refuse("CPositionObject is null.");
    const CModel* model = resources->GetModel(modelID);
    if (!model)
        return Refuse("CModel is null.");
    // The mesh may be null here, as PlaceFace checks it before use.
    return PlaceFace(model->GetMesh(meshIndex), faceIndex, position->GetWorldMatrix());
}

} // namespace

void CTestImageRenderManager::RegisterTestTriangle(const STRING& name, CGlobalData* context,
                                                   const CGeneralID<1000>& objectID, const CGeneralID<2>& modelID,
                                                   int meshIndex, int faceIndex, uint32_t color)
{
    // Goes to the scene pass, since the corners are in world space, and ignores depth so that the
    // marked face shows through whatever covers it.
    if (const FoundFace face = FindFace(context, objectID, modelID, meshIndex, faceIndex))
        RegisterTestTriangle(name, *face, {color, color, color}, false, true);
}

} // namespace zarn
