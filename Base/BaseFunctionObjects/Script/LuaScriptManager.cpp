// The life of a state, running scripts in it, and registering engine functions.

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Script/GlueCall.h"
#include "Base/BaseFunctionObjects/Script/LuaCompiler.h"
#include "Base/BaseFunctionObjects/Script/LuaPathGuard.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseFunctionObjects/Script/ScriptPathStack.h"
#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Stopwatch.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Files/EncodedFile.h"

#include <lualib.h>

#include <new>
#include <utility>

namespace zarn {
namespace {

int GlueLoadLuaScript(CGlueCall& call)
{
    call.RunScriptFile(CFile::GetCurrentDirectory() + "/" + call.GetStringArgument(1));
    return 0;
}

} // namespace

CLuaScriptManager::CLuaScriptManager(CGlobalData* context, const STRING& startupScript)
    : CScriptManager(context, startupScript), m_ownedState(luaL_newstate())
{
    if (!m_ownedState)
        throw std::bad_alloc();
    InitializeState();
}

CLuaScriptManager::~CLuaScriptManager()
{
    // Null when the state is borrowed; its owner closes it. Closing the owned state also frees the
    // thread in m_state.
    if (!m_ownedState)
        return;
    const CClassicLocaleGuard locale; // Finalizers run now.
    lua_close(m_ownedState);
}

void CLuaScriptManager::InitializeState()
{
    CStopwatch stopwatch;
    stopwatch.Start();

    luaL_openlibs(m_ownedState);
    // Has to follow luaL_openlibs, whose functions and package table it changes.
    lua::ReplaceStandardLoaders(m_ownedState);
    m_state = lua_newthread(m_ownedState); // Its place on the owned state's stack keeps it alive.

    if (!GetStartupScript().empty()) {
        // Registered before the startup script runs, so that the script can call it, and as
        // needing no context, because the context global is set only afterwards.
        AddFunction("_LoadLuaScript", GlueLoadLuaScript, GlueContext::Unused);
        m_handsPathStack = true;
        RunScriptFile(GetStartupScript());
    }
    if (CGlobalData* context = GetGlobalData())
        SetValue(lua::kContextGlobal, static_cast<void*>(context));

    stopwatch.Stop(LOG_DEBUG_OUTPUT, "CLuaScriptManager::InitializeState");
}

bool CLuaScriptManager::RunScriptFile(const STRING& quotedPath, bool force, const STRING& currentPath)
{
    // Taken and cleared before any return, so that only the first script to get here can receive
    // the path stack, not the ones it loads in turn.
    const bool handsPathStack = std::exchange(m_handsPathStack, false);
    const STRING path = STRING(quotedPath).Replace("\"", "");
    // Stops a script that loads itself, directly or through others, from running again without
    // end, even with `force`.
    if (IsLoadingScript(path)) {
        LogDebug("CLuaScriptManager::RunScriptFile - %s is now loading.", path.c_str());
        return false;
    }
    if (!force && IsLoadedScript(path))
        return true;

    CEncodedFile file(path);
    if (!file.Open("rb")) {
        LogDebug("CLuaScriptManager::RunScriptFile - %s can not be opened.", path.c_str());
        return false;
    }

    LoadingScript(path);
    const CLuaPathGuard pathGuard(this, currentPath);
    if (!lua::Reserve(m_state) || !CompileScriptFile(file))
        return false;
    file.Close();
    // Without memory for them, the functions are nils, and the script keeps a stack of its own.
    const int arguments = handsPathStack ? CScriptPathStack::kFunctionCount : 0;
    // The functions land above the compiled chunk, so RunChunk passes them to the script as its
    // `...`.
    if (handsPathStack)
        lua::Protect(m_state, 0, arguments, [&] { CScriptPathStack::PushFunctions(m_state); });
    if (!RunChunk(m_quiet, arguments))
        return false;

    LogDebug("CLuaScriptManager::RunScriptFile - %s", path.c_str());
    return CScriptManager::RunScriptFile(path, force, currentPath);
}

/// Pushes the chunk of an open file, or reports why there is none.
bool CLuaScriptManager::CompileScriptFile(CEncodedFile& file)
{
    const char* path = file.GetFilePath().c_str();
    // A plain file is read afresh from its path by CompileFile, which names the chunk after it. An
    // encoded one comes from memory without a chunk name, so Lua's message does not say which file
    // failed and the log line below adds the path.
    if (!file.IsEncodedFile()) {
        if (lua::CompileFile(m_state, path) == LUA_OK)
            return true;
        ReportScriptError(m_quiet);
        return false;
    }

    unsigned size = 0;
    const auto* text = reinterpret_cast<const char*>(file.GetFullData(size));
    if (!Verify(text))
        return false;
    if (lua::CompileText(m_state, {text, size}) == LUA_OK)
        return true;

    // Fetched even when quiet, because GetErrorMessage is also what takes the message off the
    // stack.
    const STRING message = GetErrorMessage();
    if (!m_quiet)
        LogDebug("CLuaScriptManager::RunScriptFile - file[%s] returns an error [%s]", path, message.c_str());
    return false;
}

bool CLuaScriptManager::RunScriptString(const STRING& text)
{
    if (!lua::Reserve(m_state))
        return false;
    if (lua::CompileText(m_state, text) == LUA_OK)
        return RunChunk(false);
    ReportScriptError(false);
    return false;
}

bool CLuaScriptManager::RunChunk(bool quiet, int arguments)
{
    if (lua::Call(m_state, arguments, 0))
        return true;
    ReportScriptError(quiet);
    return false;
}

void CLuaScriptManager::ReportScriptError(bool quiet)
{
    const STRING message = GetErrorMessage();
    if (!quiet)
        LogDebug("%s", message.c_str());
}

// Pops the top value whatever it is, so call it once for each error, and only while its message is
// on top. The empty check keeps lua_pop from going below the stack.
STRING CLuaScriptManager::GetErrorMessage()
{
    if (lua_gettop(m_state) == 0)
        return {};
    STRING message = lua::ToString(m_state, -1);
    lua_pop(m_state, 1);
    return message;
}

// Off silences the whole logger, while on only sets the global.
void CLuaScriptManager::SetEnableLog(bool on)
{
    SetValue("MODE_DEBUG_INTERNAL", on);
    if (!on)
        CLogger::Instance()->DisableCompletely();
}

void CLuaScriptManager::ExtractLuaFiles(const STRING& path, std::list<STRING>& files)
{
    // A set counter is what makes the compiler record file names, so it comes before the run. If
    // the literals name two files, the count ends at 2 and the names are in the globals numbered 0
    // and 1.
    SetValue(lua::kRecordCounterGlobal, 0);
    const bool wasQuiet = std::exchange(m_quiet, true);
    // Many a script fails here, away from its page. Left as loading, it would hide the files that it names from its
    // next extraction, and those of every other script of that file name.
    if (!RunScriptFile(path, true))
        CScriptManager::RunScriptFile(path, true, {});
    m_quiet = wasQuiet;

    // The script can write to the counter, so a missing record ends the collection too.
    const int count = GetIntegerValue(lua::kRecordCounterGlobal);
    for (int number = 0; number < count; ++number) {
        const STRING record = STRING::Formatted("%s%d", lua::kRecordCounterGlobal, number);
        if (!CheckValue(record))
            break;
        if (STRING file = GetStringValue(record); !file.empty())
            files.push_back(std::move(file));
        RemoveValue(record);
    }
}

void CLuaScriptManager::AddFunction(const STRING& name, GlueFunction function, GlueContext context)
{
    std::vector<std::string_view> tables = SplitText(name, '.');
    if (!Verify(!tables.empty() && function) || !lua::Reserve(m_state, static_cast<int>(tables.size())))
        return;
    // For "a.b.f" the key is "f" and the tables are "a" and "b", which must exist already; none is
    // created.
    const STRING key = tables.back();
    tables.pop_back();

    const lua::CStackGuard stack(m_state);
    // The globals table plus one slot for each named table: for "a.b.f" on an empty stack, 0 + 1 +
    // 2 = 3. SetField takes the function off, and the pop does so after a failure, so the final
    // check can compare with this.
    const int tablesTop = lua_gettop(m_state) + 1 + static_cast<int>(tables.size());
    lua_pushglobaltable(m_state);
    for (const STRING table : tables) {
        lua::PushField(m_state, -1, table.c_str());
        if (!Verify(lua_istable(m_state, -1)))
            return;
    }

    const bool made = lua::Protect(m_state, 0, 1, [&] { CGlueCall::PushFunction(m_state, function, context, key); });
    if (made)
        lua::SetField(m_state, -2, key.c_str());
    else
        lua_pop(m_state, 1);
    if (!Verify(lua_gettop(m_state) == tablesTop))
        LogDebug("CLuaScriptManager::AddFunction - error on lua stack.");
}

} // namespace zarn
