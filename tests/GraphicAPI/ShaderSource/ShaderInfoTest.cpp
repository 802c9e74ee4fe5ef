/*
 * Checks the shader key itself: its ordering and equality, how setters and Merge change it, and
 * how it is saved to and loaded from a binary set. A key has six plain fields and a description
 * made of specular power, variables, custom mode and code texts; a simple key is marked as having
 * the fields only. Described builds keys by description and Loaded reads them from a stream, so
 * stream tests can compare whole keys.
 */
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <vector>

namespace zarn {
namespace {

using enum SShaderInfo::CustomCode;
using testing::ElementsAre;

constexpr const char* kVersion = "SShaderInfo-v001";

SShaderInfo Described(float specPower, size_t variables, uint32_t mode, const char* glow = "", const char* light = "")
{
    SShaderInfo key;
    key.SetSpecPowerConstant(specPower);
    key.SetVariables(std::vector<SShaderVariable>(variables, {"FLOAT", "v", "1", 0}));
    key.SetCustomShaderCode(kGlowColor, glow);
    key.SetCustomShaderCode(kLightFactor, light);
    // Set last because setting code can change the mode too, as CodeSetsTheCustomMode shows.
    key.SetCustomMode(mode);
    return key;
}

// The set is taken by reference so that the caller can check afterwards how far it was read.
SShaderInfo Loaded(CBinarySet& set, bool full = false)
{
    SShaderInfo key;
    key.LoadData(&set, full);
    return key;
}

TEST(ShaderInfo, OrdersByFieldsThenByDescription)
{
    // Material bits weigh most and the light count least, then come specular power, variable
    // count, mode and code. A plain key sorts as if its power were 2. The light count is signed,
    // so -1 comes first, while 0x80000000 as material comes last. Text compares by unsigned bytes,
    // which puts \xE9 after b. With both slots filled, the light factor decides before the glow.
    const SShaderInfo ascending[] = {
        {0, 0, 0, 0, 0, -1},          Described(1, 9, 9, "z"),     {0, 0, 0, 0, 0, 0},
        Described(2, 0, 0, "", "z"),  Described(2, 0, 0, "ab"),    Described(2, 0, 0, "abc"),
        Described(2, 0, 0, "b"),      Described(2, 0, 0, "\xE9"),  Described(2, 0, 0, "z", "a"),
        Described(2, 0, 0, "a", "z"), Described(2, 0, 1),          Described(2, 1, 0),
        Described(3, 0, 0),           {0, 0, 0, 0, 0, 1},          {0, 0, 0, 0, 1, 0},
        {0, 0, 0, 1, 0, 0},           {0, 0, 1, 0, 0, 0},          {0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0},           {0x80000000, 0, 0, 0, 0, 0},
    };
    for (size_t a = 0; a < std::size(ascending); ++a) {
        for (size_t b = 0; b < std::size(ascending); ++b) {
            EXPECT_EQ(ascending[a] < ascending[b], a < b) << a << " " << b;
            EXPECT_EQ(ascending[a] > ascending[b], a > b) << a << " " << b;
            EXPECT_EQ(ascending[a] == ascending[b], a == b) << a << " " << b;
        }
    }
}

TEST(ShaderInfo, ComparisonIgnoresTheSimpleMarkEmptiedSlotsAndWhatVariablesHold)
{
    const SShaderInfo simple(1, 2, 3, 4, 5, 6);
    SShaderInfo full;
    full.CopySimpleInfoFrom(simple);
    full.SetCustomShaderCode(kGlowColor, "x");
    full.SetCustomShaderCode(kGlowColor, "");
    EXPECT_FALSE(full.IsSimple());
    EXPECT_TRUE(full == simple && !(full < simple) && !(simple < full));

    SShaderInfo other = Described(2, 1, 0);
    // Same number of variables, but another type, name, value and array size: only the number
    // counts.
    other.SetVariables({{"INT", "other", "7", 3}});
    EXPECT_TRUE(other == Described(2, 1, 0));
}

TEST(ShaderInfo, AssigningASimpleKeyKeepsTheDescription)
{
    const SShaderInfo simple(1, 2, 3, 4, 5, 6);
    SShaderInfo key = Described(8, 1, 0, "glow");
    key = simple;
    EXPECT_TRUE(key.IsSimple());
    EXPECT_EQ(key.GetCustomShaderCode(kGlowColor), "glow");
    // The kept power, variable and glow text still take part in comparison, even though the key is
    // now marked simple.
    EXPECT_FALSE(key < simple || simple < key || key == simple);
}

TEST(ShaderInfo, CodeSetsTheCustomMode)
{
    SShaderInfo key;
    const auto modeAfter = [&](SShaderInfo::CustomCode slot, const char* code) {
        key.SetCustomShaderCode(slot, code);
        return key.GetCustomMode();
    };
    // Ambient and diffuse code share bit 0x8, which goes only when both slots are empty. Bit 0x4,
    // set by opacity code, stays after that code is removed, so the mode can be nonzero with no
    // code left.
    EXPECT_EQ(modeAfter(kAmbientColor, "a"), 0x8u);
    EXPECT_EQ(modeAfter(kDiffuseColor, "d"), 0x8u);
    EXPECT_EQ(modeAfter(kAmbientColor, ""), 0x8u);
    EXPECT_EQ(modeAfter(kOpacity, "o"), 0xCu);
    EXPECT_EQ(modeAfter(kDiffuseColor, ""), 0x4u);
    EXPECT_EQ(modeAfter(kOpacity, ""), 0x4u);
    EXPECT_EQ(key.GetCustomCodeMask(), 0u);
}

TEST(ShaderInfo, MergeFillsOnlyWhatIsMissing)
{
    SShaderInfo key = Described(8, 0, 1, "mine");
    key.CopySimpleInfoFrom({1, 1, 1, 1, 1, 1});
    SShaderInfo other = Described(2, 1, 2, "theirs", "light");
    other.CopySimpleInfoFrom({2, 4, 2, 2, 8, 2});
    key.Merge(&other);
    key.Merge(nullptr);

    // Material, texture, calc mode and custom mode are joined bit by bit: 1 and 2 give 3, 1 and 4
    // give 5, 1 and 8 give 9. Vertex bits, bones and lights keep their own values, as do the power
    // and the glow text. Only the empty light slot is filled, and the other key's variable is not
    // taken over.
    SShaderInfo expected = Described(8, 0, 3, "mine", "light");
    expected.CopySimpleInfoFrom({3, 5, 1, 1, 9, 1});
    EXPECT_TRUE(key == expected);

    SShaderInfo empty;
    empty.Merge(&key);
    EXPECT_EQ(empty.GetSpecPowerConstant(), 8);
    EXPECT_EQ(empty.GetCustomShaderCode(kGlowColor), "mine");
}

TEST(ShaderInfo, SavesTheDescription)
{
    SShaderInfo key;
    key.SetSpecPowerConstant(16);
    key.SetVariables({{"FLOAT4", "a", "{1.0, 0.5,,0.25}", 2}, {"INT", "b", " 7", 0}, {"MATRIX3", "c", "{2.0}", 0}});
    key.SetCustomShaderCode(kDiffuseFactor, "late");
    key.SetCustomShaderCode(kOpacity, "early");
    CBinarySet saved;
    key.SaveData(&saved);

    // Codes are stored by ascending slot, whatever order they were set in. The empty entry in the
    // first value is skipped, leaving three numbers. MATRIX3 is stored as type 1 with a single
    // 0.0.
    CBinarySet expected;
    expected << kVersion << 16.0f << 3;
    expected << 4 << "a" << 3 << 1.0 << 0.5 << 0.25 << 2;
    expected << 0 << "b" << 1 << 7.0 << 0;
    expected << 1 << "c" << 1 << 0.0 << 0;
    expected << 0x4u << 2 << 6 << "early" << 17 << "late";
    EXPECT_TRUE(saved == expected);
}

TEST(ShaderInfo, LoadsTheDescriptionAndMendsBadRecords)
{
    const CLogCapture log;
    CBinarySet set;
    set << kVersion << 16.0f << 3;
    // The first record has too few values and is filled up with zero, the second has too many and
    // 7.9 is cut to 7, and the unknown type 9 becomes type 1. Slots 18 and -1 are dropped, but
    // their texts are still read, so the stream stays in step.
    set << 3 << "short" << 2 << 1.0 << 0.5 << 4;
    set << 0 << "long" << 2 << 7.9 << 8.0 << 0;
    set << 9 << "unknown" << 1 << 0.25 << 0;
    set << 0x1u << 3 << 18 << "dropped" << -1 << "dropped" << 15 << "ambient";
    SShaderInfo key = Described(3, 5, 0, "replaced");
    key.LoadData(&set, false);

    EXPECT_TRUE(set.IsAllRead() && !set.IsWrongFormat());
    EXPECT_EQ(key.GetSpecPowerConstant(), 16);
    // The stored 0x1 joined with 0x8, which the ambient code sets.
    EXPECT_EQ(key.GetCustomMode(), 0x9u);
    EXPECT_EQ(key.GetCustomShaderCodeForSave("C"), "C = {}\nC[15] = [[ambient]]\n");
    EXPECT_EQ(key.GetVariableCodeForSave("V"),
              "V = {}\n"
              "table.insert(V, {MATERIAL_PARAM_Type=3, varName=\"short\", initValue={1.000000,0.500000,0.000000}})\n"
              "table.insert(V, {MATERIAL_PARAM_Type=0, varName=\"long\", initValue=7})\n"
              "table.insert(V, {MATERIAL_PARAM_Type=1, varName=\"unknown\", initValue=0.250000})\n");
    EXPECT_EQ(key.GetVariables()[0].arraySize, 4);
    EXPECT_EQ(log.Count("totalInitValues is not same"), 2);
    EXPECT_EQ(log.Count("invalid paramType"), 1);

    int type = -1;
    int count = -1;
    const double* values = key.GetTempInitRealValues(0, type, count);
    EXPECT_EQ(type, 3);
    EXPECT_THAT(std::vector(values, values + count), ElementsAre(1.0, 0.5, 0.0));
    EXPECT_EQ(key.GetTempInitRealValues(3, type, count), nullptr);
    // These values belong to the loaded object and are not copied with it, so a copy returns null.
    EXPECT_EQ(SShaderInfo(key).GetTempInitRealValues(0, type, count), nullptr);
}

TEST(ShaderInfo, LoadsTheOlderFormWithItsFifteenTexts)
{
    CBinarySet set;
    // This form has no code count or slot numbers: fifteen texts follow in slot order, and an
    // empty one leaves its slot unset.
    set << "SShaderInfo-v000" << 2.0f << 0 << 0u;
    for (int slot = 0; slot < 15; ++slot)
        set << (slot == 14 ? "last" : "");
    EXPECT_EQ(Loaded(set).GetCustomShaderCodeForSave("C"), "C = {}\nC[14] = [[last]]\n");
    EXPECT_TRUE(set.IsAllRead() && !set.IsWrongFormat());
}

TEST(ShaderInfo, TheHeaderSaysWhetherADescriptionFollows)
{
    for (const bool described : {false, true}) {
        CBinarySet set;
        // The bool after the six fields decides: if false, loading stops there, the rest stays
        // unread and the power keeps its default of 2.
        set << "ignored" << 1u << 2u << 3u << 4u << 5u << 6 << described << kVersion << 8.0f << 0 << 0u << 0;
        SShaderInfo expected(1, 2, 3, 4, 5, 6);
        expected.SetSpecPowerConstant(described ? 8 : 2);
        const SShaderInfo key = Loaded(set, true);
        EXPECT_TRUE(key == expected);
        EXPECT_EQ(key.IsSimple(), !described);
        EXPECT_EQ(set.IsAllRead(), described);
    }
}

TEST(ShaderInfo, DoesNotTrustStoredNumbers)
{
    CBinarySet variables;
    // The counts promise far more than the stream holds. Reading ends with the data, and the
    // single value is filled up to the two that type 8 takes.
    variables << kVersion << NAN << INT_MAX << 8 << "cut" << INT_MAX << 1.0;
    const SShaderInfo key = Loaded(variables);
    EXPECT_EQ(key.GetSpecPowerConstant(), 2);
    // An assertion, because the next line indexes the first variable.
    ASSERT_EQ(key.GetVariables().size(), 1u);
    EXPECT_EQ(key.GetVariables()[0].initialValue, "{1.000000,0.000000}");

    CBinarySet codes;
    // An infinite power falls back to 2 and a negative variable count means none.
    codes << kVersion << INFINITY << -1 << 0u << INT_MAX << 0 << "kept";
    EXPECT_TRUE(Loaded(codes) == Described(2, 0, 0, "", "kept"));
}

} // namespace
} // namespace zarn
