#include "tests/Support/Bridge/PageTest.h"

#include <iterator>
#include <set>
#include <sstream>

namespace zarn {
namespace {

/// Pages that are in use call these by name, misspellings included.
constexpr const char* kFunctionNames =
    // Base
    "Assert CalcLeftDay CalcLeftTime CopyFile DecryptString DeleteFile EnableLog EncryptString FindObject GetBinary "
    "GetBinaryBylstring GetCurrentTime GetFileSize GetFloat GetGlobalRegistry GetInstanceName GetInt16 GetInt32 "
    "GetInt8 GetMACAddress GetSpecificFolder GetString GetUserDataPath InitAES RemoveFolder SendMessage "
    "SendStringMessage SetContentsTime SetGlobalRegistry SetInstanceName SetProperty SetTimeAverageCount Sleep "
    // Resource
    "ChangeMaterialProperty CloseImageContainer CloseModelContainer CloseMoonwickBinaryFile "
    "DoResourceGarbageCollection GetAnimationBoneData GetAnimationData GetAnimationFrame GetImagePixel GetImageSize "
    "GetLocalPath GetMoonwickAnimationIndex GetMoonwickAnimationNameList GetMoonwickAnimationTotalGroup "
    "GetMoonwickModelBodyGroupIndex GetMoonwickModelBodyGroupList GetMoonwickModelTextureData GetRelativeImages "
    "GetToken GetUsedImageList InsertImageIntoContainer InsertMaterialIntoModelContainer "
    "InsertMeshIntoModelContainer OpenImageContainer OpenModelContainer OpenMoonwickBinaryFile PauseSound PlaySound "
    "RegisterModel RegisterMoonwickModel ReleaseResource SaveAnimation SetAnimationData SetAnimationFrame "
    "SetImageContainer SetLightmapLogicID SetSoundVolume SplitModelByBone StopSound TestPrintResources "
    "ToolCompressAllFiles ToolConvertResourceToText ToolConvertSpaceObjectScript ToolCopyDifference "
    "ToolDecodingLuaFiles ToolDeleteSVNFolders ToolEncodingLuaFiles ToolGetModelData ToolLogPackage "
    "ToolModifyMorphing ToolOptimizeAnimation ToolPackaging ToolRestoreVersion ToolSaveFileVersion "
    "ToolSetImageFoler "
    // Graphic
    "AddFont AddGraphicChild AppendListItem AttachCamera AttachToSocket BrushMaterial ChangeIMEMode ChangeImage "
    "CheckOcclusion ClearAreaBox CreateGraphicObject DeleteTerrainTemporarily DoModal EnableButton EnableListItem "
    "GetBoneBoxID GetBoneCustomizingData GetBoneData GetBoundingArea GetCameraVector GetCurrPoint "
    "GetCurrentAnimationFrameTime GetCurrentCameraView GetDestination GetEffectMotion GetFPS GetFaceData "
    "GetFullMatrix GetGUIText GetGeneratingLightmapProgress GetGraphicFOID GetGraphicParent GetLightColor "
    "GetLightProperties GetLightVector GetListItemID GetListItemIndex GetMainWindow GetMaterialData "
    "GetModelBoundingBox GetModelSlotList GetMotionData GetObjectsAround GetOwnerLogicObjectID GetPickupData "
    "GetPickupDataFromView GetPickupDataWith3DLine GetProjectionInfo GetScreenSize GetScrollbarButton "
    "GetScrollbarPos GetSystemInfo GetTerrainHeight GetTextSize GetTotalFace GetTotalListItem "
    "GetTotalMaterialGroupList GetTotalVertex GetUVRect GetUsedMaterialBitList GetVertexData HasModel "
    "InsertListItem IsKeyDown LoadManually LoadScript LoadTerrainTemporarily MessageBox ModifyHeight PauseAnimation "
    "PickupPositionOnPlane PlayParticleSystem RefreshTextures RegisterMessage RegisterMessage2 RegisterShaderInfo "
    "RegisterStringMessage RegisterStringMessage2 RemoveAllListItems RemoveListItem ReserveTexture "
    "ResetBoneCustomizingData ResetLoopTimer ResetMaterial ResetModel ResetMorphing ResetMoveTarget SaveGLES2Shader "
    "SaveScreen SaveTerrain SaveTerrainTemporarily SelectListItem SendInputMessage SetAnimation "
    "SetAnimationFrameTime SetAnimationNotification SetAreaBox SetBoneCustomizingData SetCameraFlag SetCameraVector "
    "SetColorAdjust SetController SetCubeMap SetCustomShaderVariable SetDestination SetDirection SetETCOption "
    "SetEffectMotion SetFocus SetFollowCamera SetGUIText SetGraphicObject SetGraphicOption SetLightVector "
    "SetLightmap SetLookatTarget SetLoopTimer SetMaterial SetMaterialMask SetMaterialWithProperty "
    "SetMaterialWithRedirection SetModel SetMorphing SetMorphingFrame SetMotionByContentsTime SetMotionData "
    "SetMoveTarget SetNodeFlag SetParticleMaterial SetRenderObjectFlag SetSendMovingTimer SetShaderFlag "
    "SetSilhouette SetStateProperty SetTerrainCursorMaterial SetTooltip ShowBoundingArea ShowModel "
    "ShowTerrainCursor SplitAlphaChannel SplitOpaqueMesh StopAnimation StopMoving ToolConvertTextures "
    "ToolConvertToDDS ToolGatherObjectsGeneratingLightmap ToolMergeImage UnregisterMessage UnregisterStringMessage "
    "VideoCaptureFrame VideoCaptureScreen VideoPauseRec VideoSetRec VideoStartRec VideoStopRec "
    // Logic
    "AddLogicChild AddToMainWindow CreateLogicObject GetLogicParent NotifyAllChilds RemoveNode SetClientBlockSize "
    // Network
    "CreateAcceptor CreateConnector FTPConnect FTPDisconnect FTPUploadFile MD5Encode SHAEncoding SendRequest "
    "SetCryptorKey SetNetworkUpdateTime SimpleSequenceEncoding "
    // Application
    "GoToURL NotifyToBrowser ShowWeb UpgradeLuaFile ";

std::set<std::string> WordsOf(const std::string& text)
{
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

using ScriptInterface = CPageTest;

TEST_F(ScriptInterface, EveryPageHasExactlyThePublishedFunctions)
{
    const std::set<std::string> published = WordsOf(kFunctionNames);
    ASSERT_EQ(published.size(), 265u);

    // The second page gets a Lua state that a navigation has made.
    for (int page = 0; page < 2; ++page) {
        Open(R"(
            names = ""
            for name, value in pairs(ZARNGLUE) do
                names = names .. " " .. (type(value) == "function" and name or "not-a-function:" .. name)
            end
        )");
        EXPECT_THAT(WordsOf(Eval("names")), testing::ContainerEq(published));
    }
}

TEST_F(ScriptInterface, APageReachesTheFactoriesOfTheOtherLayersToo)
{
    Open("");
    for (const char* kind : {"FOID_DATA_STORAGE", "FOID_NODE_OBJECT", "FOID_NOTIFIER_SET", "FOID_FOG_OBJECT",
                             "FOID_LOGIC_INFO", "FOID_LOGIC_NODE_OBJECT"}) {
        Execute(std::string("object, kind = Part(Props(), FOID_GRAPHIC_OBJECT), ") + kind +
                " G.SetProperty(object, kind, {}, true)");
        // Without `create`, only a component that is there gives an answer.
        EXPECT_EQ(Eval("G.SetProperty(object, kind, {}, false) ~= nil"), "true") << kind;
    }
    m_log.Clear();
}

} // namespace
} // namespace zarn
