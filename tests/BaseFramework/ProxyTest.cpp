/*
 * Checks that proxies made from the same text don't disturb each other when one of them goes,
 * above all in the UTF-8 mark of the name.
 */
#include "Base/BaseFramework/Objects/Proxy.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarn {
namespace {

STRING Encoded(const char* text, bool utf8)
{
    STRING name(text);
    name.SetUTF8(utf8);
    return name;
}

TEST(Proxy, KeepsItsNameAndItsEncodingWhileOtherProxiesOfThatTextComeAndGo)
{
    const CTestContext<> test;
    const STRING utf8 = Encoded("models/cube.hwm", true);
    const STRING ansi = Encoded("models/cube.hwm", false);

    auto first = std::make_unique<CProxy>(test.GetContext(), utf8);
    auto second = std::make_unique<CProxy>(test.GetContext(), ansi);
    auto third = std::make_unique<CProxy>(test.GetContext(), utf8);
    const CProxy other(test.GetContext(), Encoded("models/cone.hwm", true));
    // Destroying the first holder of the UTF-8 name must leave the third proxy's name whole, while
    // the ANSI proxy made between them keeps its own mark.
    first.reset();
    EXPECT_EQ(third->GetName(), "models/cube.hwm");
    EXPECT_TRUE(third->GetName().IsUTF8());
    EXPECT_FALSE(second->GetName().IsUTF8());
    EXPECT_EQ(other.GetName(), "models/cone.hwm");

    // After this no proxy with that text is left, so the next one must not inherit the UTF-8 mark
    // of the earlier ones.
    third.reset();
    second.reset();
    const CProxy again(test.GetContext(), ansi);
    EXPECT_EQ(again.GetName(), "models/cube.hwm");
    EXPECT_FALSE(again.GetName().IsUTF8());
    EXPECT_EQ(again.GetNameForCollector(), "models/cube.hwm");
}

} // namespace
} // namespace zarn
