#pragma once

#include "Main/ResourceFramework/Loading/Manager/ResourceObject.h"

namespace zarn {

class CScriptManager;

/// A script file. It holds no data: it counts as downloaded once the file, and every file that it names, is present.
/// It is never unloaded, nor collected unless it is released.
class CLuaScriptObject final : public CResourceObject {
public:
    static constexpr ResourceType kResourceType = RESOURCE_LUASCRIPT;

    /// `checkOnlyThis` leaves out the files that it names; `runOnDownload` loads its class when it arrives.
    CLuaScriptObject(CGlobalData* context, const STRING& path, bool checkOnlyThis, bool runOnDownload);
    /// A clone has neither option.
    explicit CLuaScriptObject(const CLuaScriptObject* source) : CResourceObject(source) {}

    ResourceType GetResourceType() const override { return kResourceType; }
    bool IsResourceType(ResourceType type) const override
    {
        return type == kResourceType || CResourceObject::IsResourceType(type);
    }

    static STRING MakeResourceName(const STRING& path) { return path; }
    static STRING GetClassName(const STRING& path) { return path.GetFileNameOnly(); }

    /// Runs the local `file` of the script whose full path is `basePath`, and calls its `<class>_ClassDefinition`.
    /// Nothing happens for a script that has run, unless it is forced. RESULT_NOT_HANDLED when there is no such
    /// function, which with `verify` is a failed check too.
    static Result LoadClass(CScriptManager* scripts, const STRING& file, const STRING& basePath, bool verify,
                            bool force, bool pushPath);

    // The scripts' own stack of current folders.

    static void _PushScriptPath(CScriptManager* scripts, const STRING& path);
    static void _PushScriptPath(CScriptManager& scripts, const STRING& folder, const STRING& fileName);
    static void _PopScriptPath(CScriptManager* scripts, const STRING& path);

private:
    std::unique_ptr<CResourceObject> CloneBody(CloneType type) const override;
    std::unique_ptr<CResourceFileChecker> NewCheckerBody(CResourceFileLoader* loader, HandlerRef handler) override;
    void SetDownloadedBody(bool downloaded) override;
    Result PrepareToLoadBody(unsigned /*flags*/, CBinarySet* /*set*/) override { return RESULT_OK; }

    bool m_checkOnlyThis = false;
    bool m_runOnDownload = false;
};

/// Makes a script's folder the current one of the scripts for a scope. Nothing for a null manager.
class [[nodiscard]] CStaticScriptPathGuard {
public:
    CStaticScriptPathGuard(CScriptManager* scripts, const STRING& path) : m_scripts(scripts), m_path(path)
    {
        if (m_scripts)
            CLuaScriptObject::_PushScriptPath(m_scripts, m_path);
    }

    ~CStaticScriptPathGuard()
    {
        if (m_scripts)
            CLuaScriptObject::_PopScriptPath(m_scripts, m_path);
    }

    CStaticScriptPathGuard(const CStaticScriptPathGuard&) = delete;
    CStaticScriptPathGuard& operator=(const CStaticScriptPathGuard&) = delete;

private:
    CScriptManager* m_scripts;
    STRING m_path;
};

} // namespace zarn
