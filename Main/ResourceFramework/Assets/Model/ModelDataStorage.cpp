/*
 * Stores added slots by index and closes their library ids at destruction; a second slot for a
 * taken index fails the check and is dropped.
 */
#include "Main/ResourceFramework/Assets/Model/ModelDataStorage.h"

#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"

namespace zarn {

CModelDataStorage::~CModelDataStorage()
{
    if (CResourceManager* manager = FindResourceManager(GetGlobalData())) {
        for (auto& [index, slot] : m_addedMaterials)
            manager->CloseResourceID(slot.library);
    }
}

void CModelDataStorage::AddMaterial(int index, const SMaterialData& slot)
{
    Verify(m_addedMaterials.emplace(index, slot).second);
}

} // namespace zarn
