#include "Base/BaseFunctionObjects/Script/PropertyTableReader.h"

#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdint>

namespace zarn {
namespace {

constexpr int kMaxDepth = 32;

/// The first entry of a typed element. The letters of numbers are their tags in a stream.
enum class ElementCode {
    Storage = 0,
    PropertyScript = 1,
    List = 2,
    Int = 'd',
    Float = 'f',
    PacketBytes = 'i',
    UnsignedLong = 'o',
    Color = 'r',
    Short = 's',
    StringBytes = 't',
    UnsignedInt = 'u',
    UnsignedChar = 'y',
};

constexpr int kCodePosition = 1;
constexpr int kValuePosition = 2;

void WriteBytes(CParamSet& set, const void* bytes, size_t size)
{
    if (auto* binary = dynamic_cast<CBinarySet*>(&set); Verify(binary))
        binary->WriteArray(static_cast<unsigned>(size), bytes, false);
}

} // namespace

CPropertyTableReader::CPropertyTableReader(const CLuaScriptManager& manager, int depth)
    : m_state(manager.GetState()), m_context(manager.GetGlobalData()), m_depth(depth)
{}

bool CPropertyTableReader::ReadSections(int table, CDataStorage& storage)
{
    if (!lua::Reserve(m_state))
        return false;
    table = lua_absindex(m_state, table);

    const int count = lua::Length(m_state, table);
    for (int index = 0; index < count; ++index) {
        const lua::CStackGuard stack(m_state);
        lua::PushElement(m_state, table, index + 1);
        if (lua_type(m_state, -1) != LUA_TSTRING)
            continue;
        const STRING key = lua::ToString(m_state, -1);
        lua::PushField(m_state, table, key.c_str());
        if (!ReadSection(-1, storage, key))
            return false;
    }
    return true;
}

bool CPropertyTableReader::ReadSection(int table, CDataStorage& storage, const STRING& key)
{
    CParamSet* section = storage.GetData(key, false);
    section->SetStrictTypeCheck(false);
    return ReadList(table, *section);
}

bool CPropertyTableReader::ReadList(int table, CParamSet& set)
{
    if (!Verify(m_depth < kMaxDepth) || !lua::Reserve(m_state))
        return false;
    table = lua_absindex(m_state, table);

    bool complete = true;
    ++m_depth;
    const int count = lua::Length(m_state, table);
    for (int index = 0; index < count && complete; ++index) {
        const lua::CStackGuard stack(m_state);
        lua::PushElement(m_state, table, index + 1);
        complete = ReadElement(lua_gettop(m_state), set);
    }
    --m_depth;
    return complete;
}

bool CPropertyTableReader::ReadElement(int element, CParamSet& set)
{
    switch (lua_type(m_state, element)) {
    case LUA_TNIL:
    case LUA_TNUMBER:
        set << lua::ToDouble(m_state, element);
        break;
    case LUA_TBOOLEAN:
        set << lua::ToBoolean(m_state, element);
        break;
    case LUA_TSTRING:
        set << lua::ToString(m_state, element);
        break;
    case LUA_TTABLE:
        return ReadTypedElement(element, set);
    }
    return true;
}

bool CPropertyTableReader::ReadTypedElement(int element, CParamSet& set)
{
    const auto code = static_cast<ElementCode>(IntegerAt(element, kCodePosition));
    lua::PushElement(m_state, element, kValuePosition);
    const int value = lua_gettop(m_state);

    switch (code) {
    case ElementCode::Storage:
        return ReadNestedStorage(value, set);
    case ElementCode::PropertyScript:
        return ReadPropertyScript(lua::ToString(m_state, value), set);
    case ElementCode::List:
        return ReadList(value, set);
    case ElementCode::Int:
        set << lua::ToInteger(m_state, value);
        break;
    case ElementCode::Float:
        set << static_cast<float>(lua::ToDouble(m_state, value));
        break;
    case ElementCode::PacketBytes:
        ReadPacketBytes(element, set);
        break;
    case ElementCode::UnsignedLong:
        set << ULong(static_cast<uint32_t>(lua::ToInteger(m_state, value)));
        break;
    case ElementCode::Color:
        ReadColor(element, set);
        break;
    case ElementCode::Short:
        set << static_cast<int16_t>(lua::ToInteger(m_state, value));
        break;
    case ElementCode::StringBytes: {
        const std::string_view bytes = lua::ToBytes(m_state, value);
        WriteBytes(set, bytes.data(), bytes.size());
        break;
    }
    case ElementCode::UnsignedInt:
        set << static_cast<uint32_t>(lua::ToInteger(m_state, value));
        break;
    case ElementCode::UnsignedChar:
        set << static_cast<uint8_t>(lua::ToInteger(m_state, value));
        break;
    }
    return true;
}

bool CPropertyTableReader::ReadNestedStorage(int table, CParamSet& set)
{
    CDataStorage storage;
    if (!ReadSections(table, storage))
        return false;
    storage.SaveToParam(&set);
    return true;
}

/// A script that fails, or has no table, gives empty properties: the values after it must keep their places.
bool CPropertyTableReader::ReadPropertyScript(const STRING& path, CParamSet& set)
{
    CLuaScriptManager script(m_context, kStartupScriptName);
    script.RunScriptFile(path);
    lua::PushGlobal(script.GetState(), "data");
    return CPropertyTableReader(script, m_depth).ReadNestedStorage(-1, set);
}

void CPropertyTableReader::ReadColor(int element, CParamSet& set)
{
    constexpr int kChannels = 4;
    uint32_t color = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        color = color << 8 | static_cast<uint8_t>(IntegerAt(element, kValuePosition + channel));
    set << ULong(color);
}

void CPropertyTableReader::ReadPacketBytes(int element, CParamSet& set)
{
    const int size = IntegerAt(element, kValuePosition);
    lua::PushElement(m_state, element, kValuePosition + 1);
    const void* bytes = lua_touserdata(m_state, -1);
    if (Verify(size == 0 || (size > 0 && CBinaryPacketMessageData::IsInLivePacket(bytes, size))))
        WriteBytes(set, bytes, size);
}

int CPropertyTableReader::IntegerAt(int table, int position)
{
    const lua::CStackGuard stack(m_state);
    lua::PushElement(m_state, table, position);
    return lua::ToInteger(m_state, -1);
}

} // namespace zarn
