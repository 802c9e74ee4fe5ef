/*
 * Tests the vertex arrays of a mesh, from the layout codes that describe them to merging,
 * compacting and morphing. Vertices are held either as separate arrays, which the setters fill and
 * which are interleaved for the device, or as one finished block, which the setters refuse. The
 * expected values are worked out from a few vertices, and the refusals cover ranges and layouts
 * that do not fit.
 */
#include "Main/ResourceFramework/Assets/Geometry/VertexData.h"

#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zarn {
namespace {

CVertexData MakeVertices(uint32_t count, uint32_t layout)
{
    return {count, CVertexData::ConvertMyFVFToDxFVFCode(layout)};
}

template <class T>
std::vector<T> Listed(std::span<const T> values)
{
    return {values.begin(), values.end()};
}

TEST(VertexLayout, ConvertsBetweenTheTwoCodes)
{
    // The first four layouts come back unchanged. The others lose what the format cannot hold,
    // such as 0x841, which returns as 0x041.
    const struct {
        uint32_t layout, format, back;
    } cases[] = {
        {0x081, 0x80202, 0x081}, {0x203, 0x1306, 0x203}, {0x525, 0x81358, 0x525}, {0x809, 0x120A, 0x809},
        {0x841, 0x102, 0x041},   {0x01F, 0x100C, 0x011}, {0x024, 0x010, 0x020},
    };
    for (const auto& [layout, format, back] : cases) {
        EXPECT_EQ(CVertexData::ConvertMyFVFToDxFVFCode(layout), format) << layout;
        EXPECT_EQ(CVertexData::ConvertDxFVFToMyFVFCode(format), back) << layout;
    }
    EXPECT_EQ(CVertexData::GetFVF(true, false, 3), 0xA9u);
    EXPECT_EQ(CVertexData::GetFVF(false, true, 3), 0x61u);
}

TEST(VertexLayout, AppendsSetsOfTextureCoordinates)
{
    uint32_t format = 0x112;
    // The set count in bits 8 to 11 goes from 1 to 2, and 0x40000 marks the new set as three
    // floats wide. The result holds only these texture bits, while format also keeps its 0x12.
    EXPECT_EQ(CVertexData::GetNextTexCoordType(format, 3, &format), 0x40200u);
    EXPECT_EQ(format, 0x40212u);

    // A second set of two floats is left as it is, but one of four floats (0x80202) gets a third
    // set beside it.
    const std::pair<uint32_t, uint32_t> withLightmap[] = {{0x102, 0x202}, {0x80202, 0x80302}, {0x202, 0x202}};
    for (const auto& [before, after] : withLightmap)
        EXPECT_EQ(CVertexData(1, before).GetVertexDataTypeAddLightmapTex1(), after);
}

TEST(VertexData, InterleavesByTheArraysThatItHas)
{
    // This layout names six coordinates, and is held as eight.
    CVertexData vertices = MakeVertices(3, LAYOUT_POSITION | LAYOUT_TEX0_TEX1_TEX2);
    vertices.SetOnePosition(2, {1, 2, 3});
    vertices.SetOneTexCoord1(2, {8, 9});

    std::vector<uint8_t> scratch;
    // From vertex 2 of 3 only one is left, so the request for 100 is cut to it. Its 11 floats are
    // three for the position and eight for the coordinates, with the second pair at the end.
    const std::span<const uint8_t> bytes = vertices.MergeVertexDataForLoadingOnDevice(scratch, 2, 100);
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), bytes.size());
    EXPECT_EQ(floats, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0, 8, 9}));
}

TEST(VertexData, KeepsFullDataWithoutArrays)
{
    SVertexDataSetForInterface set;
    set.totalVertex = 2;
    set.elements = VERTEX_POSITION | VERTEX_CUSTOM2_FLOAT2;
    set.positions = {{1, 2, 3}, {6, 7, 8}};
    // Two floats for each vertex: 4 and 5 follow the first position, 9 and 10 the second, which
    // gives the ten numbers expected below.
    set.custom[1] = {{4, 5, 9, 10}, 2};
    const CVertexData original(&set, 0x2, true, true);
    CVertexData copy(original);

    const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(copy.GetFullDataSize(), sizeof expected);
    EXPECT_EQ(std::memcmp(copy.GetFullData().data(), expected, sizeof expected), 0);
    const CLogCapture log;
    // A finished block has no separate arrays, so single positions cannot be set, nor can it be
    // copied into vertices that have arrays.
    EXPECT_FALSE(copy.SetOnePosition(0, {}));
    EXPECT_EQ(MakeVertices(2, LAYOUT_POSITION).CopyVertexDataFrom(copy, 0), RESULT_FAIL);
}

TEST(VertexData, MergesCoordinatesBonesAndWeightsIntoAnotherLayout)
{
    CVertexData source = MakeVertices(1, LAYOUT_POSITION | LAYOUT_WEIGHT1 | LAYOUT_TEX0);
    const float weight = 0.25f;
    source.SetOneWeight(0, &weight);
    source.SetOneBoneIndex(0, 0x070001);
    source.SetOneTexCoord0(0, {1.0f, 0.5f});
    const int16_t boneMap[] = {5, 9};

    CVertexData merged = MakeVertices(3, LAYOUT_POSITION | LAYOUT_WEIGHT3 | LAYOUT_TEX0);
    // The coordinates are fitted into the rectangle: 0.5 + 1 * 0.5 = 1 and 0 + 0.5 * 0.5 = 0.25.
    EXPECT_EQ(merged.MergeVertexDataFrom(source, 0, boneMap, {0.5f, 0, 1, 0.5f}), RESULT_OK);
    // This rectangle has its bottom above its top, and the two coordinates trade places: 0.5 + 0.5
    // * 0.5 = 0.75 and 0.5 - 1 * 0.5 = 0.
    EXPECT_EQ(merged.MergeVertexDataFrom(source, 1, {}, {0.5f, 0.5f, 1, 0}), RESULT_OK);
    EXPECT_EQ(merged.MergeVertexDataFrom(MakeVertices(1, LAYOUT_POSITION), 2, boneMap, {}), RESULT_OK);

    EXPECT_EQ(Listed(merged.GetTexCoord0()), (std::vector<CVertexData::TexCoord>{{1, 0.25f}, {0.75f, 0}, {0, 0}}));
    // Each byte is one bone. In 0x070001 the map turns 1 into 9 and 0 into 5 but has no entry for
    // 7, which stays. Without a map nothing changes, and a source without bones counts as bone 0,
    // mapped to 5.
    EXPECT_EQ(Listed(merged.GetBoneIndex()), (std::vector<uint32_t>{0x070509, 0x070001, 5}));
    // The source stores one weight, 0.25, and the second bone receives the remaining 0.75. A
    // source without weights gives all to the first bone.
    EXPECT_EQ(Listed(merged.GetWeight()), (std::vector<float>{0.25f, 0.75f, 0, 0.25f, 0.75f, 0, 1, 0, 0}));
    // Start 3 is just past the end. With UINT32_MAX adding the count would wrap around to 0, so a
    // plain sum would not catch it.
    for (const uint32_t start : {3u, UINT32_MAX})
        EXPECT_EQ(merged.MergeVertexDataFrom(source, start, {}, {}), RESULT_FAIL);
}

TEST(VertexData, CompactsToTheUsedVerticesAndFindsTheirPlace)
{
    CVertexData vertices = MakeVertices(4, LAYOUT_POSITION | LAYOUT_ONE_BONE);
    for (uint32_t i = 0; i < 4; ++i) {
        vertices.SetOnePosition(i, {static_cast<float>(i), 1, -2});
        vertices.SetOneBoneIndex(i, i % 2 + 1);
    }
    vertices.CalcSomePosition();
    // Bones 1 and 2 have two vertices each, and the tie goes to 1.
    EXPECT_EQ(vertices.GetMainBoneIndex(), 1);
    EXPECT_FALSE(vertices.IsUsingOneBone());

    CVertexData::VertexMap used = {{3, 0}, {1, 0}};
    const int16_t boneMap[] = {0, 0, 6};
    const std::unique_ptr<CVertexData> kept = vertices.NewVertexData(used, boneMap);
    kept->CalcSomePosition();
    // NewVertexData fills in the new places, in the order of the old numbers: vertex 1 moves to 0
    // and vertex 3 to 1. Both were on bone 2, which the map turns into 6.
    EXPECT_EQ(used, (CVertexData::VertexMap{{1, 0}, {3, 1}}));
    EXPECT_TRUE(IsNear(kept->GetCenter(), {2, 1, -2}));
    EXPECT_TRUE(kept->GetBoundingBox().Equal({{1, 1, -2}, {3, 1, -2}}));
    EXPECT_EQ(kept->GetMainBoneIndex(), 6);

    // Both remaining vertices follow the same bone, so the index can be dropped without losing a
    // difference between them.
    ASSERT_TRUE(kept->IsUsingOneBone());
    kept->RemoveBoneIndexType();
    // Growing keeps the two positions and adds a third at zero.
    kept->ResizeBuffer(3);
    EXPECT_EQ(kept->GetBonesPerVertex(), 0);
    EXPECT_EQ(kept->GetFullDataSize(), 3 * sizeof(CVector3));
    EXPECT_EQ(Listed(kept->GetPosition()), (std::vector<CVector3>{{1, 1, -2}, {3, 1, -2}, {0, 0, 0}}));
}

TEST(VertexData, MorphsOnlyBetweenEqualLayouts)
{
    // The copies are made before any position is set, so all three share one layout and count,
    // which Morphing requires.
    CVertexData from = MakeVertices(1, LAYOUT_POSITION), to = from, result = from;
    from.SetOnePosition(0, {4, 0, 8});
    to.SetOnePosition(0, {8, 4, 8});
    EXPECT_EQ(from.Morphing(0.25f, &to, &result), RESULT_OK);
    // A quarter of the way from 4 to 8 is 5 and from 0 to 4 is 1, while the equal z stays 8.
    EXPECT_TRUE(IsNear(result.GetPosition()[0], {5, 1, 8}));

    const CVertexData longer = MakeVertices(2, LAYOUT_POSITION), lit = MakeVertices(1, LAYOUT_POSITION | LAYOUT_NORMAL);
    EXPECT_EQ(from.Morphing(0.5f, &longer, &result), RESULT_FAIL);
    EXPECT_EQ(from.Morphing(0.5f, &lit, &result), RESULT_FAIL);
    EXPECT_EQ(result.ResetMorphingData(&longer), RESULT_FAIL);
}

} // namespace
} // namespace zarn
