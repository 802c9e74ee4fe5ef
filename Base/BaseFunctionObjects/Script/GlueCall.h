#pragma once

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"

#include <memory>
#include <span>
#include <string_view>

namespace zarn {

class CBase;
class CBinarySet;
class CFunctionObject;
class CMatrix4;
class CScriptPathStack;
class CVector3;
class CVector4;

/// One call from a script into an engine function, which reads, finds, calls and returns:
///
///     int GlueGetInstanceName(CGlueCall& call)
///     {
///         const CBase* object = call.FindBase(1);
///         if (!object)
///             return call.Fail("can not find pBase.");
///         return call.Return(object->GetInstanceName(false));
///     }
///
/// The function is listed in a table of SGlueFunction. Unless its row says otherwise it runs only with a context, so
/// GetGlobalData() is not null, and meanwhile the context's current path is the calling script's folder. An exception
/// that leaves it is logged, and the script gets no results; a Lua error passes. Later layers add their own look-ups
/// as free functions of (call, index).
///
/// Every call of every engine function comes this way, so what each call does is kept cheap when nothing changes:
/// the context that GLOBALDATA names is looked up again only when it or the set of live contexts changes, the script's
/// folder is read off the startup script's CScriptPathStack without a call into Lua, its path is traded into the
/// context without a copy, and a result asks Lua for stack room only beyond the room that Lua gives every C function.
/// Made on the stack of the Lua function behind the engine function, GL thread or the thread of a loader's own state.
class CGlueCall final : public CLuaScriptManager {
public:
    /// Pushes the Lua function by which scripts call `function`, under `name` in its log lines. Raises Lua's memory
    /// error.
    static void PushFunction(lua_State* state, GlueFunction function, GlueContext context, std::string_view name);

    ~CGlueCall() override;

    /// The file name of the calling script; empty when unknown.
    const STRING& GetCurrentScriptFile() const;
    /// Records an object as created by the calling script, so that it is deleted with the page.
    void RecordCreatedObject(const CGeneralID<1000>& id) const;

    /// Logs "Glue<name> - " and the reason. Answers 0, no results.
    [[gnu::format(printf, 2, 3)]] int Fail(const char* format, ...) const;

    // Arguments count from 1. One that is missing or of another type reads as 0, "", false or null.

    int GetArgumentCount() const { return m_argumentCount; }
    bool IsNilArgument(int index) const;
    bool IsBooleanArgument(int index) const;
    bool IsNumberArgument(int index) const;
    /// A number is not a string here.
    bool IsStringArgument(int index) const;

    bool GetBooleanArgument(int index) const;
    int GetIntegerArgument(int index) const;
    unsigned GetUnsignedArgument(int index) const { return static_cast<unsigned>(GetIntegerArgument(index)); }
    double GetDoubleArgument(int index) const;
    float GetFloatArgument(int index) const { return static_cast<float>(GetDoubleArgument(index)); }
    STRING GetStringArgument(int index) const;
    /// Any userdata of the script's: compare it with something known before reading through it.
    void* GetPointerArgument(int index) const;

    /// These take two, three and four arguments.
    CGeneralID<1000> GetIDArgument(int index) const;
    CVector3 GetVector3Argument(int index) const;
    CVector4 GetVector4Argument(int index) const;

    /// All the bytes of a string or a number, zero bytes too; valid during the call. Null data for other values.
    std::string_view GetBytesArgument(int index) const;
    /// The same bytes. `isText` tells that none of them is zero.
    const char* GetDirectBinaryOrStringArgument(int index, bool& isText, unsigned& length) const;
    /// Makes the same bytes the content of `set`.
    bool GetBinaryArgument(int index, CBinarySet* set) const;

    /// Reads a property table or, with `sections` false, a plain list into the section "[1]".
    /// A failed check and false when the argument is no table, or nests too deep.
    bool GetDataStorageArgument(int index, CDataStorage* storage, bool sections = true) const;
    /// For a function that cannot go on without its property table: false, after the line "prop data is nil.",
    /// when the argument is none.
    bool RequirePropertiesArgument(int index, CDataStorage& properties) const;

    // The object whose id is in the arguments `index` and `index` + 1, and its components. Null, silently, for none.

    CBase* FindBase(int index) const { return FindBase(GetIDArgument(index)); }
    CBase* FindBase(const CGeneralID<1000>& id) const;
    CFunctionObject* FindFunctionObject(int index, int foid) const;
    /// The object, and in `component` what its GetFO(foid) answers. The function remembers both until an object
    /// leaves its id or any component link changes, so that a script that asks about the same object again and again
    /// finds it and its component without a search.
    CBase* FindBaseAndComponent(int index, int foid, CFunctionObject*& component) const;

    template <class T>
    T* FindComponent(int index, int foid) const
    {
        return dynamic_cast<T*>(FindFunctionObject(index, foid));
    }

    // Results. Each adds to those before it and answers how many there are now.

    int Return(bool value);
    int Return(int value) { return Return(static_cast<double>(value)); }
    int Return(unsigned value) { return Return(static_cast<double>(value)); }
    int Return(double value);
    int Return(const STRING& text) { return ReturnBytes(text); }
    int Return(const char* text) { return ReturnBytes(text ? text : ""); }
    int Return(const void* address);
    /// The set's content as one string.
    int Return(const CBinarySet* set);
    int Return(const CGeneralID<1000>& id) { return Return(id.ID, id.ContextID); }
    int Return(const CVector3& vector);
    int Return(const CVector4& vector);
    /// Sixteen numbers in storage order.
    int Return(const CMatrix4& matrix);

    template <class First, class Second, class... Rest>
    int Return(const First& first, const Second& second, const Rest&... rest)
    {
        Return(first);
        return Return(second, rest...);
    }

    int ReturnBytes(std::string_view bytes);
    int ReturnZeroValues(int count);
    int GetReturnCount() const { return m_returnCount; }

    /// True when `count` more results fit. Each Return makes its own room, so this only saves growing by steps.
    bool EstimateTotalReturn(int count);

private:
    struct SBinding;
    struct SPaths;

    /// The Lua function behind every engine function.
    static int Enter(lua_State* state);

    CGlueCall(lua_State* state, SBinding& binding);

    // `globals` is where the table of globals lies on the stack.
    const void* ReadContextGlobal(int globals) const;
    static CGlobalData* FindCallingContext(SBinding& binding, const void* address);
    void EnterScriptFolder(SBinding& binding, int globals);
    const CScriptPathStack* OfPathFunction(SBinding& binding) const;
    void LeaveScriptFolder();
    bool HasArgument(int index) const { return index >= 1 && index <= m_argumentCount; }
    int ArgumentType(int index) const;
    /// As lua::Reserve, and free while the room that is known suffices.
    bool MakeRoom(int count = 0) const;
    bool BeginResult();
    int ReturnNumbers(std::span<const float> numbers);

    SBinding& m_binding;
    const char* m_name;
    int m_argumentCount;
    int m_returnCount = 0;
    mutable int m_roomEnd;           ///< The stack is known to have room up to here.
    std::unique_ptr<SPaths> m_paths; ///< Null without a context.
};

} // namespace zarn
