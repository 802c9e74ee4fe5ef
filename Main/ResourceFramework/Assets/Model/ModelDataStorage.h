#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceDataStorage.h"

#include <map>
#include <memory>

namespace zarn {

class CMaterialData;

/// One material slot of a model: a material of its own, or one that a library holds under a name.
struct SMaterialData {
    bool fromLibrary = false;
    CGeneralID<2> library;
    STRING name;
    std::shared_ptr<CMaterialData> material; ///< Null for a library's, and while the model's file is unloaded.
};

/// What a model was given at run time, kept while it is unloaded and read again. Main thread only.
class CModelDataStorage final : public CResourceDataStorage {
public:
    using CResourceDataStorage::CResourceDataStorage;
    ~CModelDataStorage() override;

    /// Takes over the holder that a library slot counts on its library.
    void AddMaterial(int index, const SMaterialData& slot);
    /// By slot index.
    const std::map<int, SMaterialData>& GetAddedMaterials() const { return m_addedMaterials; }

    void SetCubeMap(const STRING& path) { m_cubeMap = path; }
    const STRING& GetCubeMap() const { return m_cubeMap; }

    struct SPins {
        int holders = 0;
        bool wasPinned = false; ///< Before the first of them.
    };
    SPins& GetPins() { return m_pins; }

private:
    SPins m_pins;
    STRING m_cubeMap;
    std::map<int, SMaterialData> m_addedMaterials;
};

} // namespace zarn
