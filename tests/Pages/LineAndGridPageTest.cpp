/*
 * Looks at line and grid objects from straight above, so that places in the world turn into pixel
 * columns and rows by a simple sum. Tests read the red pixels along one row or column and ask the
 * engine what it picks at a point. The objects are red on black, and the lines are expected to be
 * one pixel wide.
 */
#include "tests/Support/Assets/ModelFiles.h"
#include "tests/Support/Bridge/PageTest.h"
#include "tests/Support/Loading/ResourceTest.h"

namespace zarn {
namespace {

using testing::ElementsAre;

/// The camera looks down on the ground, of which a unit is 16 pixels. Whole units lie in the middle of pixels:
/// the origin is in (64, 63), with +x to the right and +y up.
class LineAndGridPageTest : public CPageTest {
protected:
    void OpenFromAbove(const std::string& body)
    {
        // At a height of 9.657 the 45 degrees span 8 units, which makes 16 pixels a unit on a side
        // of 128. The shift by 1 / 32 is half a pixel and moves whole units from the edge between
        // two pixels into the middle of one.
        Open(R"(
            space, camera, view = Scene()
            G.SetMotionData(camera, 0, -1 / 32, -1 / 32, 9.657)
            G.SetMotionData(camera, 1, 90, 180, -90)
            function Thing(kind, x, y, ...)
                return Make(FOID_3D_OBJECT, space, At(x, y, 0), Kinds(FOID_BOUNDING_BOX, kind),
                    { CBoundingBox = { "CBoundingBox-v001", -1, -1, 0, 1, 1, 0, 50 } }, ...)
            end
            function Grid(width, height, library)
                return { CGridObject = { "CGridObject-v001", width, height, RED, library ~= nil, library, library and "tiles" } }
            end
            ENDLESS = { CBoundingInterface = { "CBoundingInterface-2", 0, 0, 1, 1, 0, false, 0x4 } }
        )" + body);
    }

    /// Where a row, or a column, is red.
    static std::vector<int> RedInRow(const CPicture& picture, int y) { return RedAlong(picture, {0, y}, {1, 0}); }
    static std::vector<int> RedInColumn(const CPicture& picture, int x) { return RedAlong(picture, {x, 0}, {0, 1}); }

    bool Picks(const std::string& object, int x, int y)
    {
        // select passes on the results from the sixth, out of which Object makes something that
        // can be compared with the page's own variable.
        return Eval("Object(select(6, G.GetPickupDataFromView(view, " + std::to_string(x) + ", " + std::to_string(y) +
                    "))) == " + object) == "true";
    }

private:
    // Returns the index of every red pixel on the way. A line two pixels wide would give two
    // neighbouring numbers, so the tests check the width along with the place.
    static std::vector<int> RedAlong(const CPicture& picture, const CPoint2& start, const CPoint2& step)
    {
        std::vector<int> found;
        for (int i = 0; i < kDefaultSide; ++i) {
            if (IsColor(picture.At(start.x + i * step.x, start.y + i * step.y), colors::kRed))
                found.push_back(i);
        }
        return found;
    }
};

TEST_F(LineAndGridPageTest, SegmentsAreDrawnAndPickedInPairs)
{
    // The count promises more than there is, and the fifth point has no partner.
    OpenFromAbove(R"(
        line = Thing(FOID_RENDER_LINE, 1, 0,
            { CRenderLine = { "CRenderLine-v001", RED, 2000000000, true, -1,-1,0, -1,1,0, 1,-1,0, 1,1,0, -3,1,0 } })
    )");
    // The owner stands at x = 1, which puts the segments at 0 and 2, or at columns 64 and 96.
    EXPECT_THAT(RedInRow(Picture(), 60), ElementsAre(64, 96));
    // Picking allows a pixel of tolerance: the line itself is in column 64.
    EXPECT_TRUE(Picks("line", 65, 60));
    EXPECT_TRUE(Picks("line", 95, 70));
    EXPECT_FALSE(Picks("line", 80, 63)) << "between the segments";
    // The segments end a unit below the origin, in row 79.
    EXPECT_FALSE(Picks("line", 96, 100)) << "beyond an end";
}

TEST_F(LineAndGridPageTest, ALineFollowsItsTargetsWhereverItsOwnerIs)
{
    // The owner is far out of view at x = 50; the line shows between its targets all the same, at
    // x = -2, or column 32.
    OpenFromAbove(R"(
        a, b = Thing(0, -2, -3), Thing(0, -2, 3)
        line = Thing(FOID_RENDER_LINE, 50, 0,
            { CRenderLine = { "CRenderLine-v001", RED, 2, false, a.id, a.contextId, b.id, b.contextId } })
    )");
    EXPECT_THAT(RedInRow(Picture(), 60), ElementsAre(32));

    Execute("G.SetMotionData(b, 0, 2, 3, 0)");
    // The moved target has to go through a frame before picking is asked; a picture would do that
    // by itself.
    RunFrames(2);
    // From (-2, -3) to (2, 3) the line runs through the origin, so it passes (64, 63) but not the
    // point one unit to the right.
    EXPECT_TRUE(Picks("line", 65, 63));
    EXPECT_FALSE(Picks("line", 80, 63));

    Execute("G.SetMotionData(b, 0, 2, -3, 0)");
    EXPECT_THAT(RedInColumn(Picture(), 70), ElementsAre(111));
    Execute("Delete(a)");
    // With one target gone there is nothing to span, and the line disappears.
    EXPECT_EQ(Picture().Count(colors::kRed), 0);
}

TEST_F(LineAndGridPageTest, ABoxGridMovesWithItsOwner)
{
    OpenFromAbove("grid = Thing(FOID_GRID_OBJECT, -1, 0, Grid(0, 2))");
    // A width of 0 acts as 1, so the columns are 16 apart. The box spans 32 to 64, and one more
    // line is drawn a cell beyond its end, at 80.
    EXPECT_THAT(RedInRow(Picture(), 70), ElementsAre(32, 48, 64, 80));
    EXPECT_THAT(RedInColumn(Picture(), 40), ElementsAre(15, 47, 79));

    Execute("G.SetMotionData(grid, 0, -2, 0, 0)");
    EXPECT_THAT(RedInRow(Picture(), 70), ElementsAre(16, 32, 48, 64));
}

TEST_F(LineAndGridPageTest, AnEndlessGridKeepsToTheWorldAndCoarsens)
{
    // Some 160 of the small cells would be in view.
    OpenFromAbove("grid = Thing(FOID_GRID_OBJECT, 0.3, 0.7, ENDLESS, Grid(2, 0.05))");
    // The lines stay at even world coordinates, whatever the owner's 0.3 would add.
    EXPECT_THAT(RedInRow(Picture(), 60), ElementsAre(0, 32, 64, 96));
    // Sixteen lines are one every 8 pixels, or half a unit: ten times the 0.05 that was asked for.
    EXPECT_EQ(RedInColumn(Picture(), 40).size(), 128u / 8);

    // Lifts the ground above the camera, which stands at 9.657 and looks down.
    Execute("G.SetMotionData(grid, 0, 0, 0, 20)");
    EXPECT_EQ(Picture().Count(colors::kRed), 0);
}

TEST_F(LineAndGridPageTest, AMaterialRepeatsInEachCell)
{
    constexpr uint32_t r = colors::kRed;
    constexpr uint32_t b = colors::kBlue;
    // The left half is red and the right half blue, so the samples tell where in a cell they are.
    Write("tile.bmp", MakeBMP(8, 1, {r, r, r, r, b, b, b, b}));
    Write("floor.lua", WriteMaterialLibrary("floor", {{.name = "tiles", .texture = "tile.bmp"}}));
    OpenFromAbove(R"(
        local library = "$(_AUTOLOADOFF_)floor.lua"
        Thing(FOID_GRID_OBJECT, 1.5, 2, Grid(1, 1, library))
        Make(FOID_GUI_OBJECT, nil, Area(8, 96, 64, 16), Kinds(FOID_BOUNDING_INTERFACE, FOID_GRID_OBJECT),
            Grid(32, 32, library))
    )");
    const CPicture picture = Picture();
    // The first grid covers 72 to 104, but its cells keep to whole units, so it begins with the
    // blue half of one. The second starts at its own left edge, 8, with red, and changes every 16
    // pixels.
    const std::pair<CPoint2, uint32_t> samples[] = {
        {{68, 30}, colors::kBlack},  {{76, 30}, b},  {{84, 30}, r},  {{92, 30}, b},  {{100, 30}, r},
        {{108, 30}, colors::kBlack}, {{16, 100}, r}, {{32, 100}, b}, {{48, 100}, r}, {{64, 100}, b},
        {{80, 100}, colors::kBlack},
    };
    for (const auto& [point, color] : samples)
        EXPECT_TRUE(IsColor(picture.At(point.x, point.y), color)) << point.x << ", " << point.y;
}

TEST_F(LineAndGridPageTest, ARectangleGridLiesInItsOwnersSpace)
{
    // The extra half puts the lines in the middle of pixels 10 and 20.
    OpenFromAbove(R"(
        Make(FOID_GUI_OBJECT, nil, Area(10, 20, 40, 30), At(10.5, 20.5, 0), Kinds(FOID_BOUNDING_INTERFACE, FOID_GRID_OBJECT),
            Grid(20, 30))
    )");
    // Lines are 20 apart across and 30 down, counted from the owner's corner. As with the box, one
    // follows beyond the end: the area stops at 50 in both directions, and the last lines are at
    // 70 and 80.
    EXPECT_THAT(RedInRow(Picture(), 30), ElementsAre(10, 30, 50, 70));
    EXPECT_THAT(RedInColumn(Picture(), 20), ElementsAre(20, 50, 80));
}

} // namespace
} // namespace zarn
