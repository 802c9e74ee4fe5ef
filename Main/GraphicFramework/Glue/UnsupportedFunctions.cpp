// Names that pages written for other editions call. None reads an argument, changes anything or gives a result.

#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"

namespace zarn {
namespace {

// Logs the call and then fails a check on purpose, so that a page relying on one of these effects
// is noticed. The script gets no result and goes on.
int GlueMissingEffect(CGlueCall& call)
{
    call.Fail("not support in QE.");
    Verify(false);
    return 0;
}

/// There is no recorder, and its functions do not even log that.
int GlueVideo(CGlueCall& /*call*/)
{
    return 0;
}

// NotSupported makes a whole entry from the name alone. The entries with GlueMissingEffect are
// marked Unused because that function touches no global data. The video names share GlueVideo,
// which stays silent. When one of these names gets a real function in another table, its entry has
// to leave this one, or the name would be registered twice.
constexpr SGlueFunction kFunctions[] = {
    NotSupported("GetBoneCustomizingData"),
    NotSupported("GetBoneBoxID"),
    NotSupported("GetGeneratingLightmapProgress"),
    NotSupported("RefreshTextures"),
    NotSupported("ToolConvertToDDS"),
    NotSupported("ToolMergeImage"),
    NotSupported("ToolGatherObjectsGeneratingLightmap"),
    NotSupported("ToolConvertTextures"),
    NotSupported("ModifyHeight"),
    NotSupported("BrushMaterial"),
    NotSupported("SaveTerrain"),
    NotSupported("SaveTerrainTemporarily"),
    NotSupported("LoadTerrainTemporarily"),
    NotSupported("DeleteTerrainTemporarily"),
    NotSupported("SetTerrainCursorMaterial"),
    NotSupported("ShowTerrainCursor"),
    NotSupported("GetTerrainHeight"),
    NotSupported("GetUVRect"),
    NotSupported("SplitOpaqueMesh"),
    NotSupported("GetTotalFace"),
    NotSupported("GetFaceData"),
    NotSupported("GetTotalVertex"),
    NotSupported("GetVertexData"),
    NotSupported("AddFont"),
    NotSupported("SplitAlphaChannel"),
    NotSupported("SendInputMessage"),
    {"SetParticleMaterial", GlueMissingEffect, GlueContext::Unused},
    {"PlayParticleSystem", GlueMissingEffect, GlueContext::Unused},
    {"AttachToSocket", GlueMissingEffect, GlueContext::Unused},
    {"VideoSetRec", GlueVideo},
    {"VideoStartRec", GlueVideo},
    {"VideoStopRec", GlueVideo},
    {"VideoPauseRec", GlueVideo},
    {"VideoCaptureFrame", GlueVideo},
    {"VideoCaptureScreen", GlueVideo},
};

} // namespace

void AddUnsupportedFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
