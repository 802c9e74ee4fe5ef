// The script functions that ask about a Moonwick file, and those that walk a binary token file.

#include "Base/BaseFunctionObjects/Script/StateData.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Glue/ResourceGlue.h"
#include "Main/ResourceFramework/Loading/Script/FileReader.h"

#include <map>

namespace zarn {
namespace {

// Queries. The first argument of each is the file.

bool HasText(const CGlueCall& call, int index)
{
    // An empty string fails this check, so the callers below refuse such an argument before they
    // request anything.
    return !call.GetStringArgument(index).empty();
}

// The path goes through MaskAddress before it enters the message. The masked text may be a
// temporary, which lives until Fail has returned, so handing over its c_str() holds.
int FailToLoad(const CGlueCall& call, const STRING& path)
{
    return call.Fail("can not load moonwick resource. [%s]", MaskAddress(path).c_str());
}

/// Runs `body` on the resource, with its file read. While the file is not there, the request keeps it coming.
template <class Body>
int WithMoonwick(CGlueCall& call, CResourceManager& resources, Body body)
{
    const STRING path = call.GetStringArgument(1);
    // Held for the whole function: the guard gives the holder back only after `body` has returned,
    // so the reference that `body` gets stays good while it runs. A body must not keep it any
    // longer.
    const CHeldResource file(resources.GetMoonwickResource(path, 0));
    // This is also false when the request answered null, so the lines below may use the resource
    // without another test.
    if (!file.IsDownloaded())
        return call.Fail("not downloaded.");
    // ReadNow may read the file here, on the calling thread. What `body` returns becomes the
    // function's own answer, the number of results for the script.
    return file.ReadNow() ? body(*file.Get()) : FailToLoad(call, path);
}

int GlueGetMoonwickModelTextureData(CGlueCall& call, CResourceManager& resources)
{
    const int group = call.GetIntegerArgument(2);
    // A negative group is refused here, before the file is requested.
    if (!Verify(HasText(call, 1) && group >= 0 && HasText(call, 3)))
        return call.Fail("not (!filePath.IsNull() && texGroup >= 0 && !texName.IsNull()).");
    return WithMoonwick(call, resources, [&](const CMoonwickResource& file) {
        // The lambda runs before WithMoonwick returns, so capturing the local `group` by reference
        // holds. The script gets two results, the material name first.
        return call.Return(file.GetMaterialName(group), file.GetOpamapName(group, call.GetStringArgument(3)));
    });
}

int GlueGetMoonwickAnimationIndex(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1) && HasText(call, 2)))
        return call.Fail("not (!filePath.IsNull() &&!animName.IsNull()).");
    return WithMoonwick(call, resources, [&](const CMoonwickResource& file) {
        return call.Return(file.GetAnimationIndex(call.GetStringArgument(2)));
    });
}

// Unlike the queries this does not go through WithMoonwick: the file has to be there, but it is
// not read for the registration.
int GlueRegisterMoonwickModel(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1) && HasText(call, 3)))
        return call.Fail("modelPath or filePath is null.");
    const CHeldResource file(resources.GetMoonwickResource(call.GetStringArgument(1), 0));
    if (!file.IsDownloaded())
        return call.Fail("not downloaded.");
    // Success gives the script no result, so 0 follows. A failure goes through Fail above.
    file->RegisterModel(call.GetIntegerArgument(2), call.GetStringArgument(3));
    return 0;
}

int GlueGetMoonwickAnimationTotalGroup(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1)))
        return call.Fail("not (!filePath.IsNull()).");
    return WithMoonwick(call, resources,
                        [&](const CMoonwickResource& file) { return call.Return(file.GetTotalAnimationGroup()); });
}

int GlueGetMoonwickModelBodyGroupList(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1)))
        return call.Fail("not (!filePath.IsNull()).");
    return WithMoonwick(call, resources, [&](const CMoonwickResource& file) {
        // Each pass adds a name and its index to the results, so three groups give six values. The
        // total is asked for after the loop, since no single Return call knows it.
        for (const auto& [name, index] : file.GetBodyPartNames())
            call.Return(name, index);
        return call.GetReturnCount();
    });
}

int GlueGetMoonwickModelBodyGroupIndex(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1) && HasText(call, 2)))
        return call.Fail("not (!filePath.IsNull() && !bodyGroupName.IsNull()).");
    return WithMoonwick(call, resources, [&](const CMoonwickResource& file) {
        // The iterator is compared with the end of a second GetBodyPartNames call, so both calls
        // must answer the same map and not copies of it.
        const auto group = file.GetBodyPartNames().find(call.GetStringArgument(2));
        // An unknown name is not a failure: the script gets no result and no message.
        return group != file.GetBodyPartNames().end() ? call.Return(group->second) : 0;
    });
}

int GlueGetMoonwickAnimationNameList(CGlueCall& call, CResourceManager& resources)
{
    if (!Verify(HasText(call, 1)))
        return call.Fail("not (!filePath.IsNull()).");
    return WithMoonwick(call, resources, [&](const CMoonwickResource& file) {
        CMoonwickResource::NameMap animations;
        file.GetAnimationNameList(animations, call.GetIntegerArgument(2));
        // The pairs go out as index, then name, the reverse of GetMoonwickModelBodyGroupList.
        // Scripts take results by position, so neither order can change without them.
        for (const auto& [name, index] : animations)
            call.Return(index, name);
        return call.GetReturnCount();
    });
}

// A tool that gives the script nothing but a failure: what it finds goes to the log.
int GlueToolGetModelData(CGlueCall& call)
{
    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("filePath is null.");
    // Another extension is passed over quietly with no result, so a script can run this over a
    // mixed list of files.
    if (path.GetExtension(true) != "bin")
        return 0;

    // This resource is a local one, made without the resource manager. It is gone when the
    // function returns, and so nothing may keep a model from it.
    CMoonwickResource file(call.GetGlobalData(), path);
    if (IsFailed(file.Load(LOAD_ALL)))
        return FailToLoad(call, path);
    LogDebug("GlueToolGetModelData - [%s][%d]", MaskAddress(path).c_str(), file.GetTotalModel());
    for (int index = 0; index < file.GetTotalModel(); ++index) {
        // GetModel can answer null for an index within the total. Such a model is left out and the
        // loop goes on.
        if (const CModel* model = file.GetModel(index, 0)) {
            LogDebug("model[%s] bone count : %d", MaskAddress(model->GetResourceName()).c_str(),
                     model->GetBoneStructure().GetTotalBone());
        }
    }
    return 0;
}

// Token readers

/// The readers that a Lua state's scripts have open. A handle is the address of one, and is only ever looked up here.
struct SOpenReaders {
    // The key is the address of the reader that the value owns, so erasing an entry destroys the
    // reader and retires its handle in one step.
    std::map<const void*, std::unique_ptr<FileReader>> byHandle;
};

int GlueOpenMoonwickBinaryFile(CGlueCall& call)
{
    constexpr size_t kHeadSize = 256;

    const STRING path = call.GetStringArgument(1);
    if (path.empty())
        return call.Fail("filePath is null.");
    auto* readers = GetStateData<SOpenReaders>(call);
    auto reader = std::make_unique<FileReader>();
    // Without the state's data the file is not even opened. On either failure the unique_ptr
    // destroys the reader, and no handle has been given out.
    if (!Verify(readers && reader->OpenFile(path, false, true, false)))
        return call.Fail("can not open file.");

    // The null target asks for no copy. The call is there to move past the first 256 bytes, so
    // that the first GetToken starts behind them.
    reader->GetBufferBySize(nullptr, kHeadSize);
    // Taken before the move below, after which `reader` is null.
    const void* handle = reader.get();
    readers->byHandle[handle] = std::move(reader);
    return call.Return(handle);
}

// Gives the script two results, the token's value and then its type. The type tells whether the
// value is a string or a number.
int GlueGetToken(CGlueCall& call)
{
    const auto* readers = GetStateData<SOpenReaders>(call);
    const void* handle = call.GetPointerArgument(1);
    // The handle comes from the script, so it is used as a key and never dereferenced. A closed or
    // foreign one is not in the map and fails here.
    if (!readers || !readers->byHandle.contains(handle))
        return call.Fail("pParser is null.");

    FileReader& reader = *readers->byHandle.at(handle);
    const int type = reader.GetToken();
    if (type == TOKEN_STRING)
        return call.Return(reader.GetTokenText().c_str(), type);
    // Both branches are cast to double, so integer and float tokens reach the script as the same
    // kind of number. Other token types that are not strings also come this way.
    return call.Return(reader.IsFloat() ? double(reader.GetFloatValue()) : double(reader.GetIntValue()), type);
}

int GlueCloseMoonwickBinaryFile(CGlueCall& call)
{
    auto* readers = GetStateData<SOpenReaders>(call);
    // erase answers how many entries went, 1 or 0. Closing a handle twice therefore fails the
    // second time and destroys nothing.
    return readers && readers->byHandle.erase(call.GetPointerArgument(1)) ? 0 : call.Fail("pParser is null.");
}

// Rows with WithResources need the context's resource manager. The token readers live in the Lua
// state's data instead and are marked as not using the context; ToolGetModelData does use it, so
// it has no such mark.
constexpr SGlueFunction kFunctions[] = {
    {"GetMoonwickModelTextureData", WithResources<GlueGetMoonwickModelTextureData>},
    {"GetMoonwickAnimationIndex", WithResources<GlueGetMoonwickAnimationIndex>},
    {"RegisterMoonwickModel", WithResources<GlueRegisterMoonwickModel>},
    {"GetMoonwickAnimationTotalGroup", WithResources<GlueGetMoonwickAnimationTotalGroup>},
    {"GetMoonwickModelBodyGroupList", WithResources<GlueGetMoonwickModelBodyGroupList>},
    {"GetMoonwickModelBodyGroupIndex", WithResources<GlueGetMoonwickModelBodyGroupIndex>},
    {"GetMoonwickAnimationNameList", WithResources<GlueGetMoonwickAnimationNameList>},
    {"ToolGetModelData", GlueToolGetModelData},
    {"OpenMoonwickBinaryFile", GlueOpenMoonwickBinaryFile, GlueContext::Unused},
    {"GetToken", GlueGetToken, GlueContext::Unused},
    {"CloseMoonwickBinaryFile", GlueCloseMoonwickBinaryFile, GlueContext::Unused},
};

} // namespace

void AddMoonwickFunctions(CScriptManager& manager)
{
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
