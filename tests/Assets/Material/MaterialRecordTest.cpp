/*
 * Checks how materials are read from and written to binary records of versions 1 to 5. The records
 * are lists of typed values that Join puts together and ToStream writes to a CBinarySet, which
 * LoadData then reads. The same four sample records serve the tests for content, for saving, for
 * cuts at each byte and for damaged numbers. Loading into one material repeatedly is part of the
 * checks, since each load has to replace what the last one left.
 */
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/GraphicAPI/ShaderSource/ShaderInfo.h"
#include "Main/ResourceFramework/Assets/Material/MaterialData.h"
#include "Main/ResourceFramework/Assets/Material/MaterialElements.h"
#include "Main/ResourceFramework/Assets/Material/MaterialImageParam.h"
#include "Main/ResourceFramework/Assets/Material/MaterialValueParam.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceTypes.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gtest/gtest.h>

#include <variant>

namespace zarn {
namespace {

using enum ShaderVarNames;

/// A record, written out by hand.
using Values = std::vector<std::variant<int, uint32_t, float, double, bool, const char*>>;

Values Join(std::initializer_list<Values> parts)
{
    Values all;
    for (const Values& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The type held by the variant decides what is written, so 4, 4u, 4.0f and 4.0 are different
// entries in a record. The suffixes in the samples below therefore matter.
CBinarySet ToStream(const Values& values)
{
    CBinarySet set;
    for (const auto& value : values)
        std::visit([&](auto plain) { set << plain; }, value);
    return set;
}

// The version is handed over separately and is not part of the record.
Result Load(CMaterialData& material, int version, const Values& values)
{
    CBinarySet set = ToStream(values);
    return material.LoadData(LOAD_FILE, version, nullptr, &set);
}

// Nothing is checked on the way, so the element and its image parameter have to exist.
const CTextureProxy& ImageOf(const CMaterialData& material, MaterialBit bit, ShaderVarNames variable)
{
    return material.GetMaterialElement(bit)->FindParam<CMaterialImageParam>(variable)->GetTextureProxy();
}

// The samples below are joined from these lists when the program starts, in the order of their
// definitions. Moved below them, these lists would still be empty when they are copied.
const Values kOnes = {1.0f, 1.0f, 1.0f, 1.0f};
const Values kColor = {0.25f, 0.5f, 0.75f, 1.0f};
const Values kIdentity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// clang-format off
const Values kElementsOfVersion4 = Join({
    {"CMaterialData-v001", "wall", 4u},
    {0x1u, "2", 2u,
        4, "3", true, 13}, kColor, {
        5, "3", true, 20, "maps/wall.png", 0x400, "maps/holes.png"}, kOnes, {true, true},
    {0x20u, "2", 2u,
        6, "3", true, 21,
        7, "3", true, 9}, kIdentity, {1u},
    {0x80u, "2", 2u,
        1, "3", true, 39, 1.5f,
        8, "3", true, 16, 0.0f, 0.0f, "baked.png"},
    {0x8000u, "2", 3u,
        0, "3", false, 7, "count", -3,
        2, "3", false, 0, "lit", true,
        3, "3", false, 0, "wind", 1.0f, 2.0f, 3.0f, 0x8000u},
});
// The elements are a list of their own so that the cut test can tell where they end. What follows
// them is the custom shader.
const Values kVersion4 = Join({kElementsOfVersion4, {true, "SShaderInfo-v001", 8.0f,
    1, 8, "drift", 2, 0.5, 4.0, 0,
    0u, 1, 7, "return LAST_COLOR;"}});

// Parameters have no version text or flag here; a number and a name bind them. Version 5 is read
// and saved in this layout too.
const Values kVersion3 = Join({
    {"wall", 3u},
    {0x1u, 2u,
        4, 13, "DIFFUSE_COLOR"}, kColor, {
        5, 20, "DIFFUSE_TEXTURE", "maps/wall.png", 0x400, ""}, kOnes,
    {0x20u, 1u, 6, 21, "MIRROR_TEXTURE"},
    {0x80u, 1u, 1, 5, "own", 1.5f},
});

const Values kVersion2 = Join({
    {"old", 13}, kColor,
    kColor, {"d.png", 0x40}, kOnes,
    {"o.png", 7.0f},
    {"skipped", 0, 0.5f, 9.0f, "e.png", 0x80},
    kColor, {"skipped", 0, -1.0f, "s.png", 0},
    {"n.png", 0, 9.0f},
});

const Values kVersion1 = Join({
    {"older", 8}, kColor,
    kColor, {"d.png", 0x40}, kOnes,
    {"o.png", 0.25f},
    {"skipped", 0, 0.5f, "e.png", 0x80},
});
// clang-format on

class MaterialRecord : public testing::Test {
protected:
    CLogCapture m_log;
    CMaterialData m_material;
};

TEST_F(MaterialRecord, CurrentVersionGivesEveryKindOfValue)
{
    ASSERT_EQ(Load(m_material, 4, kVersion4), RESULT_OK);
    EXPECT_EQ(m_log.Text(), "");
    EXPECT_EQ(m_material.GetName(), "wall");
    // The four elements have the bits 0x1, 0x20, 0x80 and 0x8000, which make 0x80A1. The remaining
    // 0x100 is set without an element of its own in the record.
    EXPECT_EQ(m_material.GetAllBits(), 0x81A1u);
    EXPECT_EQ(m_material.GetDiffuse(), CVector4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(m_material.GetAmbient(), CVector4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(m_material.IsTwoSided());

    const auto element = [&](uint32_t bit) { return m_material.GetMaterialElement(bit); };
    // A cast to a reference throws when the element has another type, so no check for null is
    // needed.
    EXPECT_EQ(dynamic_cast<const CMaterialEnvironmentData&>(*element(0x20)).GetEnvironmentType(), 1u);
    EXPECT_EQ(dynamic_cast<const CMaterialLightmapData&>(*element(0x80)).GetLightmapName(), "baked.png");
    EXPECT_EQ(ParamCast<CMaterialIntParam>(element(0x8000)->GetMaterialParam("count"))->GetCurrentValue(), -3);

    const auto* drift = ParamCast<CMaterialFloat2Param>(m_material.GetCustomElement()->GetMaterialParam("drift"));
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->GetCurrentValue()[1], 4.0f);
}

// A parameter keeps the loaded value apart from the current one. Painting the material black
// changes the current value alone, so saving still gives the record that was read. Two numbers are
// refused for a parameter of four.
TEST_F(MaterialRecord, SavingGivesTheRecordBackWhateverIsDrawn)
{
    const std::pair<int, const Values&> cases[] = {{4, kVersion4}, {3, kVersion3}, {5, kVersion3}};
    for (const auto& [version, values] : cases) {
        ASSERT_EQ(Load(m_material, version, values), RESULT_OK);
        CMaterialParam* color =
            m_material.GetMaterialElementForModification(0x1)->GetMaterialParamForModification(DIFFUSE_COLOR);
        const double black[4] = {};
        EXPECT_EQ(color->SetUnkownData(2, black), RESULT_FAIL);
        EXPECT_EQ(color->SetUnkownData(4, black), RESULT_OK);
        EXPECT_EQ(ParamCast<CMaterialFloat4Param>(color)->GetCurrentValue(), CVector4());

        CBinarySet saved;
        EXPECT_EQ(m_material.SaveData(version, &saved), RESULT_OK);
        EXPECT_TRUE(saved == ToStream(values)) << version;

        const CMaterialData copy(nullptr, m_material);
        EXPECT_TRUE(copy.IsEqual(&m_material));
        // The mask 0x21 leaves out the 0x80 element that both records have, so this copy differs.
        EXPECT_FALSE(CMaterialData(nullptr, m_material, 0x21).IsEqual(&m_material));
    }
    EXPECT_TRUE(m_log.Contains("CMaterialFloat4Param::SetUnkownData - invalid data."));

    CBinarySet saved;
    EXPECT_EQ(m_material.SaveData(1, &saved), RESULT_FAIL);
    EXPECT_EQ(m_material.SaveData(2, &saved), RESULT_FAIL);
}

// Versions are compared as text, so "10" sorts before "2" and has neither of the flags, where "2"
// has one and "3" two. The second flag decides whether the folder stays in the file name.
// IsAllRead catches a field too many or too few.
TEST_F(MaterialRecord, ImageFieldsFollowTheParameterVersionAsText)
{
    const struct {
        const char* version;
        Values flags;
        const char* fileName;
    } cases[] = {
        {"3", {true, true}, "maps/a.png"},
        {"3", {true, false}, "a.png"},
        {"2", {true}, "a.png"},
        {"10", {}, "a.png"},
    };
    for (const auto& [version, flags, fileName] : cases) {
        CBinarySet set = ToStream(Join({{version, true, 20, "maps/a.png", 0, ""}, kOnes, flags}));
        CMaterialImageParam param;
        EXPECT_EQ(param.LoadData(4, nullptr, &set), RESULT_OK) << version;
        EXPECT_TRUE(set.IsAllRead()) << version;
        EXPECT_EQ(param.GetTextureProxy().GetFileName(), fileName) << version;
    }
}

// Up to version 3 a known name wins over the number: 0 with "mCamProj" becomes variable 9. An
// unknown one such as "mine" keeps its number 12 and is not built in. In version 4 the flag
// decides: if true, the number gives the name, and 99 is out of range and ends as -1 with an empty
// name; if false, name and number stay as written.
TEST_F(MaterialRecord, BindingFollowsTheNameInOldVersionsAndTheNumberInTheCurrent)
{
    const struct {
        int version;
        Values binding;
        const char* name;
        int variable;
        bool builtIn;
    } cases[] = {
        {1, {0, "DefaultTexture"}, "DIFFUSE_TEXTURE", 20, true},
        {3, {0, "mCamProj"}, "PROJECTION_MATRIX", 9, true},
        {3, {0, "TIME"}, "TIME", 35, true},
        {3, {12, "mine"}, "mine", 12, false},
        {4, {"3", false, 0, "totalAmbient"}, "totalAmbient", 0, false},
        {4, {"3", true, 98}, "CUSTOM16_TEXTURE", 98, true},
        {4, {"3", true, 99}, "", -1, true},
    };
    for (const auto& [version, binding, name, variable, builtIn] : cases) {
        CBinarySet set = ToStream(Join({binding, {1.0f}}));
        CMaterialFloatParam param;
        EXPECT_EQ(param.LoadData(version, nullptr, &set), RESULT_OK);
        EXPECT_EQ(param.GetParamName(), name);
        EXPECT_EQ(int(param.GetShaderVar()), variable) << name;
        EXPECT_EQ(param.IsBuiltIn(), builtIn) << name;
    }
}

// The number after the name is the type and decides which parts follow. Type 0 has one color and
// gives 0x200. The samples differ by 0x32F - 0x325 = 0xA, the bits 0x2 and 0x8, as the version 2
// record also has specular and bump parts.
TEST_F(MaterialRecord, OldestVersionsHaveThePartsOfTheirType)
{
    const struct {
        int version;
        Values values;
        uint32_t bits;
    } cases[] = {
        {1, Join({{"a", 0}, kColor}), 0x200},
        {1, kVersion1, 0x325},
        {1, Join({{"a", 3}, kColor, kColor, {"", 0}, kOnes}), 0x201},
        {2, {"a", 9, "water", 1, 2}, 0},
        {2, kVersion2, 0x32F},
        {2, Join({{"a", 15}, kColor, kColor, {"", 0}, kOnes, kColor, {"", 0, 1.0f, "", 0, "n", 0, 0.0f, "g", 0, 1.0f}}),
         0x24B},
    };
    for (const auto& [version, values, bits] : cases) {
        CBinarySet set = ToStream(values);
        EXPECT_EQ(m_material.LoadData(LOAD_FILE, version, nullptr, &set), RESULT_OK);
        EXPECT_TRUE(set.IsAllRead() && !set.IsWrongFormat()) << bits;
        EXPECT_EQ(m_material.GetAllBits(), bits);
    }
}

TEST_F(MaterialRecord, LevelMapsMoveIntoTheAlphaOfOtherImages)
{
    ASSERT_EQ(Load(m_material, 2, kVersion2), RESULT_OK);

    // Opacity takes the diffuse image and specular the bump map, so the environment's level keeps its own sampler.
    EXPECT_EQ(ImageOf(m_material, MATERIAL_DIFFUSE, DIFFUSE_TEXTURE).GetImageProp(), (SImageProp{0x50u, "o.png"}));
    EXPECT_EQ(ImageOf(m_material, MATERIAL_BUMP, NORMAL_TEXTURE).GetImageProp(),
              (SImageProp{0x8000u, "s.png", {1.0f, 1.0f, 1.0f, 0.0f}}));

    // The name starts empty and the number at -1, so a result that still has both was not touched.
    // That is the case for the opacity map once it has been merged, unless inactive maps are asked
    // for.
    const auto report = [&](MaterialBit bit, bool includeInactive) {
        CVector4 color;
        SImageProp properties;
        std::pair<STRING, float> map{"", -1.0f};
        m_material.GetMaterialElement(bit)->GetGeneralData(color, map.first, properties, map.second, includeInactive);
        return map;
    };
    EXPECT_EQ(report(MATERIAL_ENVIRONMENT, false), std::pair(STRING("e.png"), 0.5f));
    EXPECT_EQ(report(MATERIAL_OPACITY, false), std::pair(STRING(), -1.0f));
    EXPECT_EQ(report(MATERIAL_OPACITY, true), std::pair(STRING("o.png"), 1.0f));
}

TEST_F(MaterialRecord, ElementsKeepOneParameterOfANameAndACubeNoProjection)
{
    const Values values = Join({{"a", 2u, 0x1u, 2u, 4, 0, "totalDiffuse"},
                                kColor,
                                {4, 0, "DIFFUSE_COLOR"},
                                kOnes,
                                {0x10u, 1u, 7, 0, "mCamProj"},
                                kIdentity});
    ASSERT_EQ(Load(m_material, 3, values), RESULT_OK);
    EXPECT_EQ(m_material.GetDiffuse().x, 0.25f);
    EXPECT_TRUE(m_material.GetMaterialElement(MATERIAL_CUBE)->GetParams().empty());
}

TEST_F(MaterialRecord, DeletingAnElementTakesAwayTheBitsItBrought)
{
    const auto add = [&](std::unique_ptr<CMaterialElement> element) {
        m_material.InsertMaterialElementDirectly(std::move(element));
    };
    add(std::make_unique<CMaterialEnvironmentData>(nullptr, "", SImageProp(), CGeneralID<1>(),
                                                   CMaterialEnvironmentData::ENVIRONMENT_CUBE));
    add(std::make_unique<CMaterialCubeData>(nullptr, "", SImageProp(), CGeneralID<1>()));
    add(std::make_unique<CMaterialAmbientData>(CVector4(1.0f, 1.0f, 1.0f, 1.0f)));
    ASSERT_EQ(m_material.GetAllBits(),
              uint32_t(MATERIAL_ENVIRONMENT | MATERIAL_CUBE | MATERIAL_ENVIRONMENT_LEVEL | MATERIAL_AMBIENT));

    // The cube needs the level bit as well, so it stays until the cube is deleted too.
    EXPECT_EQ(m_material.DeleteMaterialElement(MATERIAL_ENVIRONMENT), RESULT_OK);
    EXPECT_EQ(m_material.GetAllBits(), uint32_t(MATERIAL_CUBE | MATERIAL_ENVIRONMENT_LEVEL | MATERIAL_AMBIENT));
    EXPECT_EQ(m_material.DeleteMaterialElement(MATERIAL_CUBE), RESULT_OK);
    EXPECT_EQ(m_material.GetAllBits(), uint32_t(MATERIAL_AMBIENT));
    EXPECT_FALSE(m_material.HasMaterialElement(MATERIAL_ENVIRONMENT_LEVEL));
    EXPECT_EQ(m_material.DeleteMaterialElement(MATERIAL_CUBE), RESULT_NOT_HANDLED);
}

// Versions 3 and 4 need their elements complete, while versions 1 and 2 load with what is there
// once name and type have been read. After a refusal no bits may be left, not even those of the
// load before it.
TEST_F(MaterialRecord, ACutIsRefusedUpToTheEndOfTheElements)
{
    const struct {
        int version;
        const Values& values;
        Values required;
    } cases[] = {
        {4, kVersion4, kElementsOfVersion4},
        {3, kVersion3, kVersion3},
        {2, kVersion2, {"old", 13}},
        {1, kVersion1, {"older", 8}},
    };
    for (const auto& [version, values, required] : cases) {
        const CBinarySet whole = ToStream(values);
        const size_t requiredSize = ToStream(required).GetBytes().size();
        for (size_t size = 0; size < whole.GetBytes().size(); ++size) {
            // The cut is made from a view of the bytes in whole, which stays alive through the
            // loop.
            CBinarySet cut(whole.GetBytes().first(size), true, false, true);
            const bool refused = size < requiredSize;
            ASSERT_EQ(m_material.LoadData(LOAD_FILE, version, nullptr, &cut), refused ? RESULT_FAIL : RESULT_OK)
                << version << " at " << size;
            ASSERT_EQ(m_material.GetAllBits() == 0, refused);
        }
    }
}

TEST_F(MaterialRecord, WildNumbersAreLoadedOrRefused)
{
    const std::pair<int, const Values&> cases[] = {{4, kVersion4}, {3, kVersion3}, {2, kVersion2}, {1, kVersion1}};
    for (const auto& [version, values] : cases) {
        const CBinarySet whole = ToStream(values);
        // Four bytes are overwritten at each offset, aligned or not, so counts, flags, numbers and
        // text are all hit. The bound keeps the write inside the record, and each try starts from
        // a fresh copy.
        for (size_t at = 0; at + 4 <= whole.GetBytes().size(); ++at) {
            for (const int32_t wild : {-1, INT32_MAX}) {
                std::vector<uint8_t> bytes(whole.GetBytes().begin(), whole.GetBytes().end());
                std::memcpy(&bytes[at], &wild, sizeof wild);
                CBinarySet set(bytes, true, false, true);
                const Result result = m_material.LoadData(LOAD_FILE, version, nullptr, &set);
                ASSERT_TRUE(result == RESULT_OK || m_material.GetAllBits() == 0) << version << " at " << at;
                CBinarySet saved;
                // Whatever was loaded, even nothing, has to survive being copied and saved.
                ASSERT_EQ(CMaterialData(nullptr, m_material).SaveData(4, &saved), RESULT_OK);
            }
        }
    }

    // In turn, these have an element count and a parameter count far beyond the data, and an
    // element bit, 0x400, that is not accepted.
    for (const Values& values : {Values{"a", 0xFFFFFFFFu}, {"a", 1u, 0x1u, 0x7FFFFFFFu}, {"a", 1u, 0x400u, 0u}})
        EXPECT_EQ(Load(m_material, 3, values), RESULT_FAIL);
}

} // namespace
} // namespace zarn
