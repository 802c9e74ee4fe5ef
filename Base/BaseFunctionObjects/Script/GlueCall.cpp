#include "Base/BaseFunctionObjects/Script/GlueCall.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseFunctionObjects/Script/PropertyTableReader.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdarg>
#include <utility>

namespace zarn {

/// The texts that a call with a context needs. They are handed from call to call with their storage, so that a call
/// allocates nothing.
struct CGlueCall::SPaths {
    STRING folder;
    STRING file;
    STRING savedPath; ///< The context's path before the call, which may have been empty.
    bool changedPath = false;
    std::unique_ptr<SPaths> nextSpare;

    static std::unique_ptr<SPaths> Take()
    {
        std::unique_ptr<SPaths> paths = Spares() ? std::move(Spares()) : std::make_unique<SPaths>();
        Spares() = std::move(paths->nextSpare);
        return paths;
    }

    static void GiveBack(std::unique_ptr<SPaths> paths)
    {
        paths->folder.Clear();
        paths->file.Clear();
        paths->savedPath.Clear();
        paths->changedPath = false;
        paths->nextSpare = std::move(Spares());
        Spares() = std::move(paths);
    }

    static std::unique_ptr<SPaths>& Spares()
    {
        thread_local std::unique_ptr<SPaths> first;
        return first;
    }
};

int GlueNotSupported(CGlueCall& call)
{
    return call.Fail("not supported for qe.");
}

CGlueCall::CGlueCall(lua_State* state, const char* name, bool findContext)
    : CLuaScriptManager(state, findContext ? FindContext(state) : nullptr),
      m_name(name),
      m_argumentCount(lua_gettop(state))
{
    if (GetGlobalData())
        EnterScriptFolder();
}

CGlueCall::~CGlueCall()
{
    if (!m_paths)
        return;
    if (m_paths->changedPath)
        GetGlobalData()->SetCurrentPath(m_paths->savedPath);
    SPaths::GiveBack(std::move(m_paths));
}

void CGlueCall::EnterScriptFolder()
{
    m_paths = SPaths::Take();

    lua_State* state = GetState();
    const lua::CStackGuard stack(state);
    lua::PushGlobal(state, "ZARN_DYNAMIC_DATA");
    lua::PushField(state, -1, "GetCurrentPath");
    if (!Verify(lua_isfunction(state, -1)) || !CallAndReport("ZARN_DYNAMIC_DATA.GetCurrentPath", 0, 2, true))
        return;

    m_paths->folder = lua::ToBytes(state, -2).data();
    m_paths->file = lua::ToBytes(state, -1).data();
    if (m_paths->folder.empty())
        return;
    m_paths->folder.SetUTF8(STRING::UTF8Encoding);
    m_paths->savedPath = GetGlobalData()->GetCurrentPath();
    m_paths->changedPath = true;
    GetGlobalData()->SetCurrentPath(m_paths->folder);
}

const STRING& CGlueCall::GetCurrentScriptFile() const
{
    static const STRING kUnknown;
    return m_paths ? m_paths->file : kUnknown;
}

void CGlueCall::RecordCreatedObject(const CGeneralID<1000>& id) const
{
    CScriptManager* page = GetGlobalData() ? GetGlobalData()->GetScriptManager() : nullptr;
    if (Verify(page))
        page->InsertRelativeObject(GetCurrentScriptFile(), id);
}

int CGlueCall::Fail(const char* format, ...) const
{
    STRING reason;
    va_list arguments;
    va_start(arguments, format);
    reason.FormatBody(format, arguments);
    va_end(arguments);
    LogDebug("Glue%s - %s", m_name, reason.c_str());
    return 0;
}

/// The results lie above the arguments, and must not be taken for further ones.
int CGlueCall::ArgumentType(int index) const
{
    return HasArgument(index) ? lua_type(GetState(), index) : LUA_TNIL;
}

bool CGlueCall::IsNilArgument(int index) const
{
    return ArgumentType(index) == LUA_TNIL;
}

bool CGlueCall::IsBooleanArgument(int index) const
{
    return ArgumentType(index) == LUA_TBOOLEAN;
}

bool CGlueCall::IsNumberArgument(int index) const
{
    return ArgumentType(index) == LUA_TNUMBER;
}

bool CGlueCall::IsStringArgument(int index) const
{
    return ArgumentType(index) == LUA_TSTRING;
}

bool CGlueCall::GetBooleanArgument(int index) const
{
    return HasArgument(index) && lua::ToBoolean(GetState(), index);
}

int CGlueCall::GetIntegerArgument(int index) const
{
    return HasArgument(index) ? lua::ToInteger(GetState(), index) : 0;
}

double CGlueCall::GetDoubleArgument(int index) const
{
    return HasArgument(index) ? lua::ToDouble(GetState(), index) : 0.0;
}

STRING CGlueCall::GetStringArgument(int index) const
{
    return HasArgument(index) ? lua::ToString(GetState(), index) : STRING();
}

void* CGlueCall::GetPointerArgument(int index) const
{
    return HasArgument(index) ? lua_touserdata(GetState(), index) : nullptr;
}

CGeneralID<1000> CGlueCall::GetIDArgument(int index) const
{
    return {GetIntegerArgument(index), GetIntegerArgument(index + 1)};
}

CVector3 CGlueCall::GetVector3Argument(int index) const
{
    return {GetFloatArgument(index), GetFloatArgument(index + 1), GetFloatArgument(index + 2)};
}

CVector4 CGlueCall::GetVector4Argument(int index) const
{
    return {GetVector3Argument(index), GetFloatArgument(index + 3)};
}

std::string_view CGlueCall::GetBytesArgument(int index) const
{
    return HasArgument(index) && lua::Reserve(GetState()) ? lua::ToBytes(GetState(), index) : std::string_view();
}

const char* CGlueCall::GetDirectBinaryOrStringArgument(int index, bool& isText, unsigned& length) const
{
    const std::string_view bytes = GetBytesArgument(index);
    if (bytes.data()) {
        isText = bytes.find('\0') == std::string_view::npos;
        length = static_cast<unsigned>(bytes.size());
    }
    return bytes.data();
}

bool CGlueCall::GetBinaryArgument(int index, CBinarySet* set) const
{
    const std::string_view bytes = GetBytesArgument(index);
    if (!Verify(set) || !bytes.data())
        return false;
    set->SetData({bytes.begin(), bytes.end()});
    return true;
}

bool CGlueCall::GetDataStorageArgument(int index, CDataStorage* storage, bool sections) const
{
    if (!Verify(storage && ArgumentType(index) == LUA_TTABLE))
        return false;
    CPropertyTableReader reader(*this);
    return sections ? reader.ReadSections(index, *storage) : reader.ReadSection(index, *storage, "[1]");
}

bool CGlueCall::RequirePropertiesArgument(int index, CDataStorage& properties) const
{
    if (GetDataStorageArgument(index, &properties))
        return true;
    Fail("prop data is nil.");
    return false;
}

CBase* CGlueCall::FindBase(const CGeneralID<1000>& id) const
{
    return FindObject(GetGlobalData(), id);
}

CFunctionObject* CGlueCall::FindFunctionObject(int index, int foid) const
{
    CBase* object = FindBase(index);
    return object ? object->GetFO(foid) : nullptr;
}

bool CGlueCall::EstimateTotalReturn(int count)
{
    return lua::Reserve(GetState(), count);
}

bool CGlueCall::BeginResult()
{
    if (!lua::Reserve(GetState()))
        return false;
    ++m_returnCount;
    return true;
}

int CGlueCall::Return(bool value)
{
    if (BeginResult())
        lua_pushboolean(GetState(), value);
    return m_returnCount;
}

int CGlueCall::Return(double value)
{
    if (BeginResult())
        lua_pushnumber(GetState(), value);
    return m_returnCount;
}

int CGlueCall::Return(const void* address)
{
    if (BeginResult())
        lua_pushlightuserdata(GetState(), const_cast<void*>(address));
    return m_returnCount;
}

int CGlueCall::Return(const CBinarySet* set)
{
    if (!Verify(set))
        return m_returnCount;
    const std::span<const uint8_t> bytes = set->GetBytes();
    return ReturnBytes({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int CGlueCall::Return(const CVector3& vector)
{
    return Return(vector.x, vector.y, vector.z);
}

int CGlueCall::Return(const CVector4& vector)
{
    return Return(vector.x, vector.y, vector.z, vector.w);
}

int CGlueCall::Return(const CMatrix4& matrix)
{
    for (const float element : matrix.m)
        Return(element);
    return m_returnCount;
}

int CGlueCall::ReturnBytes(std::string_view bytes)
{
    if (BeginResult())
        lua::PushString(GetState(), bytes);
    return m_returnCount;
}

int CGlueCall::ReturnZeroValues(int count)
{
    for (; count > 0 && BeginResult(); --count)
        lua_pushinteger(GetState(), 0);
    return m_returnCount;
}

} // namespace zarn
