/*
 * Checks how a cache of proxies ages its entries by the context's clock, and what it answers to an
 * insert it can't accept. Each test builds its own context and cache, so no entry or time carries
 * over.
 */
#include "Base/BaseFramework/Objects/ProxyManager.h"
#include "tests/Support/BaseFramework/TestContext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(ProxyManager, DiscardsIdleProxiesAtItsNextCheck)
{
    CTestContext<> test;
    CProxyManager cache(test.GetContext(), 10000);
    const auto runAfter = [&](uint32_t milliseconds) {
        test.RunFrames(1, milliseconds);
        cache.Run();
    };
    for (const char* name : {"early", "late", "idle"})
        cache.Insert(std::make_unique<CProxy>(test.GetContext(), name));
    auto busy = std::make_unique<CProxy>(test.GetContext(), "busy");
    CProxy& used = *busy;
    cache.Insert(std::move(busy));

    // The limit is 10000 ms, yet "late" can still be deleted at 10998 ms, because removal waits
    // for a check. One more millisecond, 1000 after the run at 9999, brings that check. "busy" was
    // stamped at 9999 and outlives it.
    runAfter(9999);
    EXPECT_TRUE(cache.Delete("early"));
    used.TimeStamp();
    runAfter(999);
    EXPECT_TRUE(cache.Delete("late"));
    runAfter(1);
    EXPECT_FALSE(cache.Delete("idle"));
    EXPECT_EQ(cache.Extract("busy").get(), &used);
}

TEST(ProxyManager, LeavesARefusedProxyWithItsCaller)
{
    struct CNumberedProxy : CProxy {
        using CProxy::CProxy;
        STRING GetNameForCollector() const override { return GetName() + "1"; }
    };

    const CTestContext<> test;
    CProxyManager cache(test.GetContext(), 10000);
    EXPECT_EQ(cache.Insert(std::make_unique<CProxy>(test.GetContext(), "model1")), RESULT_OK);
    auto second = std::make_unique<CNumberedProxy>(test.GetContext(), "model");
    // "model" with "1" appended collides with the stored "model1". std::move only offers the
    // pointer, so a refused insert must leave it filled.
    EXPECT_EQ(cache.Insert(std::move(second)), RESULT_EXISTS);
    EXPECT_TRUE(second);
    EXPECT_EQ(cache.Extract("model1")->GetName(), "model1");
    EXPECT_EQ(cache.Insert(std::unique_ptr<CProxy>()), RESULT_FAIL);
}

} // namespace
} // namespace zarn
