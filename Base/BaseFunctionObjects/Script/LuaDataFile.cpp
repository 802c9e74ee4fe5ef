/*
 * Runs a file of assignments once, in the constructor, in a Lua state of its own, and answers the
 * getters from the globals it left. Run reads the file, then loads and calls it under two limits:
 * Allocate refuses memory beyond m_memoryLimit, and a count hook raises an error after too many
 * instructions. The getters return nothing unless m_loaded is set, and they copy what they return
 * out of the state.
 */
#include "Base/BaseFunctionObjects/Script/LuaDataFile.h"

#include "Base/BaseFunctionObjects/Script/LuaCompiler.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseLibrary/Core/ClassicLocaleGuard.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Files/EncodedFile.h"

#include <cstdint>
#include <cstdlib>

namespace zarn {
namespace {

// A list of 100,000 files stays well within both.
constexpr size_t kMemoryLimit = 128 << 20;
constexpr int kInstructionLimit = 5'000'000;

void StopRunning(lua_State* state, lua_Debug*)
{
    luaL_error(state, "the file runs too long to be data");
}

CLuaDataFile::Record ReadRecord(lua_State* state, size_t& copied)
{
    CLuaDataFile::Record record;
    for (int position = 1;; ++position) {
        const lua::CStackGuard stack(state);
        lua::PushElement(state, -1, position);
        // A record ends at its first nil, so {"a", nil, "c"} gives one element.
        if (lua_isnil(state, -1) || copied >= kMemoryLimit)
            return record;
        record.push_back(lua::ToString(state, -1));
        // The size of the object counts too, so that a long list of empty strings also reaches the
        // limit.
        copied += sizeof(STRING) + record.back().size();
    }
}

} // namespace

// lua_newstate already calls Allocate, so the memory counters have to be declared, and thus
// initialized, ahead of m_state; Run in turn needs the state.
CLuaDataFile::CLuaDataFile(const STRING& path)
    : m_memoryLimit(SIZE_MAX), m_state(lua_newstate(Allocate, this)), m_loaded(m_state && Run(path))
{}

CLuaDataFile::~CLuaDataFile()
{
    if (m_state)
        lua_close(m_state);
}

void* CLuaDataFile::Allocate(void* self, void* block, size_t oldSize, size_t newSize)
{
    auto& file = *static_cast<CLuaDataFile*>(self);
    if (!block)
        oldSize = 0; // For a new block, Lua passes the kind of object here.
    if (newSize > oldSize && newSize - oldSize > file.m_memoryLimit - file.m_memoryUsed)
        return nullptr;

    void* resized = nullptr;
    if (newSize == 0)
        std::free(block);
    else if (resized = std::realloc(block, newSize); !resized)
        return nullptr;
    // Unsigned arithmetic wraps both ways, so shrinking works: with 100 used, going from 40 to 10
    // gives 70.
    file.m_memoryUsed += newSize - oldSize;
    return resized;
}

bool CLuaDataFile::Run(const STRING& path)
{
    CEncodedFile file(path);
    const auto content = file.Open("rb") ? file.GetContent() : std::nullopt;
    if (!content)
        return false;
    const std::string_view text =
        lua::SkipByteOrderMark({reinterpret_cast<const char*>(content->data()), content->size()});

    const CClassicLocaleGuard locale;
    m_memoryLimit = kMemoryLimit;
    lua_sethook(m_state, StopRunning, LUA_MASKCOUNT, kInstructionLimit);
    const bool ran =
        luaL_loadbufferx(m_state, text.data(), text.size(), ('@' + std::string(path)).c_str(), "t") == LUA_OK &&
        lua_pcall(m_state, 0, 0, 0) == LUA_OK;
    m_memoryLimit = SIZE_MAX;

    if (!ran)
        LogDebug("CLuaDataFile::Run - %s", lua::ToString(m_state, -1).c_str());
    return ran && lua::Reserve(m_state);
}

std::optional<STRING> CLuaDataFile::GetString(const STRING& global) const
{
    if (!m_loaded)
        return std::nullopt;
    const lua::CStackGuard stack(m_state);
    lua::PushGlobal(m_state, global.c_str());
    return lua_isnil(m_state, -1) ? std::nullopt : std::optional(lua::ToString(m_state, -1));
}

std::optional<int> CLuaDataFile::GetInteger(const STRING& global) const
{
    const std::optional<STRING> text = GetString(global);
    return text ? std::optional(text->ToInteger()) : std::nullopt;
}

std::vector<CLuaDataFile::Record> CLuaDataFile::GetRecords(const STRING& global) const
{
    std::vector<Record> records;
    if (!m_loaded)
        return records;
    const lua::CStackGuard stack(m_state);
    lua::PushGlobal(m_state, global.c_str());
    if (!lua_istable(m_state, -1))
        return records;

    // A small table can name one large list any number of times, so the copies have a limit too.
    size_t copied = 0;
    // lua_next takes the key and pushes the next pair; the pop drops the value and leaves the key
    // for the next step.
    for (lua_pushnil(m_state); copied < kMemoryLimit && lua_next(m_state, -2); lua_pop(m_state, 1)) {
        // Tests the type itself, since lua_isstring would also accept numbers: {a = {"x"}, {"y"}}
        // gives one record.
        if (lua_type(m_state, -2) == LUA_TSTRING)
            records.push_back(ReadRecord(m_state, copied));
    }
    return records;
}

STRING CLuaDataFile::Quote(const STRING& text)
{
    STRING literal = "\"";
    for (const unsigned char character : text) {
        // Three digits keep a digit that follows apart: a line break before "1" becomes \0101,
        // while \101 would read back as "e".
        if (character == '"' || character == '\\' || character < ' ')
            literal += STRING::Formatted("\\%03d", character);
        else
            literal += static_cast<char>(character);
    }
    return literal + '"';
}

} // namespace zarn
