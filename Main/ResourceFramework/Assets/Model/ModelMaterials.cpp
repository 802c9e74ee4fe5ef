// The material slots of a model.

#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Model/HelperForModelRender.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

#include <algorithm>

namespace zarn {
namespace {

// Both overloads of RegisterMaterialData end here on failure, so a refused call gives kNoSlot and
// leaves the reason in the debug log.
int RefuseRegistration(const char* reason)
{
    LogDebug("CModel::RegisterMaterialData - %s", reason);
    return CModel::kNoSlot;
}

Result RefuseColorAdjust(const char* missing)
{
    LogDebug("CModel::SetColorAdjust - can not find %s.", missing);
    return RESULT_NOT_HANDLED;
}

SMaterialData MakeOwnSlot(std::shared_ptr<CMaterialData> material)
{
    SMaterialData slot;
    slot.material = std::move(material);
    return slot;
}

// Tells whether the library with this id is the one that the path means. The path may be a full
// path or one that ResolvePath turns into a full path, so both forms are compared. An empty path
// never matches. The test of the library also covers a null manager, so ResolvePath is reached
// only when there is one.
bool IsLibraryAt(CResourceManager* manager, CGeneralID<2> id, const STRING& path)
{
    const CResourceObject* library = manager ? manager->FindInstance(id) : nullptr;
    if (!Verify(library) || path.empty())
        return false;
    const STRING fullPath = library->GetFullPath();
    return fullPath == path || fullPath == manager->ResolvePath(path);
}

} // namespace

int CModel::GetDefaultMaterial(int group) const
{
    if (Verify(group >= 0 && group < GetTotalMaterialGroup()))
        return m_groups[group];
    LogDebug("materialGroup is out of range");
    return kNoSlot;
}

// Gives one table per group, each with a single pass that holds the group's default slot: groups
// {4, 7} become {{4}, {7}}. The cached list is compared with m_groups by content on each call, so
// a change of m_groups needs no reset here. A mismatch makes a new list and leaves the old one
// unaltered for those who still hold it.
std::shared_ptr<CHelperForModelRender::PassTableList> CModel::GetDefaultPassTables()
{
    const auto holdsDefaults = [this](const CHelperForModelRender::PassTableList& tables) {
        if (tables.size() != m_groups.size())
            return false;
        for (size_t group = 0; group < tables.size(); ++group) {
            if (tables[group].size() != 1 || tables[group].front() != m_groups[group])
                return false;
        }
        return true;
    };
    if (!m_defaultPassTables || !holdsDefaults(*m_defaultPassTables)) {
        auto tables = std::make_shared<CHelperForModelRender::PassTableList>();
        tables->reserve(m_groups.size());
        for (const int slot : m_groups)
            tables->push_back({slot});
        m_defaultPassTables = std::move(tables);
    }
    return m_defaultPassTables;
}

// Slots added by InsertAdditionalMaterial extend m_slots but not m_groupOfSlot, so a slot past the
// end of this table is normal and gets -1.
int CModel::GetMaterialGroup(int slot) const
{
    return slot >= 0 && slot < std::ssize(m_groupOfSlot) ? m_groupOfSlot[slot] : -1;
}

// Counts the slots that hold a material of their own. Library slots are skipped before Verify,
// since they carry no material pointer.
int CModel::GetOnlyMaterialCount() const
{
    return static_cast<int>(std::ranges::count_if(
        m_slots, [](const SMaterialData& slot) { return !slot.fromLibrary && Verify(slot.material); }));
}

// The first match wins. A library slot must match in both name and library, while an own slot is
// matched by its material's name alone, whatever libraryPath is. With an empty libraryPath only
// own slots can match, because IsLibraryAt refuses an empty path.
int CModel::GetMaterialIndex(const STRING& materialName, const STRING& libraryPath) const
{
    const auto found = std::ranges::find_if(m_slots, [&](const SMaterialData& slot) {
        if (slot.fromLibrary)
            return slot.name == materialName && IsLibraryAt(GetResourceManager(), slot.library, libraryPath);
        return slot.material && slot.material->GetName() == materialName;
    });
    return found != m_slots.end() ? static_cast<int>(found - m_slots.begin()) : kNoSlot;
}

// Slots that are added at run time

int CModel::RegisterMaterialData(const STRING& materialName, const STRING& libraryPath)
{
    // Registering the same material again gives back its slot and adds nothing.
    if (const int known = GetMaterialIndex(materialName, libraryPath); known != kNoSlot)
        return known;
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager))
        return RefuseRegistration("no resource manager");

    const CInUse inUse(*this);
    const CMaterialResource* library = manager->GetMaterial(libraryPath, 0);
    if (!Verify(library))
        return RefuseRegistration("GetMaterial is failed.");
    // The slot keeps the library's id and the material's name, not a pointer. GetSlotMaterial
    // looks the material up at each use.
    return InsertAdditionalMaterial({true, library->GetID(), materialName, nullptr});
}

// Builds an own material from the first section of materialProp; further sections are not read.
// With replace, a slot of the same name takes the new data and keeps its number. Without it, a new
// slot is appended even if the name is already there.
int CModel::RegisterMaterialData(CDataStorage& materialProp, bool replace)
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager))
        return RefuseRegistration("no resource manager.");
    const CDataStorage::Sections& sections = materialProp.GetSections();
    if (!Verify(!sections.empty() && !sections.begin()->first.empty()))
        return RefuseRegistration("no materialProp.");

    const CInUse inUse(*this);
    int version = 0;
    // A copy is read, since the same properties may go to several models.
    const std::unique_ptr<CParamSet> record = sections.begin()->second->Clone();
    std::unique_ptr<CMaterialData> material =
        CMaterialResource::LoadWithParam(manager, record.get(), LOAD_ALL, version, {});
    if (!Verify(material))
        return RefuseRegistration("error on materialProp.GetData(materialItem).");

    // The empty library path keeps library slots out of the search, so replacing touches own
    // materials only.
    const int known = replace ? GetMaterialIndex(material->GetName(), {}) : kNoSlot;
    if (known == kNoSlot)
        return InsertAdditionalMaterial(MakeOwnSlot(std::move(material)));
    if (!Verify(m_slots[known].material))
        return RefuseRegistration("this name is already used in resource.");
    // The data moves into the existing object, so the slot's pointer stays the same.
    // RestoreAddedSlots compares that pointer with the one in the storage, and a swapped pointer
    // would no longer match.
    m_slots[known].material->TakeAllDataFrom(*material);
    return known;
}

// The source is found as for drawing without a helper, so a library slot can be cloned too. The
// result is an own slot at the end of the list. A slot without a material gives kNoSlot.
int CModel::CloneMaterial(int slot)
{
    const CInUse inUse(*this);
    const CMaterialData* source = GetCurrentMaterialData(slot);
    if (!source)
        return kNoSlot;
    return InsertAdditionalMaterial(MakeOwnSlot(std::make_shared<CMaterialData>(GetResourceManager(), *source)));
}

// The new slot goes last, so its number is the old size: with 5 slots the result is 5. The same
// number is the key in the storage, from which RestoreAddedSlots puts the slot back.
int CModel::InsertAdditionalMaterial(const SMaterialData& slot)
{
    const int index = static_cast<int>(m_slots.size());
    GetStorage().AddMaterial(index, slot);
    m_slots.push_back(slot);
    return index;
}

// Made at the first need. Until then m_storage is null, which RestoreAddedSlots takes as nothing
// to restore.
CModelDataStorage& CModel::GetStorage()
{
    if (!m_storage)
        m_storage = MakeReference<CModelDataStorage>(GetGlobalData());
    return *m_storage;
}

// Objects keep slot numbers, so each added slot goes back to its own, also when the file has changed meanwhile.
void CModel::RestoreAddedSlots()
{
    if (!m_storage)
        return;
    for (const auto& [index, added] : m_storage->GetAddedMaterials()) {
        // Say slot 5 was added and the file now yields 3 slots: the list grows to 5 with empty
        // slots at 3 and 4, and the added one lands at 5 again. This relies on lower indices
        // coming first, since a higher one would fill a lower place with an empty slot. An index
        // that is already taken is not overwritten, only compared.
        if (index >= std::ssize(m_slots)) {
            Verify(index == std::ssize(m_slots));
            m_slots.resize(index);
            m_slots.push_back(added);
        } else if (!Verify(m_slots[index].material == added.material)) {
            LogDebug("CModel::LoadBody_DEF_FORMAT_OF_3D_RESOURCE - error on set material vector. "
                     "old one is material registered by object outside.");
        }
    }
}

// Empties the slots whose material is in m_ownMaterials and leaves other slots, such as those
// added at run time, as they are. The slots themselves stay, so the numbers do not shift. Sorting
// serves the binary search, and the list is cleared afterwards, so its old order is not needed.
void CModel::ReleaseOwnMaterials()
{
    std::ranges::sort(m_ownMaterials);
    for (SMaterialData& slot : m_slots) {
        if (std::ranges::binary_search(m_ownMaterials, slot.material))
            slot.material.reset();
    }
    m_ownMaterials.clear();
}

// The material in force

CMaterialData* CModel::GetSlotMaterial(const SMaterialData& slot, CResourceManager* manager)
{
    // An own material needs no manager; only a library slot does.
    if (!slot.fromLibrary)
        return slot.material.get();
    CMaterialResource* library =
        manager ? ResourceCast<CMaterialResource>(manager->FindInstance(slot.library)) : nullptr;
    return Verify(library) ? library->GetMaterialData(slot.name) : nullptr;
}

// Holds a CInUse for the length of the search, which FindMaterial does not do itself. Render holds
// one for the whole draw and so lets RenderMesh call FindMaterial directly.
CMaterialData* CModel::GetCurrentMaterialData(int slot, const CHelperForModelRender* helper, int* outSlot, int pass,
                                              uint32_t drawFlags)
{
    const CInUse inUse(*this);
    return FindMaterial(GetResourceManager(), slot, helper, outSlot, pass, drawFlags);
}

CMaterialData* CModel::FindMaterial(CResourceManager* manager, int slot, const CHelperForModelRender* helper,
                                    int* outSlot, int pass, uint32_t drawFlags)
{
    // The silhouette cases come before the slot is looked at, so they answer for an invalid slot
    // too, and outSlot is then not written.
    if ((drawFlags & DRAW_SILHOUETTE) && manager && manager->GetOverrideMaterial())
        return manager->GetOverrideMaterial();
    if ((drawFlags & DRAW_SILHOUETTE_MASK) && manager)
        return manager->GetDefaultMaterial();

    // With a helper the slot is translated in two steps, first to its group and then to the slot
    // that the helper gives that group in this pass. If slot 2 is in group 1 and the helper
    // answers 6 for group 1, the material of slot 6 is used and outSlot gets 6.
    if (helper) {
        if (!Verify(slot >= 0 && slot < std::ssize(m_groupOfSlot)))
            return nullptr;
        slot = helper->GetChangedMaterialIndex(m_groupOfSlot[slot], pass);
    }
    if (outSlot)
        *outSlot = slot;
    // The range is checked after the translation, because the helper's answer has replaced the
    // number that came in.
    if (slot < 0 || slot >= std::ssize(m_slots))
        return nullptr;

    // Asking for the library is what loads it, and may run handlers that add slots.
    if (m_slots[slot].fromLibrary && manager)
        manager->GetMaterial(m_slots[slot].library);
    // The slot is indexed afresh here. A reference taken before GetMaterial could dangle, since an
    // added slot may move the vector's storage.
    CMaterialData* material = GetSlotMaterial(m_slots[slot], manager);
    if (material && !material->IsOnDevice())
        material->LoadData(LOAD_DEVICE, GetFormatVersion(), manager, nullptr);
    return material;
}

// Without a helper there is one pass. A slot outside the table gives 0, so the pass loop in
// RenderMesh draws nothing for it.
int CModel::GetTotalPass(int slot, const CHelperForModelRender* helper) const
{
    if (!helper)
        return 1;
    return Verify(slot >= 0 && slot < std::ssize(m_groupOfSlot)) ? helper->GetTotalPass(m_groupOfSlot[slot]) : 0;
}

// The images of materials

Result CModel::SetColorAdjust(int slot, MaterialBit bit, const STRING& paramName, const CVector3* color, bool flag,
                              const STRING& maskImage)
{
    // No helper is passed, so the change applies to the material of this very slot and not to one
    // that a helper would put in its place.
    CMaterialData* material = GetCurrentMaterialData(slot);
    if (!material)
        return RefuseColorAdjust("CMaterialData");
    CMaterialElement* element = material->GetMaterialElementForModification(bit);
    if (!element)
        return RefuseColorAdjust("CMaterialElement");
    auto* image = ParamCast<CMaterialImageParam>(element->GetMaterialParamForModification(paramName));
    if (!image)
        return RefuseColorAdjust("CMaterialImageParam");
    return image->SetColorAdjust(GetResourceManager(), color, flag, maskImage);
}

// Follows slot, material, element, parameter and texture in turn; the first one missing gives
// null.
CImage* CModel::GetImage(int slot, MaterialBit bit, const STRING& paramName, const CHelperForModelRender* helper)
{
    const CMaterialData* material = GetCurrentMaterialData(slot, helper);
    const CMaterialElement* element = material ? material->GetMaterialElement(bit) : nullptr;
    const auto* image = element ? ParamCast<CMaterialImageParam>(element->GetMaterialParam(paramName)) : nullptr;
    return image ? image->GetTextureProxy().GetImage(GetResourceManager()) : nullptr;
}

void CModel::GatherImageFiles(FileMap& files)
{
    CResourceManager* manager = GetResourceManager();
    if (!Verify(manager)) {
        LogDebug("CModel::GatherImageFiles - no resource manager.");
        return;
    }
    for (const SMaterialData& slot : m_slots) {
        // GetSlotMaterial only looks for a library and does not ask for it to be loaded, so a slot
        // whose library is not found adds no files.
        if (const CMaterialData* material = GetSlotMaterial(slot, manager))
            material->GatherResourceFiles(files, manager);
    }
}

} // namespace zarn
