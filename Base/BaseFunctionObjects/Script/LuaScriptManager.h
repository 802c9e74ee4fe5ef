#pragma once

#include "Base/BaseFunctionObjects/Script/ScriptManager.h"

#include <list>
#include <string_view>

struct lua_State;

namespace zarn {

class CEncodedFile;
class CParamSet;

/// A script manager on a Lua 5.2 state of its own, or, as the base of CGlueCall, on the state that called the engine.
class CLuaScriptManager : public CScriptManager {
public:
    /// Opens the standard libraries and runs `startupScript`, unless that is empty. `context` may be null.
    CLuaScriptManager(CGlobalData* context, const STRING& startupScript);
    ~CLuaScriptManager() override;

    /// For Lua's own API, which only this folder and its tests use.
    lua_State* GetState() const { return m_state; }

    bool RunScriptFile(const STRING& path, bool force = false, const STRING& currentPath = {}) override;
    bool RunScriptString(const STRING& text) override;
    STRING GetErrorMessage() override;
    /// The one thread lives as long as the state.
    void CloseCurrentThread() override {}
    void SetEnableLog(bool on) override;

    /// Runs a script, also one that has run before, without logging its errors, and appends the files that its
    /// literals name. Those compiled before an error count.
    void ExtractLuaFiles(const STRING& path, std::list<STRING>& files);

    void AddFunction(const STRING& name, GlueFunction function, GlueContext context = GlueContext::Required) override;

    // Values

    bool CheckValue(const STRING& name) override;
    bool GetBooleanValue(const STRING& name) override;
    int GetIntegerValue(const STRING& name) override;
    double GetDoubleValue(const STRING& name) override;
    STRING GetStringValue(const STRING& name) override;
    void* GetPointerValue(const STRING& name) override;

    using CScriptManager::SetValue;
    void SetValue(const STRING& name, bool value) override;
    void SetValue(const STRING& name, int value) override;
    void SetValue(const STRING& name, double value) override;
    void SetValue(const STRING& name, const STRING& value) override;
    void SetValue(const STRING& name, void* value) override;
    void RemoveValue(const STRING& name) override;

    // Tables

    bool StartReadingTable(const STRING& name) override;
    /// Opens an element of the open table, counted from 0. When that succeeds, close it with EndReadingTable(index).
    bool StartReadingTable(int index);
    void EndReadingTable(int index = -1) override;

    /// An element of the open table, counted from 1.
    bool GetBooleanValue(int position);
    int GetIntegerValue(int position);
    double GetDoubleValue(int position);
    STRING GetStringValue(int position);

    // Property tables. Each of these answers false when a table nests too deep.

    bool PushCurrentTableIntoStorage(CDataStorage* storage) override;
    /// Makes the list `key`, a field of the open table or else a global, the section of that name.
    bool PushTableIntoStorage(CDataStorage* storage, const STRING& key, bool fromTable);
    /// Writes the open table as a list of values.
    bool PushTableIntoParamSet(CParamSet* set);
    /// Reads the property table that the global function gives for (number, context, id), and leaves it on the stack.
    /// When the function fails, that is nil, and the answer false.
    bool PushDataIntoStorage(CDataStorage* storage, int number, const STRING& functionName, CGlobalData* context,
                             const CGeneralID<1000>& id);

    // Calling a script function

    bool FunctionCallBefore(std::string_view name, bool withSelf = false, bool mustExist = true) override;

    using CScriptManager::FunctionCallArgument;
    void FunctionCallArgument(bool value) override;
    void FunctionCallArgument(int value) override;
    void FunctionCallArgument(double value) override;
    void FunctionCallArgument(const STRING& value) override;
    void FunctionCallArgument(void* value) override;
    void FunctionCallArgument(const CGeneralID<1000>& id) override;

    Result FunctionCall(int resultCount, bool assertOnError = true) override;

    int FunctionCallIntegerResult(int index) override;
    double FunctionCallDoubleResult(int index) override;
    STRING FunctionCallStringResult(int index) override;
    void* FunctionCallPointerResult(int index) override;

    void FunctionCallAfter() override;

protected:
    /// Borrows a state.
    CLuaScriptManager(lua_State* state, CGlobalData* context) : CScriptManager(context), m_state(state) {}

    /// Calls the function below the top `arguments` values. An error is logged under `name` and leaves no results.
    bool CallAndReport(const char* name, int arguments, int results, bool assertOnError);

private:
    /// One call into a script function.
    struct SFunctionData {
        STRING name; ///< Empty while no function is prepared.
        int argumentCount = 0;
        int resultCount = 0;
        int tableDepth = 0; ///< The tables of the dotted name, which stay on the stack below the function.
        int stackTop = 0;
    };

    void InitializeState();
    bool CompileScriptFile(CEncodedFile& file);
    /// Runs the function below the top `arguments` values.
    bool RunChunk(bool quiet, int arguments = 0);
    void ReportScriptError(bool quiet);
    bool KeepIfTable();
    bool HasOpenTable() const;
    bool BeginArgument();
    bool HasResult(int index) const;
    int ResultSlot(int index) const { return index - m_call.resultCount - 1; }

    template <class Convert>
    auto ReadValue(const STRING& name, Convert convert);
    template <class Convert>
    auto ReadElement(int position, Convert convert);
    template <class Push, class... Value>
    void WriteValue(const STRING& name, Push push, const Value&... value);

    lua_State* m_ownedState = nullptr;
    lua_State* m_state = nullptr; ///< Where all work is done: a thread of the owned state, or the borrowed state.
    SFunctionData m_call;
    bool m_readingTable = false;
    bool m_quiet = false;
    bool m_handsPathStack = false; ///< The next script to run is the startup script, and is given a path stack.
};

} // namespace zarn
