/*
 * Tests the triangle indices of a mesh: turning them into strips, renumbering a selection of faces
 * and streaming them. Optimised indices are decoded the way GL would draw them and compared with
 * the plain list as multisets, so order and starting corner do not matter but winding and repeats
 * do. The grids come from MakeGrid, whose regular numbering makes the expected strips easy to work
 * out by hand.
 */
#include "Main/ResourceFramework/Assets/Geometry/FaceData.h"

#include "Base/BaseLibrary/Streams/BinarySet.h"
#include "tests/Support/Assets/TaggedWriter.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/BaseLibrary/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace zarn {
namespace {

using Triangles = std::multiset<std::array<uint16_t, 3>>;

/// With its winding, whichever corner it starts at.
void AddTriangle(Triangles& triangles, std::array<uint16_t, 3> corners)
{
    // Strips are joined by repeating indices, which yields triangles without area. They draw
    // nothing and must not count.
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2])
        return;
    // Rotating keeps the cyclic order and with it the winding: 5, 2, 9 becomes 2, 9, 5, while the
    // reversed triangle would become 2, 5, 9.
    std::ranges::rotate(corners, std::ranges::min_element(corners));
    triangles.insert(corners);
}

Triangles OfList(std::span<const uint16_t> list)
{
    Triangles triangles;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        AddTriangle(triangles, {list[i], list[i + 1], list[i + 2]});
    return triangles;
}

/// What GL draws of the optimised indices.
Triangles Drawn(const CFaceData& faces)
{
    // The first group is the number of strip indices at the front. The second is the negated
    // number of list indices at the back, so 0 and -6 mean no strip and a list of two triangles.
    const std::span<const uint16_t> strip = faces.GetOptimizedIndices().first(faces.GetPrimitiveGroups()[0]);
    Triangles triangles = OfList(faces.GetOptimizedIndices().last(-faces.GetPrimitiveGroups()[1]));
    // Every second triangle of a strip has its winding reversed, so for odd i the first two
    // corners are swapped: i = 1 gives 2, 1, 3.
    for (size_t i = 0; i + 2 < strip.size(); ++i)
        AddTriangle(triangles, {strip[i + i % 2], strip[i + 1 - i % 2], strip[i + 2]});
    return triangles;
}

std::vector<uint16_t> MakeGrid(int quads)
{
    std::vector<uint16_t> indices;
    for (int row = 0; row < quads; ++row) {
        for (int column = 0; column < quads; ++column) {
            // A row has quads + 1 vertices, so that step leads to the vertex in the next row. For
            // a single quad the triangles are 0, 1, 2 and 2, 1, 3.
            for (const int step : {0, 1, quads + 1, quads + 1, 1, quads + 2})
                indices.push_back(static_cast<uint16_t>(row * (quads + 1) + column + step));
        }
    }
    return indices;
}

TEST(FaceStrips, KeepEveryTriangleAndItsWinding)
{
    // Holes make strips of all lengths, odd ones among them.
    std::mt19937 random(1);
    const std::vector<uint16_t> grid = MakeGrid(12);
    // With 2 about half of the triangles are left out, with 1000 hardly any. The seed is fixed, so
    // the holes are the same on each run.
    for (const unsigned oneHoleIn : {2, 4, 9, 1000}) {
        std::vector<uint16_t> indices;
        for (size_t i = 0; i < grid.size(); i += 3) {
            if (random() % oneHoleIn != 0)
                indices.insert(indices.end(), &grid[i], &grid[i] + 3);
        }
        CFaceData faces(13 * 13, indices);
        faces.Optimize(0);
        EXPECT_EQ(Drawn(faces), OfList(indices)) << oneHoleIn;
        // Only a grid with few holes has long enough strips to promise a saving of more than a
        // quarter.
        if (oneHoleIn > 4) {
            EXPECT_LT(faces.GetOptimizedIndices().size(), indices.size() * 3 / 4);
        }
    }

    // Two triangles alone stay a list.
    CFaceData pair(4, MakeGrid(1));
    pair.Optimize(0);
    EXPECT_TRUE(std::ranges::equal(pair.GetPrimitiveGroups(), std::array{0, -6}));
}

TEST(FaceStrips, RunThroughAGridInBandsAndGoWhenTheIndicesWiden)
{
    CFaceData faces(81, MakeGrid(8));
    faces.Optimize(8);
    // Each strip runs down four rows of one column with ten indices. Eight columns in two bands
    // make 16 strips, and the 15 joins take two indices each: 160 + 30 = 190.
    EXPECT_TRUE(std::ranges::equal(faces.GetPrimitiveGroups(), std::array{190, 0}));
    // After the first column ends at 37, repeating 37 and the next start, 1, leads to the second
    // column without drawing anything.
    EXPECT_TRUE(std::ranges::equal(faces.GetOptimizedIndices().first(14),
                                   std::array{0, 1, 9, 10, 18, 19, 27, 28, 36, 37, 37, 1, 1, 2}));
    EXPECT_EQ(Drawn(faces), OfList(MakeGrid(8)));

    // The switch to 32 bits comes at 65536 vertices. The optimised indices have 16 bits, so they
    // are dropped with it.
    faces.SetTotalVertex(65535);
    EXPECT_EQ(faces.GetIndexType(), CFaceData::VERTEXINDEX_TYPE_16);
    faces.SetTotalVertex(65536);
    EXPECT_EQ(faces.GetIndexType(), CFaceData::VERTEXINDEX_TYPE_32);
    EXPECT_TRUE(faces.GetOptimizedIndices().empty());
}

TEST(FaceData, RenumbersTheListedFaces)
{
    const CVector3 normals[] = {kAxisX, -kAxisX};
    const CFaceData faces(4, MakeGrid(1), normals);
    // The two face normals cancel out, and the average is then expected to be the z axis.
    EXPECT_TRUE(IsNear(faces.GetAvgFaceNormal(), kAxisZ));

    const uint32_t second[] = {1};
    // Face 1 has the corners 2, 1, 3, which the map turns into 1, 0, 2, and its own normal comes
    // along. Without an entry for vertex 3 the result is null.
    const std::unique_ptr<CFaceData> kept = faces.NewFaceData(second, {{1, 0}, {2, 1}, {3, 2}});
    EXPECT_TRUE(std::ranges::equal(kept->GetIndices(), std::array{1u, 0u, 2u}));
    EXPECT_TRUE(IsNear(kept->GetAvgFaceNormal(), -kAxisX));
    const CLogCapture log;
    EXPECT_FALSE(faces.NewFaceData(second, {{1, 0}, {2, 1}}));
}

TEST(FaceData, StreamsWideIndicesAndRefusesThoseOutOfRange)
{
    const CLogCapture log;
    const auto record = [](uint16_t type, uint32_t last) {
        return CTaggedWriter()
            .Text("CFaceData-2")
            .UShort(type)
            .UInt(1)
            .UInt(70001)
            .UInt(0)
            .UInt(1)
            .UInt(last)
            .UInt(0)
            .Bytes();
    };
    CFaceData faces;
    const auto load = [&](const std::string& bytes) {
        CBinarySet set(AsBytes(bytes), true, false, true);
        return faces.LoadData(4, &set);
    };

    // With 70001 vertices 70000 is the last valid index. The next one is refused, and so is index
    // type 2.
    ASSERT_EQ(load(record(1, 70000)), RESULT_OK);
    EXPECT_EQ(load(record(1, 70001)), RESULT_FAIL);
    EXPECT_EQ(load(record(2, 2)), RESULT_FAIL);
    CBinarySet saved;
    // Both refused loads left the faces untouched, so saving gives back the record of the first
    // load.
    EXPECT_EQ(faces.SaveData(4, &saved), RESULT_OK);
    EXPECT_EQ(AsText(saved.GetBytes()), record(1, 70000));
    EXPECT_EQ(faces.SaveData(3, &saved), RESULT_FAIL);

    // The older record holds 16-bit indices, which are read back through the same list as the wide
    // ones.
    ASSERT_EQ(load(CTaggedWriter().Text("1").UInt(1).UInt(3).UShort(2).UShort(1).UShort(0).UInt(0).Bytes()), RESULT_OK);
    EXPECT_TRUE(std::ranges::equal(faces.GetIndices(), std::array{2u, 1u, 0u}));
}

} // namespace
} // namespace zarn
