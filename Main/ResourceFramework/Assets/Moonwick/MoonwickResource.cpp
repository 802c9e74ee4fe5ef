/*
 * Reads a main file into tables of models and animations and hands out their entries by key.
 * BeforeRead makes a contents object, LoadBody fills it, perhaps on a loader thread, and AfterRead
 * moves it into the tables and registers what was built. An entry with a null id stands for a
 * companion file, which GetModel or GetAnimation requests on first use, passing on the shared
 * data. ReleaseTables closes the ids, both on unload and before a new read is taken over. The
 * texture queries are answered from the same shared data.
 */
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"

#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/MaskedAddress.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Geometry/BufferCommands.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickContents.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternAnimationResource.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickExternModelResource.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickImagePath.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

// Cuts the model's number out of a key: with 16 bits, key 0x20003 is model 3 of body part 2.
constexpr int kModelMask = (1 << SMoonwickContents::kModelBits) - 1;

/// 0 when it is not known.
int AskBoneLimit(const CResourceManager* manager)
{
    CResourceDevice* device = manager ? manager->GetResourceDevice(CResourceDevice::DEVICE_MODEL) : nullptr;
    CBinarySet command = StartModelCommand(CModelDevice::kBoneLimit);
    CBinarySet answer;
    // The device is tested first, so that no manager, no device and a failed command all end in 0.
    return device && IsSucceeded(device->LoadDataOnDevice(&command, &answer)) ? answer.Read<int>() : 0;
}

/// The null id for no resource.
CGeneralID<2> Register(CResourceManager& manager, std::unique_ptr<CResourceObject> resource)
{
    // Taken before the move, which leaves `resource` empty; the id is read from it only once the
    // manager has accepted the resource.
    const CResourceObject* registered = resource.get();
    return resource && IsSucceeded(manager.RegisterPrivateResource(std::move(resource))) ? registered->GetID()
                                                                                         : CGeneralID<2>();
}

template <class Entry>
Entry* FindEntry(std::map<int, Entry>& table, int key, const char* method)
{
    auto entry = table.find(key);
    // Clearing the low bits falls back on the first model of the body part: 0x20003 tries 0x20000.
    // A sequence number below 65536 becomes 0, the first sequence.
    if (entry == table.end())
        entry = table.find(key & ~kModelMask);
    if (entry != table.end())
        return &entry->second;
    LogDebug("CMoonwickResource::%s - invalid index [%d]", method, key & ~kModelMask);
    return nullptr;
}

/// The request may start the read, so the companion is given its data first, whether it is new or known.
template <class Companion, class... Data>
CGeneralID<2> RequestCompanion(CResourceManager& manager, const STRING& path, ResourceFlag request, const Data&... data)
{
    if (auto* known = ResourceCast<Companion>(manager.FindByName(manager.ResolvePath(path))))
        known->SetSharedData(data...);
    const Companion* companion = manager.GetResource<Companion>(path, request, data...);
    // After a failed request the caller's entry keeps its null id, so the next call asks again.
    return companion ? companion->GetID() : CGeneralID<2>();
}

} // namespace

CMoonwickResource* CResourceManager::GetMoonwickResource(const STRING& path, ResourceFlag request)
{
    return GetResource<CMoonwickResource>(path, request);
}

CMoonwickResource* CResourceManager::GetMoonwickResource(CGeneralID<2> id)
{
    return GetResource<CMoonwickResource>(id);
}

CMoonwickResource::CMoonwickResource(CGlobalData* context, const STRING& fileName) : CResourceObject(context, fileName)
{}

// The tables are not copied, because their ids are closed by the resource that holds them and a
// copy would close them a second time.
CMoonwickResource::CMoonwickResource(const CMoonwickResource* source)
    : CResourceObject(source), m_registeredModels(source->m_registeredModels)
{}

CMoonwickResource::~CMoonwickResource()
{
    // Must happen here: once the base destructor runs, a virtual call no longer reaches this
    // class's UnloadBody.
    Unload(LOAD_ALL);
}

std::unique_ptr<CResourceObject> CMoonwickResource::CloneBody(CloneType) const
{
    return std::make_unique<CMoonwickResource>(this);
}

bool CMoonwickResource::IsMoonwickResource(const STRING& path)
{
    // Goes by the extension alone and does not look into the file.
    return path.GetExtension(true) == "bin";
}

// Loading

void CMoonwickResource::BeforeRead()
{
    // Registered models alone do not count: without shared data, the file has not been read.
    const bool isRead = m_shared && !m_models.empty();
    // A null m_contents tells LoadBody and AfterRead that there is nothing to take over, so the
    // present tables stay.
    m_contents = isRead ? nullptr : std::make_unique<SMoonwickContents>(AskBoneLimit(GetResourceManager()));
}

/// The file is no parameter stream.
Result CMoonwickResource::PrepareToLoadBody(unsigned /*flags*/, CBinarySet* /*set*/)
{
    return RESULT_OK;
}

Result CMoonwickResource::LoadBody(unsigned flags, CParamSet* /*set*/)
{
    if (!(flags & LOAD_FILE))
        return RESULT_OK;
    if (!m_contents) {
        LogDebug("CMoonwickResource::LoadBody - already has modelList.");
        return RESULT_OK;
    }
    // Fills only m_contents. The tables stay untouched until AfterRead, so the main thread can go
    // on using them during the read.
    const Result result = m_contents->LoadBody_DEF_FORMAT_OF_3D_RESOURCE(*this);
    Verify(IsSucceeded(result));
    return result;
}

Result CMoonwickResource::SetVariableDataFrom(CResourceObject* other)
{
    // Only the list of registrations is taken over here; AfterRead turns it into entries of
    // m_models.
    if (const auto* replaced = ResourceCast<CMoonwickResource>(other))
        m_registeredModels = replaced->m_registeredModels;
    return CResourceObject::SetVariableDataFrom(other);
}

void CMoonwickResource::AfterRead()
{
    // Moved into a local, so that every return below frees the contents and a second call finds
    // nothing to do.
    const std::unique_ptr<SMoonwickContents> contents = std::move(m_contents);
    CResourceManager* manager = GetResourceManager();
    if (!contents || !manager)
        return;

    // The old ids have to be closed while the tables still hold them. This also clears
    // m_hasCompanionModels, which the loop below can only set.
    ReleaseTables();
    m_shared = contents->shared;
    m_bodyPartNames = std::move(contents->bodyPartNames);
    m_animationNames = std::move(contents->animationNames);
    m_animationGroupCount = contents->animationGroupCount;

    // Registered models go in first. The next loop skips a key that is taken, so a registration
    // wins over the file's own model.
    for (const auto& [key, name] : m_registeredModels)
        m_models[key] = {name, {}};
    for (auto& [key, name, built] : contents->models) {
        // A model that was not built lies in a companion file. This is noted before the key is
        // checked, so it counts even if a registered model has taken the key, and before `built`
        // is moved from.
        m_hasCompanionModels |= !built;
        if (!m_models.contains(key))
            m_models[key] = {name, Register(*manager, std::move(built))};
    }
    // A sequence that was not built gets a null id here. Its timing is kept in the entry, because
    // GetAnimation must pass it to the companion later.
    for (auto& [number, name, timing, built] : contents->animations)
        m_animations[number] = {name, Register(*manager, std::move(built)), timing.fps, timing.looping,
                                timing.frameCount};
}

Result CMoonwickResource::UnloadBody(unsigned flags)
{
    if (!(flags & LOAD_FILE))
        return RESULT_OK;
    // ReleaseTables uses the manager without a check, so an unload without one has to stop here.
    if (!GetResourceManager())
        return RESULT_FAIL;
    ReleaseTables();
    return RESULT_OK;
}

void CMoonwickResource::ReleaseTables()
{
    CResourceManager& manager = *GetResourceManager();
    for (auto& [key, model] : m_models)
        manager.CloseResourceID(model.id);
    for (auto& [number, animation] : m_animations)
        manager.CloseResourceID(animation.id);
    // m_registeredModels is left alone, so that the next AfterRead can enter those models again.
    m_models.clear();
    m_animations.clear();
    m_shared.Reset();
    m_animationGroupCount = 0;
    m_hasCompanionModels = false;
}

// Models and animations

void CMoonwickResource::RegisterModel(int key, const STRING& name)
{
    // Stored twice: this map outlasts a reload, while m_models lets GetModel find the model at
    // once.
    m_registeredModels[key] = name;
    if (CResourceManager* manager = GetResourceManager())
        manager->CloseResourceID(m_models[key].id);
    // The null id makes the next GetModel request the new name instead of returning the model that
    // was there.
    m_models[key] = {name, {}};
}

CModel* CMoonwickResource::GetModel(int key, ResourceFlag request)
{
    SMoonwickModelData* entry = IsOnDevice() ? FindEntry(m_models, key, "GetModel") : nullptr;
    CResourceManager* manager = GetResourceManager();
    if (!entry || !manager)
        return nullptr;

    // The id is stored in the entry that was found. After a fallback that is the body part's first
    // model, so unknown keys share its companion.
    if (entry->id.IsNull()) {
        // A read within the request may collect garbage.
        const CInUse inUse(*this);
        const STRING path = GetCompanionPath("GetModel", key, entry->name, "_body/");
        entry->id = RequestCompanion<CMoonwickExternModelResource>(*manager, path, request, m_shared.Get());
    }
    return entry->id.IsNull() ? nullptr : manager->GetModel(entry->id);
}

CAnimation* CMoonwickResource::GetAnimation(int number, ResourceFlag request)
{
    SMoonwickAnimationData* entry = IsOnDevice() ? FindEntry(m_animations, number, "GetAnimation") : nullptr;
    CResourceManager* manager = GetResourceManager();
    if (!entry || !manager)
        return nullptr;

    if (entry->id.IsNull()) {
        const CInUse inUse(*this);
        const STRING path = GetCompanionPath("GetAnimation", number, entry->name, "_anim/");
        // The companion is played with the speed, looping and frame count that the main file
        // gives.
        const SMoonwickTiming timing{entry->fps, entry->looping, entry->frameCount};
        entry->id = RequestCompanion<CMoonwickExternAnimationResource>(*manager, path, request, m_shared.Get(), timing);
    }
    return entry->id.IsNull() ? nullptr : manager->GetAnimation(entry->id);
}

/// Local companions lie beside the main file; a server keeps them in folders named after it, one level up.
STRING CMoonwickResource::GetCompanionPath(const char* method, int key, const STRING& name,
                                           const char* folderSuffix) const
{
    STRING path = name;
    // An absolute name is used whole, with neither a folder nor an extension added.
    if (!name.HasAbsolutePath(true)) {
        const STRING mainFile = GetFullPath();
        path = mainFile.GetPath() + '/';
        // For main file "knight.bin", name "sword" and suffix "_body/", a local path ends in
        // "/sword.bin" beside the main file, and one on a server in "/../knight_body/sword.bin". A
        // name that starts with the separate mark uses "cknight_body" instead.
        if (!mainFile.GetDomain().empty())
            path +=
                (name.StartsWith(Moonwick::kSeparateMark) ? "../c" : "../") + mainFile.GetFileNameOnly() + folderSuffix;
        path += name + ".bin";
    }
    path = path.ArrangePath();
    LogDebug("CMoonwickResource::%s - [%d][%d] getting. %s", method, key >> SMoonwickContents::kModelBits,
             key & kModelMask, MaskAddress(path).c_str());
    return path;
}

int CMoonwickResource::GetAnimationIndex(const STRING& name) const
{
    const auto entry = m_animationNames.find(name);
    return entry != m_animationNames.end() ? entry->second : -1;
}

void CMoonwickResource::GetAnimationNameList(NameMap& out, int group) const
{
    // A group count of 0 lets no group pass, so the divisions below never divide by zero.
    if (!Verify(group >= 0 && group < m_animationGroupCount)) {
        LogDebug("CMoonwickResource::GetAnimationNameList - group is invalid.");
        return;
    }
    Verify(GetTotalAnimation() % m_animationGroupCount == 0);
    // Groups are equal runs of sequence numbers: with 12 sequences in 3 groups, group 1 covers 4
    // to 7.
    const int groupSize = GetTotalAnimation() / m_animationGroupCount;
    for (int number = group * groupSize; number < (group + 1) * groupSize; ++number) {
        // A missing number is skipped. If two sequences share a name, the higher number stays in
        // `out`.
        if (const auto entry = m_animations.find(number); Verify(entry != m_animations.end()))
            out[entry->second.name] = number;
    }
}

// Skins

bool CMoonwickResource::CanAnswerTextures(const char* method) const
{
    // Not being on the device yet is an ordinary state and is not logged; lacking shared data once
    // there is.
    if (IsOnDevice() && !Verify(m_shared))
        LogDebug("CMoonwickResource::%s - no shared data.", method);
    return IsOnDevice() && m_shared;
}

const SMoonwickTextureData* CMoonwickResource::FindSkinTexture(int number, const char* method,
                                                               const char* subject) const
{
    // m_shared is used unchecked, so callers ask CanAnswerTextures first. Without companion models
    // even a listed number gives null.
    const SMoonwickTextureData* texture = m_hasCompanionModels ? m_shared->FindTexture(number) : nullptr;
    if (!Verify(texture))
        LogDebug("CMoonwickResource::%s - %s is invalid.", method, subject);
    return texture;
}

STRING CMoonwickResource::GetMaterialName(int group) const
{
    if (!CanAnswerTextures("GetMaterialName"))
        return {};
    const std::span<const int16_t> groups = m_shared->GetSkinGroups();
    // The cast turns a negative group into a huge number, so one comparison covers both ends.
    if (!Verify(static_cast<size_t>(group) < groups.size())) {
        LogDebug("CMoonwickResource::GetMaterialName - textureGroupIndex is invalid.");
        return {};
    }
    const SMoonwickTextureData* texture = FindSkinTexture(groups[group], "GetMaterialName", "default skin index");
    return texture ? texture->name : STRING();
}

STRING CMoonwickResource::GetOpamapName(int group, const STRING& textureName) const
{
    if (!CanAnswerTextures("GetOpamapName"))
        return {};
    const auto opacityMapOf = [this](int number, const char* subject) {
        const SMoonwickTextureData* texture = FindSkinTexture(number, "GetOpamapName", subject);
        return texture ? texture->opacityMapName : STRING();
    };

    const int number = m_shared->GetTextureNumber(Moonwick::GetImageFileName(textureName));
    STRING name = number >= 0 ? opacityMapOf(number, "index of texName") : STRING();
    // The group's default texture steps in when the named one is unknown or has no opacity map. A
    // group out of range just leaves the name empty.
    if (const auto groups = m_shared->GetSkinGroups(); name.empty() && static_cast<size_t>(group) < groups.size())
        name = opacityMapOf(groups[group], "default skin index");

    const STRING mainFile = GetFullPath();
    // An empty name is returned as it is, since adding the folder would make it look like a path.
    return name.empty() ? name : mainFile.GetPath() + '/' + Moonwick::GetImagePath(name, mainFile);
}

} // namespace zarn
