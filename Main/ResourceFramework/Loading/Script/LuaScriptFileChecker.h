#pragma once

#include "Base/BaseFramework/Objects/SingleTimer.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceFileChecker.h"

#include <map>

namespace zarn {

/// The checker of a script. Once the file is there, it runs it in the context's checking state to learn which files it
/// names, requests those, and reports the script as present when they all are. Of scripts that name each other, the
/// one that closes the circle does not wait.
class CLuaScriptFileChecker final : public CResourceFileChecker {
public:
    CLuaScriptFileChecker(CGlobalData* context, CGeneralID<2> resourceID, const STRING& fullPath,
                          const STRING& localPath, HandlerRef handler, CResourceFileLoader* loader, bool checkOnlyThis);
    ~CLuaScriptFileChecker() override;

    bool IsCheckingOtherResources(const STRING& path) override;

private:
    Result CheckBody() override;
    void ParseResources(CResourceManager& manager);
    void AddPendingFile(CResourceManager& manager, const STRING& fullPath);
    Result OtherScriptsCompleted(const STRING& fullPath);
    void FinishPendingFile(CResourceManager& manager, CResourceObject& resource, const STRING& fullPath);

    /// The files that are waited for, by full path, with one holder each. The id is null during the request.
    std::map<STRING, CGeneralID<2>> m_pending;
    CSingleTimer m_reportTimer{GetGlobalData()};
    bool m_checkOnlyThis;
    bool m_parsed = false;
};

} // namespace zarn
