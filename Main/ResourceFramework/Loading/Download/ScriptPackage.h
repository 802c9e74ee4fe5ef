#pragma once

#include "Main/ResourceFramework/Loading/Download/CabinetManager.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

#include <map>
#include <set>

namespace zarn {

/// A cabinet that stands for a tree of content. Reading it unpacks it into temporary files; the device load then moves
/// each to where a request for it will look, in slices of about a second, and hands on the version lists among them.
class CScriptPackage final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_SCRIPTPACKAGE;

    CScriptPackage(CGlobalData* context, const STRING& path, int version);
    explicit CScriptPackage(const CScriptPackage* source);
    ~CScriptPackage() override;

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CResourceObject::IsResourceType(type);
    }

    /// All versions are unpacked alike.
    int GetPackageVersion() const { return m_packageVersion; }

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    Result PrepareToLoadBody(unsigned flags, CBinarySet* set) override;
    Result LoadBody(unsigned flags, CParamSet* set) override;

    bool IsRemote() const;
    void Unpack();
    void FindCachedFolders();
    void DeleteExtractedFiles();

    Result Install();
    void InstallFile(CResourceManager& manager, const STRING& destination, const STRING& temporary);

    int m_packageVersion;
    CCabinetManager::ExtractedFiles m_extractedFiles; ///< Not moved yet.
    std::set<STRING> m_knownFolders;                  ///< Local folders that exist.
    std::map<STRING, STRING> m_versionLists;          ///< Not loaded yet: the local folder of each remote one.
};

} // namespace zarn
