// Reading and writing model streams, as docs/formats/models.md describes them.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Geometry/FormatVersion.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

constexpr const char* kVersionWithoutHeightmap = "1";
constexpr const char* kVersionWithResourceVersion = "CModel-3";
constexpr unsigned kWritePoolSize = 100000;

template <class T>
void WriteSection(CParamSet& set, const char* tag, const T& value)
{
    set.WriteTag(tag);
    set << value;
    set.WriteTag("");
    set.WriteTag("end");
}

// Leaves the section open, unlike WriteSection: the caller writes the elements and then the "end"
// tag itself.
void WriteCount(CParamSet& set, const char* tag, size_t count)
{
    set.WriteTag(tag);
    set << static_cast<int32_t>(count);
    set.WriteTag("");
}

// A slot outside the materials read before fails the whole file, because TakeFileData later uses
// each one as an index without a check. With 3 materials, 0 to 2 pass, while 3 and -1 fail.
Result ReadGroups(CParamSet& set, size_t slotCount, std::vector<int>& groups)
{
    const auto count = set.Read<int32_t>();
    if (!set.CheckCount(count))
        return RESULT_FAIL;
    groups.resize(count);
    for (int& slot : groups) {
        slot = set.Read<int32_t>(CModel::kNoSlot);
        if (!Verify(slot >= 0 && static_cast<size_t>(slot) < slotCount))
            return RESULT_FAIL;
    }
    return RESULT_OK;
}

} // namespace

/// What a stream holds. The model takes it only once all of it has been read.
struct CModel::SFileData {
    CBoneStructure skeleton;
    std::vector<std::shared_ptr<CMaterialData>> materials;
    std::vector<int> groups;
    MeshList meshes;
    // TakeFileData takes this over even when unset, and the model then has no box.
    std::optional<CBox> box;
    // Unset when the layout has no such field, and the model then keeps its path. Set but empty is
    // a stream that names none, which clears the path.
    std::optional<STRING> heightmap;
    std::optional<int> resourceVersion;
};

Result CModel::PrepareToLoadBody(unsigned flags, CBinarySet* set)
{
    if (!(flags & LOAD_FILE))
        return RESULT_OK;

    const STRING extension = GetLocalPath().GetExtension(true);
    if (m_loadedFromStream || extension == "hwm")
        return CResourceObject::PrepareToLoadBody(flags, set);
    if (extension == "hwms")
        return Verify(set) ? ReadScriptForm(*set) : RESULT_INVALID_CALL;
    LogDebug("CModel::PrepareToLoadBody - not supported file.");
    return RESULT_FAIL;
}

// Runs the script, opens the table that is named after the file, and copies its first section into
// `set`. Further sections are ignored, and after a failure `set` is as it was.
Result CModel::ReadScriptForm(CBinarySet& set) const
{
    const STRING path = GetLocalPath();
    CLuaScriptManager script(GetGlobalData(), GetStartupScript());
    if (!script.RunScriptFile(path)) {
        LogDebug("CModel::PrepareToLoadBody - error on RunScriptFile.");
        return RESULT_FAIL;
    }
    const STRING name = path.GetFileNameOnly();
    if (!script.StartReadingTable(name)) {
        LogDebug("CModel::PrepareToLoadBody - error on StartReadingTable(%s).", name.c_str());
        return RESULT_FAIL;
    }
    CDataStorage table(GetGlobalData());
    const bool converted = script.PushCurrentTableIntoStorage(&table);
    // Comes before the test of the result, so that the table is closed after a failed conversion
    // too.
    script.EndReadingTable(-1);
    if (!converted || table.GetTotalData() == 0) {
        LogDebug("CModel::PrepareToLoadBody - can not load model prop.");
        return RESULT_FAIL;
    }

    const auto* stream = dynamic_cast<const CBinarySet*>(table.GetSections().begin()->second.get());
    if (!stream) {
        LogDebug("CModel::PrepareToLoadBody - not CBinarySet param..");
        return RESULT_FAIL;
    }
    // Copied, because the stream belongs to `table`, which ends with this function.
    set = *stream;
    // Every number in a script is a double.
    set.SetStrictTypeCheck(false);
    return RESULT_OK;
}

Result CModel::LoadWithParam(CParamSet* set)
{
    if (!Verify(set))
        return RESULT_FAIL;
    const Result result = ReadFile(*set, true);
    if (IsSucceeded(result)) {
        // From now on PrepareToLoadBody passes this model on whatever its extension is, so it is
        // set only after the stream has been taken.
        m_loadedFromStream = true;
        SetFlag(FLAG_DOWNLOADED | FLAG_FILE_LOADED);
    }
    return result;
}

// Reading

Result CModel::ReadFile(CParamSet& set, bool unloadFirst)
{
    // Reading the header may replace the version, by which ReadBody then picks the layout. A
    // failed read puts the old one back, so that it still fits the data that the model keeps.
    const int previousVersion = GetFormatVersion();
    SFileData file;
    Result result = LoadData(&set);
    if (IsSucceeded(result))
        result = ReadBody(set, file);
    if (!Verify(IsSucceeded(result))) {
        SetFormatVersion(previousVersion);
        return result;
    }

    // Only now, when all has been read, may the old contents go; and they must go before
    // TakeFileData, or the unload would take the new ones with it.
    if (unloadFirst)
        Unload(LOAD_ALL);
    TakeFileData(file);
    return RESULT_OK;
}

// Writes only into `file`, so that a stream which fails halfway leaves the model's contents alone.
// Both versions of 2008 share one layout.
Result CModel::ReadBody(CParamSet& set, SFileData& file) const
{
    switch (GetFormatVersion()) {
    case DEF_FORMAT_OF_3D_RESOURCE:
        return LoadBody_DEF_FORMAT_OF_3D_RESOURCE(set, file);
    case FORMAT_OF_2008_09_16_FIRST:
    case FORMAT_OF_2008_09_16:
        return LoadBody_FORMAT_OF_2008_09_16(set, file);
    case FORMAT_OF_2009_08_14:
        return LoadBody_FORMAT_OF_2009_08_14(set, file);
    case FORMAT_OF_2009_08_28:
        return LoadBody_FORMAT_OF_2009_08_28(set, file);
    default:
        return RESULT_FAIL;
    }
}

// The core of every layout: skeleton, materials, groups, meshes. The materials must come before
// the groups, which are checked against their number. The later layouts wrap this one: the newest
// reads its version, then this core, then the box and the height map.
Result CModel::LoadBody_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set, SFileData& file) const
{
    Result result = file.skeleton.LoadData(GetFormatVersion(), &set);
    if (IsSucceeded(result))
        result = ReadMaterials(set, file);
    if (IsSucceeded(result))
        result = ReadGroups(set, file.materials.size(), file.groups);
    return IsSucceeded(result) ? LoadMeshList(GetFormatVersion(), set, file.meshes) : result;
}

Result CModel::ReadMaterials(CParamSet& set, SFileData& file) const
{
    const auto count = set.Read<int32_t>();
    if (!set.CheckCount(count))
        return RESULT_FAIL;

    const STRING folder = GetFullPath().GetPath();
    for (int32_t i = 0; i < count; ++i) {
        CMaterialData& material = *file.materials.emplace_back(std::make_shared<CMaterialData>());
        material.SetPath(folder);
        if (const Result result = material.LoadData(LOAD_FILE, GetFormatVersion(), nullptr, &set); IsFailed(result))
            return result;
        // The stream's own state is asked after each material as well, so that one which breaks
        // off ends the loop here instead of filling up the count with empty materials.
        if (set.IsWrongFormat())
            return RESULT_FAIL;
    }
    return RESULT_OK;
}

// A stream may end after its meshes: short script tables do.
Result CModel::LoadBody_FORMAT_OF_2008_09_16(CParamSet& set, SFileData& file) const
{
    if (const Result result = LoadBody_DEF_FORMAT_OF_3D_RESOURCE(set, file); IsFailed(result))
        return result;
    // A box that cannot be read is left unset, and the load still succeeds.
    if (const auto box = set.Read<CBox>(); !set.IsWrongFormat())
        file.box = box;
    return RESULT_OK;
}

Result CModel::LoadBody_FORMAT_OF_2009_08_14(CParamSet& set, SFileData& file) const
{
    const Result result = LoadBody_FORMAT_OF_2008_09_16(set, file);
    // Read whatever the result is, since ReadFile throws `file` away after a failure. The optional
    // is therefore always set here, and the newest layout relies on that when it dereferences it.
    file.heightmap = set.Read<STRING>();
    return result;
}

// The leading string decides what follows: "1" means no height map, "CModel-3" puts a resource
// version next, and any other string leads straight on to the older layout.
Result CModel::LoadBody_FORMAT_OF_2009_08_28(CParamSet& set, SFileData& file) const
{
    const auto version = set.Read<STRING>();
    if (version == kVersionWithResourceVersion)
        file.resourceVersion = set.Read<int32_t>();
    if (version == kVersionWithoutHeightmap)
        return LoadBody_FORMAT_OF_2008_09_16(set, file);
    if (const Result result = LoadBody_FORMAT_OF_2009_08_14(set, file); IsFailed(result))
        return result;

    // This layout holds only the height map's name, which lies beside the model.
    if (const STRING name = *file.heightmap; !name.empty()) {
        // `name` is a copy, because the call is given the string that it came from to hold the
        // resulting path.
        if (CResourceManager* manager = GetResourceManager(); Verify(manager))
            manager->GetSubLocalPath(GetFullPath(), name, *file.heightmap, true);
    }
    return RESULT_OK;
}

void CModel::TakeFileData(SFileData& file)
{
    // Released while the model still refers to them, since the assignment below drops the old
    // list.
    if (!m_meshes.empty())
        ReleaseMeshes(FindModelDevice(), "LoadBody");
    m_meshes = std::move(file.meshes);
    *m_skeleton = file.skeleton;
    m_box = file.box;
    if (file.heightmap && m_takesHeightmapFromFile)
        m_heightmap = *file.heightmap;
    if (file.resourceVersion)
        SetResourceVersion(*file.resourceVersion);

    m_ownMaterials = std::move(file.materials);
    // Material i of the file becomes slot i, the numbering that the groups and the meshes use.
    m_slots.clear();
    for (const auto& material : m_ownMaterials)
        m_slots.emplace_back().material = material;
    m_groups = std::move(file.groups);
    // The inverse of m_groups: with 3 slots and the groups {2, 0} it becomes {1, -1, 0}. When two
    // groups name the same slot, the later one stays.
    m_groupOfSlot.assign(m_slots.size(), -1);
    for (int group = 0; group < GetTotalMaterialGroup(); ++group)
        m_groupOfSlot[m_groups[group]] = group;
    // Last, because the slots added at run time follow those of the file.
    RestoreAddedSlots();
}

// Writing

Result CModel::SaveBody(CParamSet* set, const STRING&)
{
    // The common header goes first, as ReadFile expects it before the body.
    if (const Result result = SaveData(set); IsFailed(result))
        return result;

    switch (GetFormatVersion()) {
    case DEF_FORMAT_OF_3D_RESOURCE:
        return SaveBody_DEF_FORMAT_OF_3D_RESOURCE(*set);
    case FORMAT_OF_2008_09_16_FIRST:
    case FORMAT_OF_2008_09_16:
        return SaveBody_FORMAT_OF_2008_09_16(*set);
    case FORMAT_OF_2009_08_14:
        return SaveBody_FORMAT_OF_2009_08_14(*set);
    case FORMAT_OF_2009_08_28:
        return SaveBody_FORMAT_OF_2009_08_28(*set);
    default:
        Verify(false);
        return RESULT_FAIL;
    }
}

Result CModel::SaveBody_DEF_FORMAT_OF_3D_RESOURCE(CParamSet& set) const
{
    set.SetPoolSize(kWritePoolSize);
    if (const Result result = m_skeleton->SaveData(GetFormatVersion(), &set); IsFailed(result))
        return result;

    // The reader takes as many materials as this says, so it must agree with the number that the
    // loop below writes.
    WriteCount(set, "materials", GetOnlyMaterialCount());
    // Library slots are not saved. The groups still fit, because the slots they name come before
    // the added ones. An added own material may move up, though: with slots 0 and 1 from the file,
    // 2 from a library and 3 its own, the last is read back as slot 2.
    for (const SMaterialData& slot : m_slots) {
        if (slot.fromLibrary || !slot.material)
            continue;
        if (const Result result = slot.material->SaveData(GetFormatVersion(), &set); IsFailed(result))
            return result;
        set.WriteTag("");
    }
    set.WriteTag("end");

    WriteCount(set, "materialgroups", m_groups.size());
    for (const int slot : m_groups) {
        set << slot;
        set.WriteTag("");
    }
    set.WriteTag("end");

    // The meshes of a terrain are made from its height map.
    return SaveMeshList(GetFormatVersion(), set, m_heightmap.empty() ? m_meshes : MeshList());
}

Result CModel::SaveBody_FORMAT_OF_2008_09_16(CParamSet& set) const
{
    if (const Result result = SaveBody_DEF_FORMAT_OF_3D_RESOURCE(set); IsFailed(result))
        return result;
    // Stricter than the reader, which accepts a stream without a box. The core has already been
    // written by now, so a failure leaves an incomplete stream behind.
    if (!m_box) {
        LogDebug("You must set bounding box.");
        return RESULT_FAIL;
    }
    WriteSection(set, "boundingbox", *m_box);
    return RESULT_OK;
}

Result CModel::SaveBody_FORMAT_OF_2009_08_14(CParamSet& set) const
{
    const Result result = SaveBody_FORMAT_OF_2008_09_16(set);
    // Stores the path just as the model holds it, and the reader takes it back unchanged.
    WriteSection(set, "heightmap", m_heightmap);
    return result;
}

// The version must lead, since the reader chooses by it. This builds on the layout of 2008 and not
// on the one just above, because it stores only the file name, which the reader resolves against
// the model's own path.
Result CModel::SaveBody_FORMAT_OF_2009_08_28(CParamSet& set) const
{
    set << kVersionWithResourceVersion << GetResourceVersion();
    const Result result = SaveBody_FORMAT_OF_2008_09_16(set);
    WriteSection(set, "heightmap", m_heightmap.GetFileName());
    return result;
}

} // namespace zarn
