#include "tests/Fuzz/Targets/AssetTarget.h"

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
    explicit SPlayer(const CBoneStructure& bones) : map(bones.GetTotalBone(), kNoBone)
    {
        skeleton.Merge(bones, map, 0, true);
        skeleton.InitializeBoneMatrix();
    }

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
    Demand(IsSucceeded(m_device.Initialize(&m_silentHost)), "the device starts");
    m_device.OnSize(&m_silentHost, kWindowSide, kWindowSide);
    StartResources();
}

CAssetTarget::~CAssetTarget()
{
    m_engine.DestroyContext();
    m_device.Uninitialize();
    CFile::SetCurrentExternalDirectory({});
}

void CAssetTarget::StartResources()
{
    m_engine.GetContext()->StartResources(0);
    InstallDevice<CImageDevice>(Resources(), m_device);
    InstallDevice<CModelDevice>(Resources(), m_device);
    InstallAssets(Resources());
}

bool CAssetTarget::Read(uint8_t form, const std::string& bytes)
{
    m_engine.log.Clear();
    const bool accepted = ReadAsset(form, bytes);
    if (Resources().GetInstanceCount() > 0)
        StartResources();
    return accepted;
}

void CAssetTarget::Draw(CModel& model)
{
    if (!model.IsOnDevice() && IsFailed(model.Load(LOAD_DEVICE)))
        return;

    std::vector<std::vector<int>> passes;
    for (int group = 0; group < model.GetTotalMaterialGroup(); ++group)
        passes.push_back({model.GetDefaultMaterial(group)});
    SPlayer player(model.GetBoneStructure());
    player.FinishPose();

    const CHelperForModelRender helper(player.map, player.skeleton.GetPalette(), passes, {}, 0, {}, {},
                                       &kIdentityMatrix);
    m_device.OpenCanvas(false);
    model.Render(&m_device, &helper, nullptr, 0);
    m_device.CloseCanvas();
}

void CAssetTarget::Play(const CAnimation& animation)
{
    SPlayer player(animation.GetBoneStructure());
    for (const float position : {-1.5f, 0.0f, 0.5f, 1.25f, 2.5f, 1000.0f}) {
        CHelperForAnimation helper(player.map, player.skeleton.GetPalette(), 0.5f, player.skeleton.GetWeights());
        animation.PlayAnimation(position, nullptr, &helper);
    }
    player.FinishPose();
}

void CAssetTarget::Save(CResourceObject& resource) const
{
    for (const int version : {3, 4, 5})
        resource.Save(false, version, m_engine.folder.Path("saved"));
}

} // namespace zarn::fuzz
