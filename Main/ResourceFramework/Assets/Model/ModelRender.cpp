// Drawing a model. This runs for every object in every pass, and allocates nothing.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/GraphicAPI/Device/RenderStateGuards.h"
#include "Main/GraphicAPI/Device/ShaderData.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Geometry/PatchDataForRender.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Model/ResourceStatusData.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

/// Keeps a later pass, or a later mesh, in front of the one before.
constexpr float kDepthBiasStep = -0.00001f;

// A material glows through its glow element, or through a custom shader that has glow colour code
// or the glow mode.
bool Glows(const CMaterialData& material)
{
    const SShaderInfo* custom = material.GetShaderInfo();
    return material.HasMaterialElement(MATERIAL_GLOW) ||
           (custom &&
            (custom->HasCustomShaderCode(SShaderInfo::kGlowColor) || (custom->GetCustomMode() & CustomMode::kGlows)));
}

/// The elements that the device's pass wants drawn. In the glow pass, what does not glow only hides what does.
uint32_t GetMaterialMode(const CGraphicAPI& api, const CMaterialData& material, uint32_t mode)
{
    if (api.HasEngineFlag(ENGINE_GLOW_PASS)) {
        // A glowing material keeps its full mode and returns before the lightmap test. One that
        // does not glow goes on with opacity alone, which the lightmap flag may still widen.
        if (Glows(material))
            return mode;
        mode = MATERIAL_OPACITY;
    }
    return api.HasEngineFlag(ENGINE_LIGHTMAP_PASS) ? MATERIAL_OPACITY | MATERIAL_LIGHTMAP : mode;
}

uint32_t GetVertexElements(const CVertexData& vertices, const SMeshStreams& streams)
{
    uint32_t elements = vertices.GetVertexDataSetForInterface();
    if (streams.HasMorphTargets())
        elements |= VERTEX_MORPH1;
    if (streams.patch && streams.patch->vertexData)
        elements |= streams.patch->vertexData->GetVertexDataSetForInterface();
    return elements;
}

// The element under MATERIAL_NONE comes first, and the custom element is asked only when that one
// is missing. Without the parameter the shader's value is left alone.
void SetSilhouetteThickness(CShaderData& shader, const CMaterialData& material)
{
    const CMaterialElement* element = material.GetMaterialElement(MATERIAL_NONE);
    if (!element)
        element = material.GetCustomElement();
    if (const auto* thickness =
            element ? element->FindParam<CMaterialFloatParam>(ShaderVarNames::SILHOUETTE_THICK) : nullptr)
        shader.SetShaderParam(ShaderVarNames::SILHOUETTE_THICK, thickness->GetCurrentValue());
}

// Starts from the custom mode of the material's shader. Outside a DRAW_SILHOUETTE draw the alpha
// test bit is removed, even if the custom mode has it. In such a draw it is added for opacity,
// unless the draw is translucent or the object is fading; a bit from the custom mode stays in
// either case.
uint32_t GetMeshFlags(const CShaderData& shader, const CMaterialData& material, const SResourceStatusData* status,
                      uint32_t drawFlags)
{
    uint32_t flags = material.GetShaderInfo() ? material.GetShaderInfo()->GetCustomMode() : 0;
    if (!(drawFlags & DRAW_SILHOUETTE))
        return flags & ~CMesh::kAlphaTested;
    if (shader.HasFlag(MATERIAL_OPACITY) && !(drawFlags & DRAW_TRANSLUCENT) && !(status && status->changingAlpha))
        flags |= CMesh::kAlphaTested;
    return flags;
}

// True when the device's mask asks for diffuse and the material has it, but the current shader
// does not. RenderBody then reports the draw as not ready.
bool LacksDiffuse(const CGraphicAPI& api, const CShaderData& shader, const CMaterialData& material)
{
    return (api.GetMaterialMask() & MATERIAL_DIFFUSE) && material.HasMaterialElement(MATERIAL_DIFFUSE) &&
           !shader.HasFlag(MATERIAL_DIFFUSE);
}

} // namespace

/// One mesh in one pass. Those that blend wait in a list until the opaque ones are drawn.
struct CModel::STempOpaMeshData {
    // The mesh and the material are borrowed for the length of the draw.
    CMesh* mesh;
    CMaterialData* material;
    int meshIndex;
    int pass;
    // Decided by pass 0 and used for the later passes of the mesh as well.
    bool twoSided;
};

// What stays the same during one Render call. It holds references to the caller's objects and to
// the shared list, so it must not outlive that call.
struct CModel::SDraw {
    CGraphicAPI& api;
    const CHelperForModelRender& helper;
    CResourceManager* manager;
    CResourceDevice* device;
    SResourceStatusData* status;
    uint32_t flags;
    std::vector<STempOpaMeshData>& translucent;
};

// Draws opaque meshes as they come and the blended ones afterwards, in the order in which they
// were listed. The result is RESULT_OK even if a mesh could not be drawn; that shows in
// status->ready, if a status is given.
Result CModel::Render(CGraphicAPI* api, const CHelperForModelRender* helper, SResourceStatusData* status,
                      uint32_t drawFlags)
{
    if (!IsOnDevice())
        return RESULT_INVALID_CALL;
    if (!Verify(api && helper)) {
        LogDebug("CModel::Render - You must set graphic API and CHelperForModelRender data");
        return RESULT_FAIL;
    }
    // Extra streams are fetched by mesh index, so there must be either none or exactly one entry
    // per mesh.
    if (!helper->GetExtraStreams().empty() && !Verify(helper->GetExtraStreams().size() == m_meshes.size())) {
        LogDebug("CModel::Render - the size of morphingdata is different from this mesh size.");
        return RESULT_FAIL;
    }

    const CInUse inUse(*this);
    // The box is added before any mesh is culled, so it covers the model even when parts of it are
    // skipped.
    if (status && m_box)
        status->box += *m_box;
    helper->SetBoneMatrix(api, *m_skeleton);
    api->ResetShader();

    // One list keeps its storage for all models. Each draw uses only the entries that it appends.
    static thread_local std::vector<STempOpaMeshData> translucent;
    // If an outer draw on this thread has left 3 entries, this one starts at 3 and cuts the list
    // back to 3 at the end, so the outer entries survive.
    const size_t firstTranslucent = translucent.size();
    CResourceManager* manager = GetResourceManager();
    CResourceDevice* device = manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_MODEL) : nullptr;
    SDraw draw{*api, *helper, manager, device, status, drawFlags, translucent};

    for (int mesh = 0; mesh < GetTotalMesh(); ++mesh)
        RenderMesh(draw, mesh);
    for (size_t i = firstTranslucent; i < translucent.size(); ++i) {
        const CBlendGuard blend(api, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
        // A copy is passed, since a draw nested in RenderBody would append to the same list and
        // could move its storage under a reference.
        RenderBody(draw, STempOpaMeshData(translucent[i]));
    }
    translucent.resize(firstTranslucent);
    return RESULT_OK;
}

void CModel::RenderMesh(SDraw& draw, int meshIndex)
{
    CMesh* mesh = m_meshes[meshIndex].Get();
    const CVertexData* vertices = mesh ? mesh->GetVertexData() : nullptr;
    if (!Verify(vertices))
        return;
    // A single mesh has been culled already, as the whole object.
    const CMatrix4* culling = m_meshes.size() > 1 ? draw.helper.GetCullingMatrix() : nullptr;
    if (culling && !vertices->GetBoundingBox().Projected(*culling).CollideWithUnitBox())
        return;

    const int slot = mesh->GetMaterialIndex();
    // Further passes are walked only while IsRenderReal holds; otherwise the first one is enough.
    const int passCount = draw.api.IsRenderReal() ? GetTotalPass(slot, &draw.helper) : 1;
    // Vertex colours make the whole mesh blend, whatever its material says.
    const bool alwaysBlends = (draw.flags & DRAW_TRANSLUCENT) || !vertices->GetColor().empty();
    bool twoSided = false;
    for (int pass = 0; pass < passCount; ++pass) {
        CMaterialData* material = FindMaterial(draw.manager, slot, &draw.helper, nullptr, pass, draw.flags);
        // A pass without a material is skipped, and the later ones are still tried.
        if (!material)
            continue;
        if (pass == 0)
            twoSided = material->IsTwoSided();

        const STempOpaMeshData entry{mesh, material, meshIndex, pass, twoSided};
        // A material's opacity counts only while the device's mask includes it. With that bit
        // masked out, the mesh is drawn at once as opaque.
        if (alwaysBlends || (material->HasOpacity() && (draw.api.GetMaterialMask() & MATERIAL_OPACITY)))
            draw.translucent.push_back(entry);
        else
            RenderBody(draw, entry);
        if (draw.status)
            draw.status->materialBits |= material->GetStatusBits();
    }
}

void CModel::RenderBody(const SDraw& draw, const STempOpaMeshData& entry)
{
    CGraphicAPI& api = draw.api;
    CMaterialData& material = *entry.material;
    const CVertexData& vertices = *entry.mesh->GetVertexData();

    // With DRAW_MESH_DEPTH_BIAS, mesh 3 has layer 3 in all its passes and a bias of -0.00003. Mesh
    // 0, or any mesh without the flag, uses its pass number instead, so pass 2 gets -0.00002 and
    // pass 0 gets no bias.
    const int layer = (draw.flags & DRAW_MESH_DEPTH_BIAS) && entry.meshIndex > 0 ? entry.meshIndex : entry.pass;
    const CResetFaceCullingGuard culling(&api, entry.twoSided);
    const CDepthBiasGuard bias(layer > 0 ? &api : nullptr, static_cast<float>(layer) * kDepthBiasStep, 0.0f);
    const CDepthTestGuard depthTest(&api, COMPARE_ALWAYS, false, (draw.flags & DRAW_NO_DEPTH_TEST) != 0);

    const SMeshStreams streams = draw.helper.GetStreamsOfMesh(entry.meshIndex).FittedTo(vertices.GetTotalVertex());
    const Result set = material.SetMaterial(
        draw.manager, &api, GetMaterialMode(api, material, draw.helper.GetMaterialMode()),
        GetVertexElements(vertices, streams), draw.flags, vertices.GetBonesPerVertex(), draw.status);

    // After a failed SetMaterial the current shader is not asked for, so the mesh is not drawn
    // with one that was not set up for it.
    CShaderData* shader = IsSucceeded(set) ? api.GetCurrentShader() : nullptr;
    if (shader) {
        if (draw.flags & DRAW_SILHOUETTE)
            SetSilhouetteThickness(*shader, material);
        entry.mesh->Render(&api, draw.device, GetMeshFlags(*shader, material, draw.status, draw.flags), streams);
    }
    // The flag is only cleared here and never set back, so one incomplete mesh marks the whole
    // object. The null test must come first, because LacksDiffuse takes the shader by reference.
    if (draw.status && (!shader || LacksDiffuse(api, *shader, material)))
        draw.status->ready = false;
}

} // namespace zarn
