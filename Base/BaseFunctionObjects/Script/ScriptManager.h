#pragma once

#include "Base/BaseFramework/Objects/Common.h"
#include "Base/BaseFunctionObjects/Script/GlueFunction.h"
#include "Base/BaseFunctionObjects/Script/ScriptFunctionGuard.h"
#include "Base/BaseLibrary/Core/String.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"

#include <memory>
#include <span>
#include <string_view>

namespace zarn {

class CDataStorage;
class CSelectionBase;

/// The file name of the script that every state which runs content runs first.
inline constexpr const char* kStartupScriptName = "_ZarnStartup.lua";

/// One script state, as the rest of the engine sees it. No script error ever leaves it: each is logged and answered
/// with a failure. The context owns the manager that runs pages; readers of data scripts make short-lived ones.
///
/// A manager is used by one thread, which may re-enter it, and separate managers share nothing.
/// It must not be deleted while one of its own scripts is running.
class CScriptManager : public CCommon {
public:
    CScriptManager(CGlobalData* context, const STRING& startupScript);
    /// Runs no startup script: a manager on a state that another made.
    explicit CScriptManager(CGlobalData* context);
    ~CScriptManager() override;

    CScriptManager(const CScriptManager&) = delete;
    CScriptManager& operator=(const CScriptManager&) = delete;

    const STRING& GetStartupScript() const { return m_startupScript; }

    // Running scripts. A script is known by its file name alone, whatever its folder.

    /// Runs a plain or encoded file, unless it has run before and `force` is false.
    /// `currentPath` is the folder that $(_CURPATH_) stands for in its literals.
    virtual bool RunScriptFile(const STRING& path, bool force = false, const STRING& currentPath = {});
    virtual bool RunScriptString(const STRING& text) = 0;
    /// Takes the message of the last error off the state's stack.
    virtual STRING GetErrorMessage() = 0;
    virtual void CloseCurrentThread() = 0;
    /// Tells the scripts; off also silences the engine's log for the rest of the run.
    virtual void SetEnableLog(bool on) = 0;

    bool IsLoadedScript(const STRING& path) const;
    /// A script that failed stays loading, and so is never run again.
    bool IsLoadingScript(const STRING& path) const;
    void LoadingScript(const STRING& path);

    // The objects that each script created, so that they can be deleted with its page.

    void InsertRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id);
    void DeleteRelativeObject(const STRING& scriptPath, const CGeneralID<1000>& id);
    void GetRelativeObjects(const STRING& scriptPath, CSelectionBase& selection) const;
    /// Selects the objects of all scripts, and forgets them.
    void TakeAllRelativeObjects(CSelectionBase& selection);

    // Engine functions

    /// `name` is a global, or a dotted path through tables that exist already.
    virtual void AddFunction(const STRING& name, GlueFunction function,
                             GlueContext context = GlueContext::Required) = 0;
    /// Adds each row to the table ZARNGLUE.
    void AddGlueFunctions(std::span<const SGlueFunction> functions);

    // Values. A name is taken literally, dots and all. The readers read a global, or a field of the table that is
    // being read, and give false, 0, "" or null for what they cannot convert. The writers always set a global.

    virtual bool CheckValue(const STRING& name) = 0;
    virtual bool GetBooleanValue(const STRING& name) = 0;
    virtual int GetIntegerValue(const STRING& name) = 0;
    virtual double GetDoubleValue(const STRING& name) = 0;
    virtual STRING GetStringValue(const STRING& name) = 0;
    virtual void* GetPointerValue(const STRING& name) = 0;

    virtual void SetValue(const STRING& name, bool value) = 0;
    virtual void SetValue(const STRING& name, int value) = 0;
    virtual void SetValue(const STRING& name, double value) = 0;
    virtual void SetValue(const STRING& name, const STRING& value) = 0;
    virtual void SetValue(const STRING& name, void* value) = 0;
    void SetValue(const STRING& name, const char* value) { SetValue(name, STRING(value)); }
    virtual void RemoveValue(const STRING& name) = 0;

    /// Opens a global table. When that succeeds, and only then, close it with EndReadingTable(-1).
    virtual bool StartReadingTable(const STRING& name) = 0;
    virtual void EndReadingTable(int index = -1) = 0;
    /// Reads the open table as a property table. False when it nests too deep.
    virtual bool PushCurrentTableIntoStorage(CDataStorage* storage) = 0;

    // Calling a script function: Before, the arguments, Call, the results, After (by a CScriptFunctionGuard).
    // The function may cause further calls on this manager.

    /// `name` is a global or a dotted path; `withSelf` makes the table that holds the function its first argument.
    virtual bool FunctionCallBefore(std::string_view name, bool withSelf = false, bool mustExist = true) = 0;

    virtual void FunctionCallArgument(bool value) = 0;
    virtual void FunctionCallArgument(int value) = 0;
    virtual void FunctionCallArgument(double value) = 0;
    virtual void FunctionCallArgument(const STRING& value) = 0;
    virtual void FunctionCallArgument(void* value) = 0;
    /// Two arguments: ID, then ContextID.
    virtual void FunctionCallArgument(const CGeneralID<1000>& id) = 0;
    void FunctionCallArgument(const char* value) { FunctionCallArgument(STRING(value)); }

    /// RESULT_FAIL when the script raised an error, RESULT_NOT_HANDLED when no function is prepared.
    virtual Result FunctionCall(int resultCount, bool assertOnError = true) = 0;

    /// Results count from 1.
    virtual int FunctionCallIntegerResult(int index) = 0;
    virtual double FunctionCallDoubleResult(int index) = 0;
    virtual STRING FunctionCallStringResult(int index) = 0;
    virtual void* FunctionCallPointerResult(int index) = 0;

    /// Follows every FunctionCallBefore, also one that failed.
    virtual void FunctionCallAfter() = 0;

    /// All the steps, for a function that must exist and has no results.
    template <class... Arguments>
    Result CallFunction(std::string_view name, const Arguments&... arguments)
    {
        const CScriptFunctionGuard guard(this);
        FunctionCallBefore(name);
        (FunctionCallArgument(arguments), ...);
        return FunctionCall(0);
    }

private:
    struct SRecords;

    /// Made on first use: the manager of one engine function's call mostly records nothing.
    SRecords& Records();

    STRING m_startupScript;
    std::unique_ptr<SRecords> m_records;
};

} // namespace zarn
