#include "Base/BaseFunctionObjects/Script/GlueCall.h"

#include "Base/BaseFramework/Objects/Base.h"
#include "Base/BaseFramework/Objects/GlobalData.h"
#include "Base/BaseFunctionObjects/Script/LuaStack.h"
#include "Base/BaseFunctionObjects/Script/PropertyTableReader.h"
#include "Base/BaseFunctionObjects/Script/ScriptPathStack.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Base/BaseLibrary/Core/Verify.h"
#include "Base/BaseLibrary/Math/ClientMatrix.h"
#include "Base/BaseLibrary/Math/ClientVector.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"

#include <cstdarg>
#include <cstdint>
#include <new>
#include <utility>

namespace zarn {

namespace {

constexpr const char* kPathTable = "ZARN_DYNAMIC_DATA";
constexpr const char* kPathFunction = "GetCurrentPath";
constexpr const char* kPathFunctionName = "ZARN_DYNAMIC_DATA.GetCurrentPath";

// The upvalues of the Lua function behind an engine function. The keys are Lua strings made once, at registration.
constexpr int kBindingUpvalue = 1;
constexpr int kContextKeyUpvalue = 2;
constexpr int kPathTableKeyUpvalue = 3;
constexpr int kPathFunctionKeyUpvalue = 4;
/// The engine's GetCurrentPath found last, held so that no other value takes its address while it is remembered.
constexpr int kPathFunctionUpvalue = 5;
constexpr int kUpvalueCount = 5;

/// The field of the table at `table` whose key is the value at `key`, with no metatable asked.
void PushRawField(lua_State* state, int table, int key)
{
    lua_pushvalue(state, key);
    lua_rawget(state, table);
}

/// Text as a STRING takes it from a C string: up to a NUL, and empty for none.
std::string_view UpToNul(std::string_view bytes)
{
    return bytes.data() ? bytes.substr(0, bytes.find('\0')) : std::string_view();
}

/// Whether the context's path is what setting it to `folder`, which is not empty, makes of it.
bool IsPathOfFolder(const STRING& path, std::string_view folder)
{
    const std::string_view text = path.View();
    if (folder.ends_with('/'))
        return text == folder;
    return text.size() == folder.size() + 1 && text.ends_with('/') && text.starts_with(folder);
}

} // namespace

/// An engine function as its Lua function holds it, in a userdata followed by its name. It remembers the context and
/// the path stack that it found last.
struct CGlueCall::SBinding {
    GlueFunction function;
    GlueContext context;
    bool hasFound = false;
    const void* foundAt = nullptr; ///< The address that GLOBALDATA held.
    unsigned liveGeneration = 0;
    CGlobalData* found = nullptr;
    CScriptPathStack::SFound pathStack;
    // Where the context's path was found to be the script's folder last: the context, as of which generation of live
    // contexts and change of its path, the top of the path stack and the encoding. It is that folder's while all hold.
    const CGlobalData* keptIn = nullptr;
    unsigned keptLiveGeneration = 0;
    unsigned keptPathChanges = 0;
    uint64_t keptSerial = 0;
    bool keptUTF8 = false;
    // The object and component found last, valid while no object left its id and no component link changed.
    const CGlobalData* objectContext = nullptr;
    CGeneralID<1000> objectID;
    int componentFoid = 0;
    unsigned linkGeneration = 0;
    CBase* object = nullptr;
    CFunctionObject* component = nullptr;

    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
};

/// The texts that a call with a context needs. They are handed from call to call with their storage, and each keeps
/// what it held: the same script folder and file, call after call, are neither copied nor compared again.
struct CGlueCall::SPaths {
    enum class PathChange { None, Kept, Exchanged };

    uint64_t serial = 0; ///< Of the top of the path stack that `folder` and `file` are; 0 for none.
    STRING folder;
    STRING file;
    /// The folder's path as the context holds it, or, while it is exchanged, the context's path before the call.
    STRING path;
    bool isFolderPath = false; ///< `path` is that of `folder`, but for its encoding flag.
    bool isUTF8 = false;       ///< The encoding flag of the folder's path in this call.
    PathChange change = PathChange::None;
    unsigned settings = 0; ///< The context's count of path settings on entry.
    std::unique_ptr<SPaths> nextSpare;

    /// Takes the folder and file that the script gave, unless they are those held.
    void Read(const CScriptPathStack::STop& top)
    {
        if (top.serial == 0 || top.serial != serial)
            ReadChanged(top);
    }

    void ReadChanged(const CScriptPathStack::STop& top)
    {
        serial = top.serial;
        if (file.View() != top.file)
            Assign(file, top.file);
        if (folder.View() != top.folder) {
            Assign(folder, top.folder);
            isFolderPath = false;
        }
    }

    void MakeFolderPath()
    {
        if (!isFolderPath) {
            path = folder;
            path.AppendStringAtLastIfNot("/");
            isFolderPath = true;
        }
        path.SetUTF8(isUTF8);
    }

    /// Without allocating, once the storage is large enough.
    static void Assign(STRING& text, std::string_view bytes)
    {
        text.Clear();
        text += bytes;
    }

    static std::unique_ptr<SPaths> Take()
    {
        std::unique_ptr<SPaths>& spares = Spares();
        std::unique_ptr<SPaths> paths = spares ? std::move(spares) : std::make_unique<SPaths>();
        spares = std::move(paths->nextSpare);
        return paths;
    }

    static void GiveBack(std::unique_ptr<SPaths> paths)
    {
        std::unique_ptr<SPaths>& spares = Spares();
        paths->change = PathChange::None;
        paths->nextSpare = std::move(spares);
        spares = std::move(paths);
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

void CGlueCall::PushFunction(lua_State* state, GlueFunction function, GlueContext context, std::string_view name)
{
    void* memory = lua_newuserdata(state, sizeof(SBinding) + name.size() + 1);
    auto* binding = new (memory) SBinding{function, context};
    name.copy(const_cast<char*>(binding->Name()), name.size());
    const_cast<char*>(binding->Name())[name.size()] = '\0';
    lua_pushstring(state, lua::kContextGlobal);
    lua_pushstring(state, kPathTable);
    lua_pushstring(state, kPathFunction);
    lua_pushnil(state);
    lua_pushcclosure(state, Enter, kUpvalueCount);
}

int CGlueCall::Enter(lua_State* state)
{
    auto& binding = *static_cast<SBinding*>(lua_touserdata(state, lua_upvalueindex(kBindingUpvalue)));
    try {
        CGlueCall call(state, binding);
        if (binding.context == GlueContext::Required && !Verify(call.GetGlobalData()))
            return 0;
        return binding.function(call);
    } catch (void*) {
        throw; // Lua raises its own errors by throwing a pointer to a private type.
    } catch (...) {
        LogDebug("Glue%s - exception.", binding.Name());
        return 0;
    }
}

CGlueCall::CGlueCall(lua_State* state, SBinding& binding)
    : CLuaScriptManager(state, nullptr),
      m_binding(binding),
      m_name(binding.Name()),
      m_argumentCount(lua_gettop(state)),
      m_roomEnd(m_argumentCount + LUA_MINSTACK)
{
    if (binding.context == GlueContext::Unused)
        return;
    const lua::CStackGuard stack(state, m_argumentCount);
    lua_pushglobaltable(state);
    const int globals = m_argumentCount + 1;
    // Only a script that reaches the registry can put something else there.
    const bool hasGlobals = lua_type(state, globals) == LUA_TTABLE;
    SetGlobalData(FindCallingContext(binding, hasGlobals ? ReadContextGlobal(globals) : nullptr));
    if (GetGlobalData())
        EnterScriptFolder(binding, globals);
}

CGlueCall::~CGlueCall()
{
    if (!m_paths)
        return;
    LeaveScriptFolder();
    SPaths::GiveBack(std::move(m_paths));
}

/// The address that the global GLOBALDATA holds, read as lua::PushKeyedField reads it, and left on the stack above
/// the table of globals at `globals`. A userdata is there, so only for anything else is its type asked.
const void* CGlueCall::ReadContextGlobal(int globals) const
{
    lua_State* state = GetState();
    PushRawField(state, globals, lua_upvalueindex(kContextKeyUpvalue));
    const void* address = lua_touserdata(state, -1);
    if (!address && lua_isnil(state, -1)) {
        lua::PushKeyedFieldOfMetatable(state, globals, lua_upvalueindex(kContextKeyUpvalue));
        address = lua_touserdata(state, -1);
    }
    return address;
}

/// The live context at `address`, if any.
CGlobalData* CGlueCall::FindCallingContext(SBinding& binding, const void* address)
{
    // Read first: a change after it is seen by the next call.
    const unsigned generation = CGlobalData::GetLiveGeneration();
    if (!binding.hasFound || address != binding.foundAt || generation != binding.liveGeneration) {
        binding.found = CGlobalData::FindLive(address);
        binding.foundAt = address;
        binding.liveGeneration = generation;
        binding.hasFound = true;
    }
    return binding.found;
}

/// Asks the script where it lives, and makes its folder the context's current path for the call.
void CGlueCall::EnterScriptFolder(SBinding& binding, int globals)
{
    m_paths = SPaths::Take();
    SPaths& paths = *m_paths;

    // Read as lua::PushKeyedField reads them; the engine's own GetCurrentPath is there, so its type is not asked.
    lua_State* state = GetState();
    const int pathTable = globals + 2; // Above the value of GLOBALDATA.
    const int pathKey = lua_upvalueindex(kPathTableKeyUpvalue);
    const int functionKey = lua_upvalueindex(kPathFunctionKeyUpvalue);
    PushRawField(state, globals, pathKey);
    int type = lua_type(state, pathTable);
    if (type == LUA_TNIL) {
        lua::PushKeyedFieldOfMetatable(state, globals, pathKey);
        type = lua_type(state, pathTable);
    }
    // The stack that the engine gave the startup script is read without a call.
    const CScriptPathStack* pathStack = nullptr;
    if (type == LUA_TTABLE) {
        PushRawField(state, pathTable, functionKey);
        pathStack = OfPathFunction(binding);
        if (!pathStack && lua_isnil(state, -1)) {
            lua::PushKeyedFieldOfMetatable(state, pathTable, functionKey);
            pathStack = OfPathFunction(binding);
        }
    } else {
        lua_pushnil(state);
    }
    const CScriptPathStack::STop* top = pathStack ? pathStack->GetTextTop() : nullptr;
    CScriptPathStack::STop answer;
    if (!top) {
        if (!Verify(lua_isfunction(state, -1)) || !CallAndReport(kPathFunctionName, 0, 2, true)) {
            paths.Read({});
            return;
        }
        answer = {UpToNul(lua::ToBytes(state, -2)), UpToNul(lua::ToBytes(state, -1))};
        top = &answer;
    }
    paths.Read(*top);
    if (paths.folder.empty())
        return;

    CGlobalData& context = *GetGlobalData();
    paths.settings = context.GetCurrentPathSettings();
    paths.isUTF8 = STRING::UTF8Encoding;
    const unsigned changes = context.GetCurrentPathChanges();
    if (&context == binding.keptIn && binding.liveGeneration == binding.keptLiveGeneration &&
        changes == binding.keptPathChanges && paths.serial != 0 && paths.serial == binding.keptSerial &&
        paths.isUTF8 == binding.keptUTF8) {
        paths.change = SPaths::PathChange::Kept;
        return;
    }
    const STRING& current = context.GetCurrentPath();
    if (current.IsUTF8() == paths.isUTF8 && IsPathOfFolder(current, paths.folder)) {
        paths.change = SPaths::PathChange::Kept;
        binding.keptIn = &context;
        binding.keptLiveGeneration = binding.liveGeneration;
        binding.keptPathChanges = changes;
        binding.keptSerial = paths.serial;
        binding.keptUTF8 = paths.isUTF8;
        return;
    }
    paths.MakeFolderPath();
    context.ExchangeCurrentPath(paths.path);
    paths.change = SPaths::PathChange::Exchanged;
}

/// The path stack of the value on top when it is the engine's GetCurrentPath, and otherwise null. The one found last
/// is known by its address alone.
const CScriptPathStack* CGlueCall::OfPathFunction(SBinding& binding) const
{
    lua_State* state = GetState();
    if (binding.pathStack.function && lua_topointer(state, -1) == binding.pathStack.function)
        return binding.pathStack.stack;
    const CScriptPathStack* stack = CScriptPathStack::OfGetCurrentPath(state, -1, binding.pathStack);
    if (stack) {
        lua_pushvalue(state, -1);
        lua_replace(state, lua_upvalueindex(kPathFunctionUpvalue));
    }
    return stack;
}

/// Puts back the path that the context had before the call. When something set the path meanwhile, the path from
/// before is set over it.
void CGlueCall::LeaveScriptFolder()
{
    SPaths& paths = *m_paths;
    if (paths.change == SPaths::PathChange::None)
        return;
    CGlobalData& context = *GetGlobalData();
    if (context.GetCurrentPathSettings() != paths.settings) {
        // Kept, the path before the call was the folder's own.
        if (paths.change == SPaths::PathChange::Kept)
            paths.MakeFolderPath();
        context.SetCurrentPath(paths.path);
        paths.isFolderPath = paths.change == SPaths::PathChange::Kept;
    } else if (paths.change == SPaths::PathChange::Exchanged) {
        context.ExchangeCurrentPath(paths.path);
    }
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
    if (!HasArgument(index) || !HasArgument(index + 1))
        return {GetIntegerArgument(index), GetIntegerArgument(index + 1)};
    return {lua::ToInteger(GetState(), index), lua::ToInteger(GetState(), index + 1)};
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
    return HasArgument(index) && MakeRoom() ? lua::ToBytes(GetState(), index) : std::string_view();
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
    CFunctionObject* component = nullptr;
    FindBaseAndComponent(index, foid, component);
    return component;
}

CBase* CGlueCall::FindBaseAndComponent(int index, int foid, CFunctionObject*& component) const
{
    const CGeneralID<1000> id = GetIDArgument(index);
    // Read first: a change after it is seen by the next call.
    const unsigned generation = CFunctionObject::GetLinkGeneration();
    SBinding& binding = m_binding;
    if (binding.object && id == binding.objectID && GetGlobalData() == binding.objectContext &&
        foid == binding.componentFoid && generation == binding.linkGeneration) {
        component = binding.component;
        return binding.object;
    }
    CBase* object = FindBase(id);
    component = object ? object->GetFO(foid) : nullptr;
    binding.object = object;
    binding.objectContext = GetGlobalData();
    binding.objectID = id;
    binding.componentFoid = foid;
    binding.linkGeneration = generation;
    binding.component = component;
    return object;
}

bool CGlueCall::EstimateTotalReturn(int count)
{
    return MakeRoom(count);
}

bool CGlueCall::MakeRoom(int count) const
{
    const bool isSmall = count >= 0 && count <= LUA_MINSTACK;
    const int end = lua_gettop(GetState()) + (isSmall ? count : 0) + lua::kScratchSlots;
    if (isSmall && end <= m_roomEnd)
        return true;
    if (!lua::Reserve(GetState(), count))
        return false;
    m_roomEnd = isSmall ? end : m_roomEnd;
    return true;
}

bool CGlueCall::BeginResult()
{
    if (!MakeRoom())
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

int CGlueCall::ReturnNumbers(std::span<const float> numbers)
{
    const int count = static_cast<int>(numbers.size());
    if (!MakeRoom(count))
        return m_returnCount;
    for (const float number : numbers)
        lua_pushnumber(GetState(), number);
    m_returnCount += count;
    return m_returnCount;
}

int CGlueCall::Return(const CVector3& vector)
{
    // As ReturnNumbers, for the most common of results.
    constexpr int kCount = 3;
    if (!MakeRoom(kCount))
        return m_returnCount;
    lua_State* state = GetState();
    lua_pushnumber(state, vector.x);
    lua_pushnumber(state, vector.y);
    lua_pushnumber(state, vector.z);
    m_returnCount += kCount;
    return m_returnCount;
}

int CGlueCall::Return(const CVector4& vector)
{
    const float numbers[] = {vector.x, vector.y, vector.z, vector.w};
    return ReturnNumbers(numbers);
}

int CGlueCall::Return(const CMatrix4& matrix)
{
    return ReturnNumbers(matrix.m);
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
