/*
 * Checks how vertex data is described, interleaved and streamed. The first tests compare format
 * codes with sizes, element bits and offsets. The next ones pass a set with every array through
 * SetDataToStream, where each number tells its own place, and spoil one array to see the set
 * refused. The last loads a hand-written stream and saves it again, which must give the same
 * bytes.
 */
#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "Main/GraphicAPI/Types/VertexDataSet.h"
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "tests/Support/BaseLibrary/LogCapture.h"

#include <gmock/gmock.h>

#include <bit>

namespace zarn {
namespace {

using testing::Each;
using testing::ElementsAre;

/// Every array. Read in interleaved order, the first vertex counts from 1 to 22 and the second from 101.
SVertexDataSetForInterface MakeCountingSet()
{
    // Bone indices and colours are integers. Storing the bits of a float in them lets the whole
    // output be read as floats.
    const auto word = [](float value) { return std::bit_cast<uint32_t>(value); };
    SVertexDataSetForInterface set;
    set.totalVertex = 2;
    set.positions = {{1, 2, 3}, {101, 102, 103}};
    set.weights = {{4, 5, 104, 105}, 2};
    set.boneIndices = {word(6), word(106)};
    set.normals = {{7, 8, 9}, {107, 108, 109}};
    set.colors = {word(10), word(110)};
    set.texCoords = {{11, 12}, {111, 112}};
    set.tangents = {{13, 14, 15, 16}, {113, 114, 115, 116}};
    set.lightmapTexCoords = {{17, 18}, {117, 118}};
    set.thirdTexCoords = {{19, 20}, {119, 120}};
    // custom[1] stays empty, so the value of custom[2] must follow that of custom[0] without a
    // gap: 21, then 22.
    set.custom[0] = {{21, 121}, 1};
    set.custom[2] = {{22, 122}, 1};
    return set;
}

constexpr size_t kCountingWords = 22;

TEST(VertexFormat, GivesTheSizeAndElementsOfACode)
{
    // The codes are independent of the element bits they convert to. 0x152 gives the elements 0x27
    // and 36 bytes, which agrees with the next test, where the last element of 0x27 starts at 28
    // and takes 8. A code that is not supported gives 0 for both.
    const struct {
        uint32_t format;
        unsigned size;
        uint32_t elements;
    } cases[] = {
        {0x152, 36, 0x27},   {0x21C, 56, 0xBB},   {0x1006, 16, 0x9},   {0x1008, 20, 0x19},
        {0x20102, 28, 0x41}, {0x80202, 36, 0x61}, {0x20252, 52, 0xA7}, {0x80302, 44, 0xE1},
        {0x30100, 4, 0x20},  {0x10100, 12, 0x20}, {0x40A2, 0, 0},      {0xF02, 132, 0x1},
    };
    for (const auto& [format, size, elements] : cases) {
        EXPECT_EQ(CVertexFormatHelper(format).GetOneDataSize(), size) << std::hex << format;
        EXPECT_EQ(CVertexFormatHelper::ConvertToDefaultVertexDataSetForInterface(format), elements)
            << std::hex << format;
    }
}

TEST(VertexFormat, FindsAnElementInAnInterleavedVertex)
{
    // The format decides how many weights there are. With 0xC the bone index is at 24, after 12
    // bytes of position and three weights; with 0xA the weights take 8 bytes, so there are two. An
    // element that the vertex lacks has offset 0, like the position, and only the size of -1 tells
    // them apart.
    const struct {
        uint32_t format, elements;
        VertexData element;
        unsigned offset;
        int size;
    } cases[] = {
        {0, 0x27, VERTEX_TEXCOORD, 28, 8}, {0xC, 0x19, VERTEX_BONE_INDEX, 24, 4},
        {0xA, 0x19, VERTEX_WEIGHT, 12, 8}, {0, 0x12701, VERTEX_CUSTOM2_FLOAT2, 56, 8},
        {0, 0x1, VERTEX_NORMAL, 0, -1},
    };
    for (const auto& [format, elements, element, offset, size] : cases) {
        int found = -1;
        EXPECT_EQ(CVertexFormatHelper(format).GetOffset(elements, element, &found), offset) << element;
        EXPECT_EQ(found, size) << element;
    }
}

TEST(VertexFormat, InterleavesTheVerticesAskedForAndNoMore)
{
    const SVertexDataSetForInterface set = MakeCountingSet();
    // A `most` of 0 means no limit, and 9 is cut to the two vertices there are. Starting at 2,
    // past the last vertex, writes nothing.
    const struct {
        unsigned most, first, written;
    } cases[] = {{0, 0, 2}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {9, 0, 2}, {1, 2, 0}};
    for (const auto& [most, first, written] : cases) {
        // Room for one vertex more than the set holds, so that writing too far shows up as a
        // number where 0 is expected.
        std::vector<float> out(3 * kCountingWords);
        CVertexFormatHelper().SetDataToStream(&set, reinterpret_cast<uint8_t*>(out.data()), most, first);
        for (size_t i = 0; i < out.size(); ++i) {
            const size_t vertex = i / kCountingWords;
            // Starting from vertex 1, word 5 must be 100 * 1 + 5 + 1 = 106, the bone index of the
            // second vertex.
            ASSERT_EQ(out[i], vertex < written ? 100 * (first + vertex) + i % kCountingWords + 1 : 0)
                << most << " from " << first;
        }
    }
}

TEST(VertexFormat, RefusesASetWhoseArraysAreTooShort)
{
    SVertexDataSetForInterface set = MakeCountingSet();
    // Two vertices with two weights each need four values, and now there are three.
    set.weights.values.pop_back();
    CLogCapture log;
    std::vector<uint8_t> out(200);
    CVertexFormatHelper().SetDataToStream(&set, out.data(), 0, 0);
    // The refusal comes before the first write: not even the vertex whose data is complete may be
    // in the buffer.
    EXPECT_THAT(out, Each(0));
    EXPECT_TRUE(log.Contains("CVertexFormatHelper::SetDataToStream - it should be that"));
}

TEST(VertexFormat, StreamsVertexByVertexWithColorsAsLongs)
{
    CBinarySet byHand;
    byHand << 1.0f << 2.0f << 3.0f << 0.25f << ULong(7) << ULong(0xAABBCCDD);
    byHand << 4.0f << 5.0f << 6.0f << 0.75f << ULong(9) << ULong(0x11223344);

    SVertexDataSetForInterface set;
    // The stream holds bare values and no header, so the sizes given here tell LoadData which
    // elements to read and how many.
    set.totalVertex = 2;
    set.positions.resize(2);
    set.weights = {{0, 0}, 1};
    set.boneIndices.resize(2);
    set.colors.resize(2);
    CVertexFormatHelper().LoadData(&byHand, &set);
    EXPECT_THAT(set.positions, ElementsAre(CVector3(1, 2, 3), CVector3(4, 5, 6)));
    EXPECT_THAT(set.weights.values, ElementsAre(0.25f, 0.75f));
    EXPECT_THAT(set.boneIndices, ElementsAre(7, 9));
    EXPECT_THAT(set.colors, ElementsAre(0xAABBCCDD, 0x11223344));

    const auto bytesOf = [](const CBinarySet& stream) {
        unsigned size = 0;
        const uint8_t* bytes = stream.GetDataAndSizeInByte(size);
        return std::vector(bytes, bytes + size);
    };
    CBinarySet saved;
    CVertexFormatHelper().SaveData(&set, &saved);
    // Equal bytes mean that SaveData keeps the order and widths that LoadData expects.
    EXPECT_EQ(bytesOf(saved), bytesOf(byHand));
}

} // namespace
} // namespace zarn
