/*
 * Keeps the position of one morph and turns it into vertex data in one of two ways. PlayMorphing
 * has the morph write a changed shape through a helper, while GetCurrentVertexData hands out the
 * two frames around the position for blending. Both go through GetLoadedMorphing, which looks the
 * resource up by id at each call and fails until its file is read.
 */
#include "Main/GraphicFramework/Rendering/Model/MorphingProxy.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Animation/Morphing.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <cmath>

namespace zarn {

CMorphingProxy::CMorphingProxy(CGlobalData* context, const STRING& morphPath, const SAniInfo* info,
                               const MorphingFlags& mode, int meshIndex)
    : CProxy(context, morphPath), m_mode(mode), m_meshIndex(meshIndex)
{
    if (info)
        m_info = *info;
    CResourceManager* manager = FindResourceManager(context);
    // The id stays null when there is no manager or no morph, and the destructor then closes
    // nothing. A file not yet read is no failure here, as GetLoadedMorphing tries again.
    if (const CMorphing* morph = manager ? manager->GetMorphing(morphPath, 0) : nullptr; Verify(morph)) {
        m_morph = morph->GetID();
        LoadDataFromResource(morph);
    }
}

CMorphingProxy::~CMorphingProxy()
{
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    if (manager && !m_morph.IsNull())
        manager->CloseResourceID(m_morph);
}

bool CMorphingProxy::CoversMesh(size_t mesh) const
{
    return m_meshIndex == CMorphing::kAllMeshes || mesh == static_cast<size_t>(m_meshIndex);
}

/// The morph of a part for one mesh has only that one.
unsigned CMorphingProxy::GetMorphMesh(unsigned mesh) const
{
    return m_meshIndex == CMorphing::kAllMeshes ? mesh : 0;
}

// The position

void CMorphingProxy::SetFrameTime(float position)
{
    m_position = position;
    m_changed = true;
}

void CMorphingProxy::AddFrameTime(float seconds)
{
    // The position counts frames: half a second at 30 fps adds 15. It is not wrapped here.
    if (IsAnimated())
        SetFrameTime(m_position + seconds * (Verify(m_info) ? m_info->fps : 1.0f));
}

float CMorphingProxy::GetCurFrameRatio() const
{
    return m_position - std::trunc(m_position);
}

Result CMorphingProxy::ResetMorphing()
{
    SetFrameTime(0.0f);
    m_appliedPosition = kNeutralShape;
    return RESULT_OK;
}

void CMorphingProxy::ForgetApplied()
{
    // The flag has to be worked out before the reset. A part applied at 1.5 becomes changed and is
    // next calculated from 1.0; an unapplied one keeps its flag.
    m_changed |= IsApplied();
    m_appliedPosition = kNeutralShape;
}

// The morph

CMorphing* CMorphingProxy::GetLoadedMorphing()
{
    CResourceManager* manager = FindResourceManager(GetGlobalData());
    CMorphing* morph = manager ? manager->GetMorphing(m_morph) : nullptr;
    if (!morph) {
        LogDebug(manager ? "there's no morphing resource." : "there's no resource manager.");
        return nullptr;
    }
    return IsSucceeded(LoadDataFromResource(morph)) ? morph : nullptr;
}

Result CMorphingProxy::LoadDataFromResource(const CMorphing* morph)
{
    if (!Verify(morph) || !morph->IsFileLoaded())
        return RESULT_FAIL;
    // The settings are fitted once for each version of the resource, so a reload fits them again.
    // Settings already present win over the morph's defaults.
    if (m_resourceVersion == morph->GetResourceVersion())
        return RESULT_OK;
    if (!m_info)
        m_info = morph->GetDefaultAniInfo();
    m_info->FitTo(static_cast<int>(morph->GetTotalFrame()));
    m_resourceVersion = morph->GetResourceVersion();
    return RESULT_OK;
}

Result CMorphingProxy::GetTotalMeshData(int& meshes)
{
    const CMorphing* morph = GetLoadedMorphing();
    if (!morph)
        return RESULT_FAIL;
    meshes = static_cast<int>(morph->GetTotalMesh());
    return RESULT_OK;
}

Result CMorphingProxy::GetMeshData(unsigned mesh, unsigned& vertexCount, uint32_t& vertexFormat)
{
    const CMorphing* morph = GetLoadedMorphing();
    return morph ? morph->GetVertexData(GetMorphMesh(mesh), vertexCount, vertexFormat) : RESULT_FAIL;
}

Result CMorphingProxy::GetCurrentVertexData(unsigned mesh, CVertexData*& frameA, CVertexData*& frameB)
{
    if (!CoversMesh(mesh))
        return RESULT_NOT_HANDLED;
    CMorphing* morph = GetLoadedMorphing();
    if (!morph)
        return RESULT_FAIL;

    int first = 0;
    int second = 0;
    bool reached = false;
    // The adjusted position is written back, so a GetCurFrameRatio that follows fits these two
    // frames.
    m_position = m_info->GetFrameData(m_position, first, second, reached);
    frameA = morph->GetVertexDataAtFrame(first, GetMorphMesh(mesh));
    frameB = morph->GetVertexDataAtFrame(second, GetMorphMesh(mesh));
    return Verify(frameA && frameB) ? RESULT_OK : RESULT_FAIL;
}

Result CMorphingProxy::PlayMorphing(CHelperForMorphing* helper)
{
    if (!m_changed)
        return RESULT_OK;
    const CMorphing* morph = GetLoadedMorphing();
    if (!morph)
        return RESULT_FAIL;
    Verify(!(m_mode & MORPHING_RESERVED));

    // Cleared only once the morph is found, so a change made while the file loads stays pending.
    m_changed = false;
    // A static part goes from the shape it last applied to the new one, and records that only on
    // success.
    if (IsAnimated())
        m_position = morph->PlayAnimation(m_position, GetAniInfo(), helper, m_meshIndex);
    else if (IsSucceeded(morph->CalcCustomizing(m_appliedPosition, m_position, helper, m_meshIndex)))
        m_appliedPosition = m_position;
    return RESULT_OK;
}

} // namespace zarn
