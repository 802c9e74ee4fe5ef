#pragma once

#include "Base/BaseFramework/Objects/FunctionObject.h"
#include "Base/BaseLibrary/Core/String.h"

#include <map>

namespace zarn {

class CScriptManager;
class CSelectionBase;

/// Binds a script class to its owner. Once the file is there the page's state makes an instance and runs its
/// constructor; the instance then takes handler calls, and its destructor runs when the loader is detached.
/// GL thread only.
class CScriptLoader final : public CFunctionObject {
public:
    /// The local paths of the scripts that a walk has been through.
    using VisitedScripts = std::map<STRING, bool>;

    CScriptLoader(int foid, CDataStorage* properties);
    /// A copy has no script.
    explicit CScriptLoader(const CScriptLoader* source) : CFunctionObject(source) {}

    /// Gives `owner` a loader of that script. If the file is there, the class's constructor runs within the call.
    static void CreateOn(CBase& owner, const STRING& scriptPath);

    int GetFOID() const override { return FOID_SCRIPT_LOADER; }
    bool IsFOMember(int kind) const override { return kind == FOID_SCRIPT_LOADER; }
    Result LoadProperty(CDataStorage* storage) override;
    /// Only into a section that is there already; otherwise RESULT_NOT_HANDLED.
    Result SaveProperty(CDataStorage* storage) const override;
    Result AttachTo(CBase* owner) override;
    Result DetachFrom(CBase* owner) override;

    /// Both are empty until the file is there.
    const STRING& GetLocalPath() const { return m_localPath; }
    const STRING& GetFullPath() const { return m_fullPath; }

    /// Calls the instance's function `name`, and answers what it answers. RESULT_FAIL while the class is not loaded.
    Result CallScriptHandler(const STRING& name, const CGeneralID<1000>& sender, const STRING& text);
    Result CallScriptHandler(const STRING& name, const CGeneralID<1000>& sender, void* data);

    /// Selects the objects that this script created and, if `recursive`, those that their scripts created.
    /// With `markRelease` each script on the way is released with its last loader, and so is fetched anew next time.
    void GetRelativeObjects(bool recursive, CSelectionBase& selection, VisitedScripts& visited, bool markRelease);

private:
    CReferenceGuard<CFunctionObject> CloneBody() const override;

    void RequestScript(CBase& owner);
    void SetScriptPath();
    void PushScriptPath(CScriptManager& scripts) const;
    void PopScriptPath(CScriptManager& scripts) const;
    template <class Data>
    Result CallInstance(const STRING& name, const CGeneralID<1000>& sender, const Data& data);

    Result InitScriptHandler();
    Result ReloadScriptHandler();
    Result GatherResourceFilesHandler(CMessageData* data);

    STRING m_scriptPath; ///< As it was requested.
    CGeneralID<2> m_scriptID;
    bool m_releaseOnClose = false;

    // Empty until the file is there.
    STRING m_localPath;
    STRING m_fullPath;

    // Pieces of those two, which every handler call needs.
    STRING m_localFileName;
    STRING m_folder;
    STRING m_fileName;
};

} // namespace zarn
