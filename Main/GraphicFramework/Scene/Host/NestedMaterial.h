#pragma once

#include <memory>

namespace zarn {

class CDataStorage;
class CMaterialData;
class CParamSet;

/// Reads a material as cameras and their passes store one: as the first section of a nested property storage.
/// Null, and one of the two lines is logged, when that storage is empty or its section is no material.
std::unique_ptr<CMaterialData> LoadNestedMaterial(CParamSet& stream, const char* emptyLine, const char* faultyLine);
/// The same for a storage that has been read.
std::unique_ptr<CMaterialData> LoadFirstMaterial(CDataStorage& storage, const char* emptyLine, const char* faultyLine);

} // namespace zarn
