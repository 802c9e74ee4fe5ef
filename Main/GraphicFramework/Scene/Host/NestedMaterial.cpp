/*
 * Turns the first section of a property storage into a material. A nested stream is first read
 * into a local storage and then takes the same path as a storage already read, and a failure comes
 * back as null.
 */
#include "Main/GraphicFramework/Scene/Host/NestedMaterial.h"

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"

namespace zarn {

std::unique_ptr<CMaterialData> LoadNestedMaterial(CParamSet& stream, const char* emptyLine, const char* faultyLine)
{
    CDataStorage storage;
    Verify(storage.LoadFromParam(&stream));
    return LoadFirstMaterial(storage, emptyLine, faultyLine);
}

std::unique_ptr<CMaterialData> LoadFirstMaterial(CDataStorage& storage, const char* emptyLine, const char* faultyLine)
{
    // Moves the storage's iteration, so do not call this from inside a loop over the same storage.
    storage.StartIteration();
    const STRING name = storage.GetNextStringKey();
    if (name.empty()) {
        LogDebug("%s", emptyLine);
        return nullptr;
    }

    CParamSet* record = storage.GetData(name, true);
    std::unique_ptr<CMaterialData> material;
    int version = 0;
    if (record)
        material = CMaterialResource::LoadWithParam(nullptr, record, LOAD_FILE, version, {});
    // Reached both without a record and with one that fails to load, hence the one message for the
    // two.
    if (!material)
        LogDebug("%s", faultyLine);
    return material;
}

} // namespace zarn
