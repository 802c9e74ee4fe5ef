#pragma once

#include "Base/BaseFunctionObjects/Script/ScriptManager.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Runs Lua statements. An error fails the test, with its message.
void RunLua(CScriptManager& script, std::string_view statements);

/// All the values of a Lua expression list as text, such as `1, 2.5, "a", true, nil`; empty for no values.
/// An error fails the test.
std::string EvalLua(CScriptManager& script, std::string_view expressions);

/// The same values as numbers, for comparing with a tolerance. One that is no number fails the test.
std::vector<double> EvalLuaNumbers(CScriptManager& script, std::string_view expressions);

/// An id as the two arguments that name it in Lua: "1000, 0".
std::string LuaID(const CGeneralID<1000>& id);

/// A test context whose page state runs Lua text:
///     EXPECT_EQ(Eval("ZARNGLUE.FindObject('door')"), LuaID(door->GetID()));
template <class Context = CGlobalData>
class CScriptContext : public CTestContext<Context> {
public:
    using CTestContext<Context>::CTestContext;

    CScriptManager& Script() const { return *this->GetContext()->GetScriptManager(); }

    void Execute(std::string_view statements) const { RunLua(Script(), statements); }
    std::string Eval(std::string_view expressions) const { return EvalLua(Script(), expressions); }
    std::vector<double> EvalNumbers(std::string_view expressions) const
    {
        return EvalLuaNumbers(Script(), expressions);
    }

    /// The id that an expression gives; the null id unless it starts with two numbers.
    CGeneralID<1000> EvalID(std::string_view expressions) const
    {
        const std::vector<double> values = EvalNumbers(expressions);
        if (values.size() < 2)
            return {};
        return {static_cast<int>(values[0]), static_cast<int>(values[1])};
    }
};

} // namespace zarn
