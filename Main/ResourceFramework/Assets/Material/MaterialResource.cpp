/*
 * Loads a library of materials by running its Lua file, and keeps the result in step with changes
 * made at run time. ReadTable turns the script's table into sections, ReadMaterials builds
 * materials from them and puts the stored changes on top, and the device step of LoadBody then has
 * each material load its data there. The changes live in m_changes, apart from m_materials, so
 * they outlast an unload and go along with clones.
 */
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {
namespace {

/// The material in a storage's first section. It has no folder, and requests nothing yet.
std::unique_ptr<CMaterialData> BuildFromChange(const CDataStorage& storage)
{
    if (!Verify(storage.GetTotalData() > 0)) {
        LogDebug("CMaterialResource::ChangeMaterialData - no materialProp.");
        return nullptr;
    }
    int version = 0;
    // Reading uses up a record, and the same storage is built from again at later reloads, so a
    // copy is read.
    const std::unique_ptr<CParamSet> record = storage.GetSections().begin()->second->Clone();
    return CMaterialResource::LoadWithParam(nullptr, record.get(), LOAD_FILE, version, {});
}

} // namespace

CMaterialResource* CResourceManager::GetMaterial(const STRING& path, ResourceFlag request)
{
    return GetResource<CMaterialResource>(path, request);
}

CMaterialResource* CResourceManager::GetMaterial(CGeneralID<2> id)
{
    return GetResource<CMaterialResource>(id);
}

CMaterialResource::~CMaterialResource()
{
    // Must happen here: once the base destructor runs, virtual calls no longer reach this class's
    // UnloadBody.
    Unload(LOAD_ALL);
}

std::unique_ptr<CResourceObject> CMaterialResource::CloneBody(CloneType type) const
{
    // A clone for loading reads its own. Copies would hold images, which a loader thread cannot give back.
    auto clone = std::make_unique<CMaterialResource>(this);
    if (type == CLONE_FULL) {
        for (const auto& [name, material] : m_materials)
            clone->m_materials[name] = std::make_unique<CMaterialData>(GetResourceManager(), *material);
    }
    return clone;
}

CMaterialData* CMaterialResource::GetMaterialData(const STRING& name) const
{
    // With materials "arm" and "body", an empty name gives "arm". In an empty library begin()
    // equals end(), so the result is null for that name too.
    const auto entry = name.empty() ? m_materials.begin() : m_materials.find(name);
    return entry != m_materials.end() ? entry->second.get() : nullptr;
}

Result CMaterialResource::RegisterMaterial(const STRING& name, std::unique_ptr<CMaterialData> material, bool replace)
{
    if (!Verify(material))
        return RESULT_FAIL;
    // The parameter owns the material, so a refused one is destroyed on return.
    if (!replace && m_materials.contains(name))
        return RESULT_EXISTS;
    // This destroys an earlier material of that name, and pointers to it from GetMaterialData
    // become invalid.
    m_materials[name] = std::move(material);
    return RESULT_OK;
}

Result CMaterialResource::ChangeMaterialData(const STRING& name, const CDataStorage& storage, bool force)
{
    // Before the file is loaded, and without `force`, a change is just stored; neither its name
    // nor its contents are checked yet.
    if (IsFileLoaded() || force) {
        if (!force && !m_materials.contains(name)) {
            LogDebug("CMaterialResource::ChangeMaterialData - not found material.");
            return RESULT_NOT_HANDLED;
        }
        // Built before it is stored: a storage that gives no material fails here and leaves both
        // the old material and an earlier change in place.
        if (const Result replaced = RegisterMaterial(name, BuildFromChange(storage), true); IsFailed(replaced))
            return replaced;
    }
    // One change is kept per name, so a later one takes the place of an earlier one.
    m_changes.insert_or_assign(name, storage);
    return RESULT_OK;
}

void CMaterialResource::ApplyChanges()
{
    for (const auto& [name, change] : m_changes) {
        // A change for an absent name is passed over but kept, as a later reading may bring that
        // name. One that cannot be built leaves the present material, since RegisterMaterial
        // refuses null.
        if (m_materials.contains(name))
            RegisterMaterial(name, BuildFromChange(change), true);
    }
}

Result CMaterialResource::SetVariableDataFrom(CResourceObject* other)
{
    // Changes went on while this clone was away.
    if (const auto* source = ResourceCast<CMaterialResource>(other)) {
        m_changes = source->m_changes;
        ApplyChanges();
    }
    return CResourceObject::SetVariableDataFrom(other);
}

// The version comes first because it decides how the rest is read. It is therefore handed back
// even when the record after it is refused.
std::unique_ptr<CMaterialData> CMaterialResource::LoadWithParam(CResourceManager* manager, CParamSet* set,
                                                                unsigned flags, int& version, const STRING& folder)
{
    if (!Verify(set))
        return nullptr;
    *set >> version;
    auto material = std::make_unique<CMaterialData>();
    material->SetPath(folder);
    return Verify(IsSucceeded(material->LoadData(flags, version, manager, set))) ? std::move(material) : nullptr;
}

// Writes in the order in which LoadWithParam reads, so the two must change together.
Result CMaterialResource::SaveToParam(const CMaterialData* material, CParamSet* set, int version)
{
    if (!Verify(material && set))
        return RESULT_FAIL;
    *set << version;
    return material->SaveData(version, set);
}

void CMaterialResource::GatherResourceFiles(FileMap& files)
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager))
        return;
    for (const auto& [name, material] : m_materials)
        material->GatherResourceFiles(files, manager);
}

Result CMaterialResource::LoadBody(unsigned flags, CParamSet*)
{
    // The file step goes first, so that a call with both flags has materials for the device step.
    if (flags & LOAD_FILE) {
        if (const Result read = ReadMaterials(); IsFailed(read))
            return read;
    }
    if (flags & LOAD_DEVICE) {
        CResourceManager* manager = GetResourceManager();
        Verify(manager);
        // A material that fails here does not fail the whole library.
        for (const auto& [name, material] : m_materials)
            material->LoadDataOnDevice(manager);
    }
    return RESULT_OK;
}

Result CMaterialResource::ReadTable(CDataStorage& table) const
{
    CLuaScriptManager script(GetGlobalData(), GetStartupScript());
    if (!script.RunScriptFile(GetLocalPath())) {
        LogDebug("CMaterialResource::LoadBody - error on RunScriptFile.");
        return RESULT_FAIL;
    }
    // The table is looked up by the file's own name, so the two must be renamed together.
    const STRING name = GetResourceName().GetFileNameOnly();
    if (!script.StartReadingTable(name)) {
        LogDebug("CMaterialResource::LoadBody - error on StartReadingTable(%s).", name.c_str());
        return RESULT_FAIL;
    }
    const bool complete = script.PushCurrentTableIntoStorage(&table);
    // Closes what StartReadingTable opened, also after an incomplete copy; the outcome is held
    // until then.
    script.EndReadingTable(-1);
    return complete ? RESULT_OK : RESULT_FAIL;
}

Result CMaterialResource::ReadMaterials()
{
    CDataStorage table(GetGlobalData());
    if (const Result read = ReadTable(table); IsFailed(read))
        return read;

    const STRING folder = GetFullPath().GetPath();
    // Filled apart from m_materials, so that an early return leaves the earlier materials as they
    // were.
    Materials materials;
    for (const auto& [key, record] : table.GetSections()) {
        const auto change = m_changes.find(key);
        // A change that goes by the key spares reading the record. If it cannot be built, the
        // file's record is used instead.
        if (auto changed = change != m_changes.end() ? BuildFromChange(change->second) : nullptr) {
            materials[key] = std::move(changed);
            continue;
        }
        // A name in the list without a field of its own gives an empty section.
        if (!Verify(!record->IsAllRead())) {
            LogDebug("CMaterialResource::LoadBody - error on materialProp.GetData(materialItem).");
            return RESULT_FAIL;
        }
        int version = 0;
        if (auto material = LoadWithParam(nullptr, record.get(), LOAD_FILE, version, folder)) {
            // Set anew for each record that is read, so the last one decides: after versions 3 and
            // then 4 it is 4.
            SetFormatVersion(version);
            const STRING name = material->GetName();
            // A section "a" whose record says "b" is found as "b", and of two records with one
            // name the later wins. A record that LoadWithParam refuses is left out while the
            // others still load.
            materials[name] = std::move(material);
        }
    }
    m_materials = std::move(materials);
    // A change may also go by the name in a record, which need not be its key.
    ApplyChanges();
    return RESULT_OK;
}

Result CMaterialResource::UnloadBody(unsigned flags)
{
    // Unloading the device part alone leaves the materials. The changes stay in either case, ready
    // for the next reading.
    if (flags & LOAD_FILE)
        m_materials.clear();
    return RESULT_OK;
}

} // namespace zarn
