/*
 * Turns Lua tables into entries of a data storage and checks the bytes written for each kind of
 * element. The fixture assigns a table to a Lua global, opens it for reading, converts it and
 * closes it again. Most checks then read entry A back; others look at whether the conversion as a
 * whole succeeded. The last two tests convert what a Lua function returns and single lists.
 */
#include "Base/BaseFramework/Messages/BinaryPacketMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Streams/BinarySetForPacket.h"
#include "tests/Support/BaseFramework/ScriptContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::string_literals;

class PropertyTable : public testing::Test, public CScriptContext<> {
protected:
    // Returns whether the whole table was converted. Reading ends after a failure too, so a test
    // can convert several tables in turn.
    bool Convert(const std::string& table)
    {
        Execute("properties = " + table);
        EXPECT_TRUE(Script().StartReadingTable("properties"));
        const bool complete = Script().PushCurrentTableIntoStorage(&storage);
        Script().EndReadingTable();
        return complete;
    }

    // The array part names the entry and the field of that name holds its list. The cast relies on
    // the storage keeping a CBinarySet for the entry.
    std::string BytesOf(const std::string& list)
    {
        EXPECT_TRUE(Convert("{ 'A', A = " + list + " }"));
        return AsText(static_cast<CBinarySet*>(storage.GetData("A", true))->GetBytes());
    }

    CDataStorage storage;
};

TEST_F(PropertyTable, WritesEachKindOfElement)
{
    // Two cases share these bytes, one with the table in place and one with it in a file. Only the
    // first has an extra 5, which must therefore leave no trace.
    const std::string nested = "d\1\0\0\0"s + "u\1\0\0\0aK"s + "d\1\0\0\0b\1b\0"s + "u\2\0\0\0ib\1"s;
    const std::string script = folder.Write("nested.lua", "data = { 'K', K = { true } }");
    // In { 100, -2.5 } the first number is the character code of the type, here d, and the value
    // is cut to -2 in four bytes. Integers keep their low bytes: 257 written as 121, which is y,
    // becomes 1. The s suffix keeps the zero bytes in the expected text.
    const std::pair<std::string, std::string> cases[] = {
        {"{ 1, true, 'x' }", "l\0\0\0\0\0\0\xF0\x3F"s + "b\1u\1\0\0\0ax"s},
        {"{ nil, false }", "l\0\0\0\0\0\0\0\0b\0"s},
        {"{ { 100, -2.5 }, { 115, 0x10203 }, { 121, 257 } }", "d\xFE\xFF\xFF\xFFs\3\2y\1"s},
        {"{ { 117, 0xFF000001 }, { 111, -1 }, { 102, 2 } }", "u\1\0\0\xFFo\xFF\xFF\xFF\xFF"s + "f\0\0\0\x40"s},
        {"{ { 114, 255, 256, 1, 128 } }", "o\x80\1\0\xFF"s},
        {R"({ { 116, 'x\0y' } })", "ax\0y"s},
        {"{ { 2, { true, { 2, { false } } } }, { 99, 1 }, print, true }", "b\1b\0b\1"s},
        {"{ { 0, { 'K', 5, K = { true } } } }", nested},
        {"{ { 1, [[" + script + "]] } }", nested},
        {"{ { 1, 'missing.lua' }, true }", "d\0\0\0\0b\1"s},
        {"nil", ""},
        {"setmetatable({}, { __len = function() return 2 end, __index = function(_, i) return i == 1 or error() end })",
         "b\1l\0\0\0\0\0\0\0\0"s},
    };
    for (const auto& [list, bytes] : cases)
        EXPECT_EQ(BytesOf(list), bytes) << list;

    BytesOf("{ 7.9 }");
    EXPECT_EQ(storage.GetData("A", true)->Read<int>(), 7);
}

TEST_F(PropertyTable, TakesRawBytesOnlyFromALivePacket)
{
    CBinarySetForPacket packet(false, true, false);
    packet.WriteArray(3, "xyz", true);
    {
        // The payload lives only in this block, while the script keeps size and address in
        // globals. The same list must therefore write nothing after the block.
        CBinaryPacketMessageData payload(&packet);
        Script().SetValue("packet", static_cast<void*>(&payload));
        Execute("size, address = ZARNGLUE.GetBinary(packet)");
        EXPECT_EQ(BytesOf("{ { 105, size, address } }"), "axyz");
        EXPECT_EQ(BytesOf("{ { 105, size + 1, address }, { 105, -1, address }, { 105, 1, GLOBALDATA } }"), "");
    }
    EXPECT_EQ(BytesOf("{ { 105, size, address } }"), "");
}

TEST_F(PropertyTable, EndlessNestingEndsTheWholeConversion)
{
    const std::string script = folder.Path("loop.lua");
    folder.Write("loop.lua", "local self = { 1, [[" + script + "]] } data = { 'A', A = { self, self } }");
    // Each structure refers to itself twice, so stopping only the deepest branch would leave
    // visits that double with each level. A single failed check shows that the first stop ended
    // everything.
    Execute("list = {} list[1], list[2] = { 2, list }, { 2, list } "
            "sections = { 'A' } sections.A = { { 0, sections }, { 0, sections } }");

    for (const std::string& table : {"{ 'A', A = list }"s, "sections"s, "{ 'A', A = { { 1, [[" + script + "]] } } }"}) {
        log.Clear();
        EXPECT_FALSE(Convert(table)) << table;
        EXPECT_EQ(log.FailedChecks(), 1) << table;
    }
}

TEST_F(PropertyTable, CanComeFromAFunction)
{
    auto& script = dynamic_cast<CLuaScriptManager&>(Script());
    Execute("function make(n, context, id, contextId) return { 'A', A = { n + id + contextId } } end");
    // The function adds its argument and both parts of the id: 1 + 1000 + 20 gives 1021.
    EXPECT_TRUE(script.PushDataIntoStorage(&storage, 1, "make", GetContext(), {1000, 20}));
    EXPECT_EQ(storage.GetData("A", true)->Read<int>(), 1021);
    EXPECT_FALSE(script.PushDataIntoStorage(&storage, 1, "error", GetContext(), {}));
}

TEST_F(PropertyTable, AListCanBeReadByItself)
{
    auto& script = dynamic_cast<CLuaScriptManager&>(Script());
    Execute("list = { true, inner = { 5 } } inner = { 6 }");
    ASSERT_TRUE(script.StartReadingTable("list"));
    // The name inner is both a field of the open table, holding 5, and a global, holding 6; the
    // flag chooses between them.
    for (const auto& [fromTable, value] : {std::pair{true, 5}, {false, 6}}) {
        EXPECT_TRUE(script.PushTableIntoStorage(&storage, "inner", fromTable));
        EXPECT_EQ(storage.GetData("inner", true)->Read<int>(), value);
    }
    CBinarySet stream;
    EXPECT_TRUE(script.PushTableIntoParamSet(&stream));
    EXPECT_EQ(AsText(stream.GetBytes()), "b\1");
    script.EndReadingTable();
}

} // namespace
} // namespace zarn
