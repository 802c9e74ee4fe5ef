/*
 * Runs fuzz inputs one after another on a single engine context and puts the shared state back in
 * order after each. The constructor starts a device and notes what it holds; Read hands an input
 * to the derived target's ReadAsset, then replaces leftover resources and a device that has
 * outgrown its budget. Draw, Play and Save are the steps that derived targets apply to an asset
 * once it is loaded. Inputs are thus kept from piling up memory without the cost of a new device
 * each time.
 */
#include "tests/Fuzz/Targets/AssetTarget.h"

#include "Main/GraphicAPI/Device/ShaderManager.h"
#include "Main/GraphicAPI/Device/TextureManager.h"
#include "Main/ResourceFramework/Assets/Animation/Animation.h"
#include "Main/ResourceFramework/Assets/Animation/HelperForAnimation.h"
#include "Main/ResourceFramework/Assets/Geometry/ModelDevice.h"
#include "Main/ResourceFramework/Assets/InstallAssets.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn::fuzz {
namespace {

/// The skeleton of an animation player that was given only `bones`, ready for a pose.
struct SPlayer {
    // The map gets one entry per bone, each kNoBone until the merge. The matrices are initialized
    // after the merge because the bones must be there first.
    explicit SPlayer(const CBoneStructure& bones) : map(bones.GetTotalBone(), kNoBone)
    {
        skeleton.Merge(bones, map, 0, true);
        skeleton.InitializeBoneMatrix();
    }

    // Call this after the last animation has written to the palette: the bones that none of them
    // set are filled in first, and the final matrices are calculated from the complete set.
    void FinishPose()
    {
        skeleton.FillEmptyBoneMatrix();
        skeleton.CalcBoneMatrix();
    }

    CBoneStructure skeleton;
    std::vector<BoneIndex> map;
};

} // namespace

CAssetTarget::CAssetTarget()
{
    CFile::SetCurrentExternalDirectory(m_engine.folder.Path("cache"));
    StartDevice();
    // Taken after the resources are installed, so what the device and its installers create
    // themselves is not charged to an input.
    m_startHoldings = GetDeviceHoldings();
}

CAssetTarget::~CAssetTarget()
{
    // The context goes first because its resources refer to the device. The external directory is
    // static, so it is reset for whatever runs next in the process.
    m_engine.DestroyContext();
    m_device->Uninitialize();
    CFile::SetCurrentExternalDirectory({});
}

CAssetTarget::SDeviceHoldings CAssetTarget::GetDeviceHoldings() const
{
    return {
        .programs = m_device->GetShaderManager()->GetInstanceCount(),
        .textures = m_device->GetTextureManager()->GetInstanceCount(),
        .textureBytes = m_device->GetTextureManager()->GetUsedMemorySize(),
        .bufferBytes = m_device->GetUsedMemorySize(MEMORY_BUFFERS),
    };
}

void CAssetTarget::StartResources()
{
    m_engine.GetContext()->StartResources(0);
    // A newly started resource manager needs its devices and asset types again, so they are
    // installed on every start.
    InstallDevice<CImageDevice>(Resources(), *m_device);
    InstallDevice<CModelDevice>(Resources(), *m_device);
    InstallAssets(Resources());
}

bool CAssetTarget::Read(uint8_t form, const std::string& bytes)
{
    m_engine.log.Clear();
    const bool accepted = ReadAsset(form, bytes);
    // Instances that remain after ReadAsset were left behind by the input. Starting the resources
    // anew drops them before the device is measured, so that they do not count against its budget.
    const bool leftResources = Resources().GetInstanceCount() > 0;
    if (leftResources)
        StartResources();
    const bool outgrown = HasOutgrownDevice();
    if (outgrown) {
        StopDevice();
        StartDevice();
        Demand(GetDeviceHoldings() == m_startHoldings, "a new device holds what the first one did");
    }
    // A resource manager that gave way leaves its timers in the context, which lets go of stopped timers only when
    // timers next run: without a frame, each would stay for good.
    if (leftResources || outgrown)
        m_engine.RunFrames(1, 0);
    return accepted;
}

bool CAssetTarget::HasOutgrownDevice() const
{
    const SDeviceHoldings now = GetDeviceHoldings();
    const SDeviceHoldings& start = m_startHoldings;
    // Without any budget, every difference counts, even holding less than at the start. Otherwise
    // each limit is inclusive: with 5 programs at the start and a budget of 30, 35 may stay and 36
    // are too many. Texture and buffer bytes share one limit.
    if (m_budget.programs == 0 && m_budget.bytes == 0 && m_budget.textures == 0)
        return now != start;
    return now.programs > start.programs + m_budget.programs || now.textures > start.textures + m_budget.textures ||
           now.textureBytes + now.bufferBytes > start.textureBytes + start.bufferBytes + m_budget.bytes;
}

/// On the context that the target keeps, which the device before left as a new one is.
void CAssetTarget::StartDevice()
{
    m_device.emplace(nullptr);
    Demand(IsSucceeded(m_device->Initialize(&m_silentHost)), "the device starts");
    m_device->OnSize(&m_silentHost, kWindowSide, kWindowSide);
    StartResources();
    // The constructor's start is counted too, so the number is one more than the replacements.
    ++m_deviceStarts;
}

/// The resources go first: their devices, and what they have on the render device, refer to it.
void CAssetTarget::StopDevice()
{
    m_engine.GetContext()->StopResources();
    m_device->Uninitialize();
    m_device.reset();
}

void CAssetTarget::Draw(CModel& model)
{
    // A model that cannot be put on the device is skipped quietly; it was still accepted as a
    // file.
    if (!model.IsOnDevice() && IsFailed(model.Load(LOAD_DEVICE)))
        return;

    // One pass for each material group, holding the group's default material.
    std::vector<std::vector<int>> passes;
    for (int group = 0; group < model.GetTotalMaterialGroup(); ++group)
        passes.push_back({model.GetDefaultMaterial(group)});
    SPlayer player(model.GetBoneStructure());
    player.FinishPose();

    const CHelperForModelRender helper(player.map, player.skeleton.GetPalette(), passes, {}, 0, {}, {},
                                       &kIdentityMatrix);
    m_device->OpenCanvas(false);
    model.Render(&*m_device, &helper, nullptr, 0);
    m_device->CloseCanvas();
}

void CAssetTarget::Play(const CAnimation& animation)
{
    SPlayer player(animation.GetBoneStructure());
    // The positions run from before the start to far along, on frames and between them. All go
    // into the same skeleton, and the pose is finished once at the end.
    for (const float position : {-1.5f, 0.0f, 0.5f, 1.25f, 2.5f, 1000.0f}) {
        CHelperForAnimation helper(player.map, player.skeleton.GetPalette(), 0.5f, player.skeleton.GetWeights());
        animation.PlayAnimation(position, nullptr, &helper);
    }
    player.FinishPose();
}

void CAssetTarget::Save(CResourceObject& resource) const
{
    // All three versions are written to the same path, and the results are not looked at.
    for (const int version : {3, 4, 5})
        resource.Save(false, version, m_engine.folder.Path("saved"));
}

} // namespace zarn::fuzz
