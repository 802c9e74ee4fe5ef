/*
 * Checks the small value types and collectors: how vectors, matrices and boxes are streamed, how
 * colours convert, and how statistics and the sorter treat their input. Streaming is tested
 * against a list of plain numbers, so a change in component order or count shows up. The
 * statistics tests insert values step by step into one object, so each expectation depends on the
 * inserts before it.
 */
#include "Base/BaseLibrary/Math/ClientColor.h"
#include "Base/BaseLibrary/Math/GeneralSorter.h"
#include "Base/BaseLibrary/Math/Statistics.h"
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace zarn {
namespace {

/// The value is streamed as these numbers and nothing else, both ways.
template <typename T, typename Number>
void ExpectStreamedAs(const T& value, std::initializer_list<Number> numbers)
{
    CBinarySet written, expected;
    written << value;
    for (const Number number : numbers)
        expected << number;
    EXPECT_TRUE(written == expected);

    // Reading starts from the expected bytes, not the written ones, so a mistake made alike in
    // both directions cannot cancel out.
    T read;
    expected >> read;
    EXPECT_EQ(read, value);
}

TEST(MathValues, AreStreamedAsTheirComponentsInOrder)
{
    ExpectStreamedAs(CVector3(1, 2, 3), {1.f, 2.f, 3.f});
    ExpectStreamedAs(CVector4(1, 2, 3, 4), {1.f, 2.f, 3.f, 4.f});
    ExpectStreamedAs(CQuaternion(1, 2, 3, 4), {1.f, 2.f, 3.f, 4.f});
    // The constructor takes columns, but the stream goes row by row, so the first row holds 1, 4,
    // 7.
    ExpectStreamedAs(CMatrix4({1, 2, 3}, {4, 5, 6}, {7, 8, 9}),
                     {1.f, 4.f, 7.f, 0.f, 2.f, 5.f, 8.f, 0.f, 3.f, 6.f, 9.f, 0.f, 0.f, 0.f, 0.f, 1.f});
    ExpectStreamedAs(CIsotope<float, 2>(1, 2), {1.f, 2.f});
    ExpectStreamedAs(CIsotope3<unsigned>(1, 2, 3), {1u, 2u, 3u});
    ExpectStreamedAs(CPoint2(1, -2), {1, -2});
    ExpectStreamedAs(CRect4(4, 3, 2, 1), {4, 3, 2, 1});

    CBinarySet stream;
    // The corners are mixed on purpose: reading a box sorts each component into min and max.
    stream << CVector3(4, 2, 6) << CVector3(1, 5, 3);
    CBox box;
    stream >> box;
    stream << box;
    CVector3 min, max;
    stream >> min >> max;
    EXPECT_EQ(min, CVector3(1, 2, 3));
    EXPECT_EQ(max, CVector3(4, 5, 6));
}

TEST(Vector, MeasuresReflectsAndCompares)
{
    CVector3 v(3, 4, 12);
    // Passing false leaves out z: 3 and 4 give 5, whereas the full length returned by Normalize is
    // 13. Normalize changes v and therefore comes last.
    EXPECT_EQ(v.Length(false), 5);
    EXPECT_EQ(v.GetReflection(kAxisZ), CVector3(3, 4, -12));
    // The part along the normal is removed here, while GetReflection reverses it.
    EXPECT_EQ(v.GetReflectedParallelVector(kAxisY), CVector3(3, 0, 12));
    EXPECT_EQ(v.Normalize(), 13);
    EXPECT_EQ(kZeroVector.Normalized(), kZeroVector);

    // The tolerance applies to single components, and a difference of 0.001 is already too much.
    EXPECT_TRUE(kZeroVector.Equal({0, 0, -0.0009f}));
    EXPECT_FALSE(kZeroVector.Equal({0, 0.001f, 0}));
    // The order is decided by the first component that differs, here y, whatever z holds.
    EXPECT_LT(CVector3(1, 2, 9), CVector3(1, 3, 0));
    EXPECT_FALSE(kOneVector < kOneVector);
    // The bytes are alpha, red, green and blue from the top: 0x33 is 51 / 255 = 0.2 and ends up in
    // w.
    EXPECT_TRUE(IsNear(CVector4(0x33FF0066u), {1, 0, 0.4f, 0.2f}));
}

TEST(Color, ConvertsToHueSaturationAndIntensity)
{
    const std::pair<uint32_t, CVector3> cases[] = {
        {0xFF0000, {0, 1, 1 / 3.f}},  {0x00FFFF, {180, 1, 2 / 3.f}}, {0x0000FF, {240, 1, 1 / 3.f}},
        {0x996633, {30, 0.5f, 0.4f}}, {0x333333, {0, 0, 0.2f}},      {0x000000, {0, 0, 0}},
    };
    for (const auto& [color, expected] : cases) {
        CVector3 hsi;
        RGB2HSI(RedOf(color), GreenOf(color), BlueOf(color), hsi.x, hsi.y, hsi.z);
        EXPECT_TRUE(IsNear(hsi, expected, 0.001f));
    }
}

TEST(Color, ConvertsBackWithTheSaturationLimitedByTheIntensity)
{
    // Full red at intensity 1/3 does not return as 255, 0, 0. The intensity is 85, and green and
    // blue keep a third of it, 28, which amounts to a saturation of 2/3.
    const std::tuple<CVector3, int, int, int> cases[] = {
        {{0, 1, 1 / 3.f}, 198, 28, 28},   {{120, 1, 1 / 3.f}, 28, 198, 28}, {{150, 0.5f, 0.3f}, 38, 114, 76},
        {{270, 0.5f, 0.3f}, 76, 38, 114}, {{0, 1, 0.9f}, 255, 183, 183},    {{0, 0.5f, 0.5f}, 254, 63, 63},
    };
    const CLogCapture log;
    uint8_t red = 0, green = 0, blue = 0;
    for (const auto& [hsi, r, g, b] : cases) {
        HSI2RGB(hsi.x, hsi.y, hsi.z, red, green, blue);
        EXPECT_EQ(std::tuple(+red, +green, +blue), std::tuple(r, g, b)) << hsi;
    }
    EXPECT_EQ(log.FailedChecks(), 0);
    HSI2RGB(NAN, 1, 0.5f, red, green, blue);
    EXPECT_EQ(log.FailedChecks(), 1);
}

TEST(Color, HoldsANormal)
{
    uint32_t color = 0;
    // The normal is brought to unit length first, then -1, 0 and 1 become 0x00, 0x80 and 0xFF.
    // Alpha is written as 0xFF and ignored when reading back.
    ConverNormalToColor({0, 0, -2}, color);
    EXPECT_EQ(color, 0xFF808000);
    ConverNormalToColor(kAxisX, color);
    EXPECT_EQ(color, 0xFFFF8080);

    CVector3 normal;
    ConverColorToNormal(0x00FF8000, normal);
    EXPECT_TRUE(IsNear(normal, {0.707f, 0, -0.707f}, 0.005f));
}

TEST(Statistics, FollowsTheMostRecentValues)
{
    CStatistics statistics;
    const auto summary = [&] {
        return std::tuple(statistics.GetCount(), statistics.GetAverage(), statistics.GetMinValue(),
                          statistics.GetMaxValue());
    };
    EXPECT_EQ(summary(), std::tuple(0u, 0, 0, 0));
    // NaN and 1e39, which is too large for a float, are not counted. The others average 15 / 3 =
    // 5.
    for (const double value : {5.0, 1.0, double{NAN}, 9.0, 1e39})
        statistics.Insert(value);
    EXPECT_EQ(summary(), std::tuple(3u, 5, 1, 9));

    // A lower limit drops one value for each new one.
    statistics.SetMaxCount(2);
    statistics.Insert(2);
    statistics.Insert(4);
    // The oldest values 5 and 1 are gone, leaving 9, 2 and 4.
    EXPECT_EQ(summary(), std::tuple(3u, 5, 2, 9));
    statistics.Reset();
    EXPECT_EQ(summary(), std::tuple(0u, 0, 0, 0));
    for (const double value : {-7, -4, -2})
        statistics.Insert(value);
    // The limit of 2 outlives Reset, so -7 has been dropped. The maximum of -2 shows that no 0 is
    // mixed in.
    EXPECT_EQ(summary(), std::tuple(2u, -3, -4, -2));
}

TEST(Statistics, BoundsOfPointsLeaveOutTheOrigin)
{
    CVector3Statistics points;
    EXPECT_EQ(points.GetAverageVector(), kZeroVector);
    points.Insert({1, -2, 7});
    points.Insert({3, -4, 5});
    EXPECT_EQ(points.GetMinVector(), CVector3(1, -4, 5));
    EXPECT_EQ(points.GetMaxVector(), CVector3(3, -2, 7));
    EXPECT_EQ(points.GetAverageVector(), CVector3(2, -3, 6));
}

TEST(Statistics, TheMajorityIsTheSmallestOfTheMostFrequent)
{
    const CLogCapture log;
    CGroupStatistics group;
    EXPECT_EQ(group.GetMajorityValue(), 0u);
    EXPECT_TRUE(log.Contains("no data."));
    for (const uint32_t value : {7, 3, 7})
        group.Insert(value);
    EXPECT_EQ(group.GetMajorityValue(), 7u);
    // Now 3 and 7 both occur twice, and the smaller one wins.
    group.Insert(3);
    EXPECT_EQ(group.GetMajorityValue(), 3u);
}

TEST(GeneralSorter, KeepsEqualKeysInTheOrderOfInsertion)
{
    // Descending is not ascending read backward, which would give "dcab": a still comes before c.
    for (const auto& [ascending, expected] : {std::pair(true, "bacd"), std::pair(false, "dacb")}) {
        CGeneralSorter<int, char> sorter(ascending);
        for (const auto& [key, value] : {std::pair(2, 'a'), {1, 'b'}, {2, 'c'}, {3, 'd'}})
            sorter.Insert(key, value);
        std::string order;
        for (const auto& item : sorter)
            order += item.value;
        EXPECT_EQ(order, expected);
    }
}

} // namespace
} // namespace zarn
