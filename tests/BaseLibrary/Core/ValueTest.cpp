/*
 * Checks the small value types: result codes, number conversion, flags, ids and a two-way map. The
 * flag tests set bits or words and clear them again, because the number of clears needed shows the
 * counts behind them. Where a misuse is expected, the log capture counts the failed check.
 */
#include "Base/BaseLibrary/Core/Numbers.h"
#include "Include/EnumFlag.h"
#include "Include/FlagGuard.h"
#include "Include/GeneralID.h"
#include "Include/Result.h"
#include "Include/SimpleFlag.h"
#include "Include/UniqueMap.h"
#include "Include/WordFlag.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarn {
namespace {

TEST(Result, OnlyTheLowHalfDecides)
{
    // 6 goes into the high half and 10002 is 0x2712, giving 0x62712. Only the low half is compared
    // with 10000, so 0x10001 succeeds.
    EXPECT_EQ(MakeResult(6, 10002), 0x62712u);
    for (const Result result : {0u, 9999u, 0x10001u})
        EXPECT_TRUE(IsSucceeded(result)) << result;
    for (const Result result : {10000u, 0xFFFFu, 0x62712u})
        EXPECT_TRUE(IsFailed(result)) << result;
}

TEST(WrapToInteger, TruncatesAndWraps)
{
    // The fraction goes first and the rest wraps modulo 2^32, so 4294967301.5 becomes 5. 2^63 +
    // 2048 does not even fit a signed 64-bit integer, and 1e300 is a multiple of 2^32; values that
    // are not finite give 0.
    const std::pair<double, int32_t> cases[] = {
        {2.75, 2},
        {-2.75, -2},
        {4294967295.0, -1},
        {4294967301.5, 5},
        {-2147483649.0, INT32_MAX},
        {0x1p63 + 2048, 2048},
        {1e300, 0},
        {NAN, 0},
        {-INFINITY, 0},
    };
    for (const auto& [number, integer] : cases)
        EXPECT_EQ(WrapToInteger(number), integer) << number;
    EXPECT_EQ(WrapToInteger<uint8_t>(-1.5), 255);
    EXPECT_EQ(WrapToInteger<int64_t>(-5e9), -5'000'000'000);
}

struct SWatchedFlag : CFlag<uint16_t> {
    using Calls = std::vector<std::pair<unsigned, bool>>;
    Calls calls;
    void FlagChanged(uint16_t bits, bool set) override { calls.emplace_back(bits, set); }
};

TEST(Flag, ABitStaysSetUntilEveryUserHasClearedIt)
{
    CFlag<unsigned> flag;
    flag.ResetFlag(0x4); // Never set: must leave no debt behind.
    flag.SetFlag(0x80000005);
    {
        const CFlagGuard guard(flag, 0x7u);
        EXPECT_EQ(flag.GetFlag(), 0x80000007u);
    }
    EXPECT_EQ(flag.GetFlag(), 0x80000005u);

    // Bits 0 and 2 now have two users each. Clearing 0x80000004 leaves bit 2 with one; the true
    // below drops both users of bit 0 at once.
    flag.SetFlag(0x5);
    flag.ResetFlag(0x80000004);
    EXPECT_EQ(flag.GetFlag(), 0x5u);
    flag.ResetFlag(0x1, true);
    flag.ResetFlag(0x4);
    EXPECT_EQ(flag.GetFlag(), 0u);
}

TEST(Flag, ACopyKeepsTheCountsOfItsOwn)
{
    CFlag<uint16_t> flag;
    for (int user = 0; user < 3; ++user)
        flag.SetFlag(0x8002);
    const CFlag<uint16_t> copy(&flag);

    flag.ResetFlag(0x8002);
    flag.ResetFlag(0x8002);
    EXPECT_EQ(flag.GetFlag(), 0x8002);
    flag.ResetFlag(0x2);
    EXPECT_EQ(flag.GetFlag(), 0x8000);

    CFlag<uint16_t> assigned;
    assigned = copy;
    flag.ResetFlag(0x8000, true);
    const CFlag<uint16_t>* copies[] = {&copy, &assigned};
    for (const CFlag<uint16_t>* held : copies) {
        // Two clears out of three must leave the bits set; a copy that took only the bits and not
        // the counts would lose them at the first.
        CFlag<uint16_t> same(held);
        for (int user = 0; user < 2; ++user)
            same.ResetFlag(0x8002);
        EXPECT_EQ(same.GetFlag(), 0x8002);
        same.ResetFlag(0x2);
        EXPECT_EQ(same.GetFlag(), 0x8000);
    }
    EXPECT_EQ(flag.GetFlag(), 0);
}

TEST(Flag, ReportsWholeArgumentsExceptSetsThatCountNothing)
{
    SWatchedFlag flag;
    flag.SetFlagQuietly(0x1);
    // With true, only bits not yet set are counted: bit 1 here and none in the next call, which is
    // therefore not reported. Clearing 0x8 is reported although it was never set.
    flag.SetFlag(0x3, true);
    flag.SetFlag(0x1, true);
    flag.ResetFlag(0x8);
    flag.ResetFlagQuietly(0x3);
    EXPECT_EQ(flag.calls, (SWatchedFlag::Calls{{0x3, true}, {0x8, false}}));
    EXPECT_EQ(flag.GetFlag(), 0);
}

TEST(Flag, CountsWords)
{
    CFlag<STRING> flag;
    flag.SetFlag("b  a");
    flag.SetFlag("b");
    // The word a is already set, so true adds no user and one clear removes it.
    flag.SetFlag("a", true);
    EXPECT_EQ(flag.GetFlag(), "a b");
    flag.ResetFlag("a b");
    EXPECT_EQ(flag.GetFlag(), "b");
}

TEST(SimpleFlag, DoesNotCountAndReportsEveryCall)
{
    struct : CSimpleFlag<uint8_t> {
        SWatchedFlag::Calls calls;
        void FlagChanged(uint8_t bits, bool set) override { calls.emplace_back(bits, set); }
    } flag;
    flag.SetFlag(0x81);
    flag.SetFlag(0x1);
    flag.ResetFlag(0x3);
    EXPECT_EQ(flag.GetFlag(), 0x80);
    EXPECT_EQ(flag.calls, (SWatchedFlag::Calls{{0x81, true}, {0x1, true}, {0x3, false}}));
}

TEST(EnumFlag, ReportsAFlagThatOverlapsTheValue)
{
    enum Property { kOverlapping = 0x3, kClamp = 0x10 };
    CLogCapture log;
    // The value takes the bits of 15, the low four. kClamp lies outside them, while kOverlapping
    // lies within and is reported when asked for.
    CEnumFlag<Property, 15> flags(0x13u);
    EXPECT_TRUE(flags & kClamp);
    flags.ResetFlag(kClamp);
    EXPECT_EQ(flags.GetWord(), 0x3u);
    EXPECT_EQ(log.FailedChecks(), 0);
    EXPECT_TRUE(flags & kOverlapping);
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(GeneralID, OrdersBySlotFirstAndHasNoIndexBelowTheFirst)
{
    CLogCapture log;
    EXPECT_LT(CGeneralID<1>(1, 9), CGeneralID<1>(2, 0));
    EXPECT_LT(CGeneralID<1>(2, -1), CGeneralID<1>(2, 0));
    EXPECT_EQ(CGeneralID<1000>(1004, 7).ConvertToIndex(), 4);
    // 5 lies below the first slot, 1000, while 1004 gives 4.
    EXPECT_EQ(CGeneralID<1000>(5, 0).ConvertToIndex(), -1);
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(UniqueMap, KeepsBothSidesUnique)
{
    CUniqueMap<int, int> map;
    EXPECT_TRUE(map.Insert(1, 2));
    EXPECT_FALSE(map.Insert(3, 2));
    EXPECT_FALSE(map.Insert(1, 4));

    int found = 0;
    EXPECT_TRUE(map.FindByValue(2, found));
    EXPECT_EQ(found, 1);
    // 1 is only a key here; deleting by value 2 frees both sides for a new pair.
    EXPECT_FALSE(map.DeleteByValue(1));
    EXPECT_TRUE(map.DeleteByValue(2));
    EXPECT_FALSE(map.FindByKey(1, found));
    EXPECT_TRUE(map.Insert(3, 2));
}

} // namespace
} // namespace zarn
