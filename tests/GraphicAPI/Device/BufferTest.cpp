/*
 * Draws from vertex and index buffers and compares the pixels read back from the window. MakeQuads
 * lays out coloured rectangles, Upload and Index turn them into buffers and note the ids for
 * TearDown, and Draw opens a frame, points the arrays, draws and returns the picture. Tests that
 * need several draws in one canvas call Begin once and then use the device directly. The last two
 * cover writing to buffers, their memory count and the calls that must be refused.
 */
#include "Main/GraphicAPI/Types/VertexFormatClass.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <GLES2/gl2.h>

#include <numeric>

namespace zarn {
namespace {

using namespace colors;

// Three floats and four colour bytes make 16 bytes, so a quad takes 64. The byte sizes and offsets
// in the tests count on this, and kFormat must name the same fields.
struct SColoredVertex {
    CVector3 position;
    uint8_t color[4];
};

constexpr uint32_t kFormat = FVF_POSITION | FVF_COLOR;
constexpr uint32_t kElements = VERTEX_POSITION | VERTEX_COLOR;
// Each is 8 by 8, so 64 pixels, with 8 empty columns between them.
constexpr CRect4 kLeft(4, 4, 12, 12);
constexpr CRect4 kRight(20, 4, 28, 12);

/// Four vertices in strip order for each rectangle.
std::vector<SColoredVertex> MakeQuads(std::initializer_list<CRect4> rects, uint32_t color)
{
    const std::vector<uint8_t> bytes = ToPixels({color});
    std::vector<SColoredVertex> vertices;
    for (const CRect4& rect : rects) {
        // With x outside and y inside, the order is left top, left bottom, right top, right
        // bottom. Indices 0 to 3 then form a strip, and the next rectangle starts at 4.
        for (const int x : {rect.left, rect.right}) {
            for (const int y : {rect.top, rect.bottom})
                vertices.push_back({CPoint2(x, y), {bytes[0], bytes[1], bytes[2], bytes[3]}});
        }
    }
    return vertices;
}

template <class T>
unsigned SizeOf(const std::vector<T>& values)
{
    return unsigned(values.size() * sizeof(T));
}

class Buffers : public CDeviceTest {
protected:
    void TearDown() override
    {
        // By reference, because a successful delete nulls the id it is given. Results are ignored:
        // a test may have deleted the buffer through a copy, which leaves a stale id here.
        for (CGeneralID<1>& id : m_vertexBuffers)
            m_device.DeleteVertexBuffer(id);
        for (CGeneralID<1>& id : m_indexBuffers)
            m_device.DeleteIndexBuffer(id);
        CDeviceTest::TearDown();
    }

    CGeneralID<1> Upload(const std::vector<SColoredVertex>& vertices, bool isStatic = true)
    {
        return m_vertexBuffers.emplace_back(
            m_device.CreateVertexBuffer(sizeof(SColoredVertex), SizeOf(vertices), vertices.data(), kFormat, isStatic));
    }

    // Indices take two bytes. A positive group is a strip of that many indices, a negative one a
    // list, and without groups all indices form one list.
    CGeneralID<1> Index(const std::vector<uint16_t>& indices, const std::vector<int>& groups, bool isStatic = true)
    {
        return m_indexBuffers.emplace_back(
            m_device.CreateIndexBuffer(0, 2, SizeOf(indices), indices.data(), isStatic, groups));
    }

    void Begin()
    {
        // The ASSERT_TRUE below returns only from this function, so a caller goes on to draw even
        // when the shader fails.
        BeginFrame2D();
        ASSERT_TRUE(m_device.PrepareSimpleShader(MATERIAL_AMBIENT, 0, kElements, CalcMode::kUnlit, 0));
    }

    CPicture Draw(const CGeneralID<1>& vertices, const CGeneralID<1>& indices, unsigned first = 0)
    {
        Begin();
        EXPECT_EQ(m_device.SetVertexData(0, vertices, false, 0, 0, 1, kElements), RESULT_OK);
        EXPECT_EQ(m_device.Draw(indices, first), RESULT_OK);
        return ReadWindow();
    }

    std::vector<CGeneralID<1>> m_vertexBuffers;
    std::vector<CGeneralID<1>> m_indexBuffers;
};

TEST_F(Buffers, ADrawRebindsWhatTheHostChangedBetweenFrames)
{
    const CGeneralID<1> vertices = Upload(MakeQuads({kLeft}, kRed));
    const CGeneralID<1> indices = Index({0, 1, 2, 3}, {4});
    EXPECT_TRUE(Draw(vertices, indices).HasOnlyIn(kLeft, kRed));
    m_device.CloseCanvas();

    glUseProgram(0);
    // Zeros for four vertices: a draw that still read them through array 0 would put the whole
    // strip on one point and show nothing.
    const float elsewhere[16] = {};
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, elsewhere);
    EXPECT_TRUE(Draw(vertices, indices).HasOnlyIn(kLeft, kRed));
}

TEST_F(Buffers, DrawStripsAndListsAndNeverPastTheIndices)
{
    const CGeneralID<1> vertices = Upload(MakeQuads({kLeft, kRight}, kRed));
    const std::vector<uint16_t> stripThenList = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5};
    // 7, 6, 5 winds the same way as 4, 5, 6, so both triangles of a quad face the same side.
    const std::vector<uint16_t> list = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    constexpr CRect4 kBoth(4, 4, 28, 12);
    // `first` matters only without groups: {4, 0, -6} from 3 still shows both quads. INT32_MIN
    // asks for a longer list than there is, so it gets the six indices that the strip left, and
    // 900 then finds none. Without groups, 6 starts at the second quad, and 13 lies past the 12
    // indices, where Draw still returns RESULT_OK but draws nothing.
    const struct {
        const std::vector<uint16_t>& indices;
        std::vector<int> groups;
        unsigned first;
        CRect4 bounds;
        int pixels;
    } cases[] = {
        {stripThenList, {4, 0, -6}, 3, kBoth, 128},
        {stripThenList, {4, INT32_MIN, 900}, 0, kBoth, 128},
        {list, {}, 0, kBoth, 128},
        {list, {}, 6, kRight, 64},
        {list, {}, 13, {}, 0},
    };
    for (const auto& [indices, groups, first, bounds, pixels] : cases) {
        const CPicture picture = Draw(vertices, Index(indices, groups), first);
        EXPECT_EQ(picture.BoundsOf(kRed), bounds) << groups.size() << " groups from " << first;
        EXPECT_EQ(picture.Count(kRed), pixels);
    }
}

TEST_F(Buffers, AnAppendedBufferFeedsOnlyWhatHasNoSource)
{
    const CGeneralID<1> strip = Index({0, 1, 2, 3}, {4});
    const CGeneralID<1> left = Upload(MakeQuads({kLeft}, kRed));
    // Blue marks the vertices that must be skipped. Starting one vertex in and stepping by two
    // reads 1, 3, 5 and 7, which are all green. Their positions must lose to those of the first
    // buffer.
    std::vector<SColoredVertex> oddOnesGreen = MakeQuads({kRight, kRight}, kBlue);
    for (size_t i = 1; i < oddOnesGreen.size(); i += 2)
        oddOnesGreen[i] = MakeQuads({kRight}, kGreen)[0];
    const CGeneralID<1> colored = Upload(oddOnesGreen);

    Begin();
    m_device.SetVertexData(0, left, false, 0, 0, 0, VERTEX_POSITION);
    m_device.SetVertexData(1, colored, true, 0, sizeof(SColoredVertex), 2, kElements | VERTEX_TEXCOORD);
    m_device.Draw(strip);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kLeft, kGreen));

    // A rectangle leaves the colour array pointing at its stack frame, and here no buffer takes that place.
    m_device.DrawRectangle(kRight, kYellow, true);
    m_device.SetVertexData(0, left, false, 0, 0, 0, VERTEX_POSITION);
    m_device.Draw(strip);
    EXPECT_TRUE(ReadWindow().HasOnlyIn(kRight, kYellow));
    // The left quad was green until now. With only black outside kRight, the last draw did run and
    // painted it black.
    EXPECT_EQ(ReadWindow().BoundsOfAllBut(kBlack), kRight);
}

/// Within a canvas the device skips pointing the arrays again when a draw reads a buffer as the one before did. Each
/// case draws the red quad, does something in between, and then draws from what it names.
TEST_F(Buffers, TheNextDrawInACanvasReadsWhatItIsGivenNow)
{
    const CGeneralID<1> strip = Index({0, 1, 2, 3}, {4});
    const CGeneralID<1> red = Upload(MakeQuads({kLeft}, kRed));
    const CGeneralID<1> blue = Upload(MakeQuads({kRight}, kBlue));
    const CGeneralID<1> green = Upload(MakeQuads({kLeft, kRight}, kGreen));
    // 64 bytes, or four vertices, so the same strip indices reach the right rectangle of `green`.
    constexpr unsigned kSecondQuad = 4 * sizeof(SColoredVertex);
    const auto drawFrom = [&](const CGeneralID<1>& vertices, unsigned offset) {
        EXPECT_EQ(m_device.SetVertexData(0, vertices, false, 0, offset, 1, kElements), RESULT_OK);
        EXPECT_EQ(m_device.Draw(strip), RESULT_OK);
    };
    // drawFrom sets no shader, so this puts back the one from Begin after a rectangle.
    const auto program = [&] { m_device.PrepareSimpleShader(MATERIAL_AMBIENT, 0, kElements, CalcMode::kUnlit, 0); };

    enum class Between { Nothing, OtherBuffer, Rectangle, NewBuffer };
    const struct {
        Between between;
        const CGeneralID<1>* vertices; ///< Null: the buffer made in between.
        unsigned offset;
        CRect4 drawn;
        uint32_t color;
    } cases[] = {
        {Between::Nothing, &red, 0, kLeft, kRed},          {Between::Nothing, &green, kSecondQuad, kRight, kGreen},
        {Between::OtherBuffer, &red, 0, kLeft, kRed},      {Between::Rectangle, &red, 0, kLeft, kRed},
        {Between::NewBuffer, nullptr, 0, kRight, kYellow}, // Last: it deletes the red quad.
    };
    for (const auto& [between, vertices, offset, drawn, color] : cases) {
        Begin();
        CGeneralID<1> made;
        drawFrom(vertices ? *vertices : red, 0);
        if (between == Between::OtherBuffer) {
            drawFrom(blue, 0);
        } else if (between == Between::Rectangle) {
            // Its colours come from client memory, through the same arrays.
            m_device.DrawRectangle(kRight, kYellow, true);
            program();
        } else if (between == Between::NewBuffer) {
            // The new one may take the place, and the memory, of the one that the last draw read.
            m_device.DeleteVertexBuffer(m_vertexBuffers.front());
            const std::vector<SColoredVertex> yellow = MakeQuads({kRight}, kYellow);
            made = m_device.CreateVertexBuffer(sizeof(SColoredVertex), SizeOf(yellow), yellow.data(), kFormat, true);
        }
        // Wipes the first draw, so the pixels checked below can only come from the second.
        m_device.ClearScreen(CLEAR_COLOR);
        drawFrom(vertices ? *vertices : made, offset);
        EXPECT_TRUE(ReadWindow().HasOnlyIn(drawn, color)) << static_cast<int>(between) << " then " << offset;
        if (!made.IsNull())
            m_vertexBuffers.push_back(made);
    }
}

TEST_F(Buffers, DynamicOnesAreWrittenAtAnOffsetAndGrow)
{
    const CGeneralID<1> vertices = Upload(MakeQuads({kLeft}, kRed), false);
    const CGeneralID<1> indices = Index({0, 1, 2}, {}, false);
    const std::vector<SColoredVertex> left = MakeQuads({kLeft}, kBlue);
    const std::vector<SColoredVertex> right = MakeQuads({kRight}, kGreen);
    std::vector<uint16_t> all(8);
    std::iota(all.begin(), all.end(), 0);

    // Starts exactly where the 64 bytes end, so the buffer has to grow to 128. The write at 0
    // after it must leave this half alone.
    EXPECT_EQ(m_device.ModifyVertexBuffer(vertices, SizeOf(right), right.data(), SizeOf(left)), RESULT_OK);
    EXPECT_EQ(m_device.ModifyVertexBuffer(vertices, SizeOf(left), left.data(), 0), RESULT_OK);
    // In 32 bits this offset plus 64 wraps round to 48, which would seem to fit into the buffer.
    EXPECT_EQ(m_device.ModifyVertexBuffer(vertices, SizeOf(left), left.data(), 0xFFFFFFF0), RESULT_FAIL);
    EXPECT_EQ(m_device.ModifyIndexBuffer(indices, 8, 2, SizeOf(all), all.data(), std::vector{4, 4}), RESULT_OK);
    const CPicture picture = Draw(vertices, indices);
    EXPECT_TRUE(picture.HasOnlyIn(kLeft, kBlue));
    EXPECT_TRUE(picture.HasOnlyIn(kRight, kGreen));
    // Dynamic buffers are left out of the count, unlike the static ones in the next test.
    EXPECT_EQ(m_device.GetUsedMemorySize(MEMORY_BUFFERS), 0u);
}

TEST_F(Buffers, StaticOnesAreCountedAndWrittenOnce)
{
    const std::vector<SColoredVertex> quad = MakeQuads({kLeft}, kRed);
    CGeneralID<1> vertices = Upload(quad);
    const CGeneralID<1> indices = Index({0, 1, 2}, {});
    EXPECT_EQ(m_device.GetUsedMemorySize(MEMORY_BUFFERS), 64u + 6);
    EXPECT_EQ(m_device.ModifyVertexBuffer(vertices, 16, quad.data(), 0), RESULT_FAIL);
    // Missing data is reported ahead of the buffer being static.
    EXPECT_EQ(m_device.ModifyVertexBuffer(vertices, 16, nullptr, 0), RESULT_BAD_DATA);
    EXPECT_EQ(m_device.ModifyIndexBuffer(indices, 0, 2, 6, quad.data()), RESULT_FAIL);

    // Deleting nulls the id passed in, so a copy is needed to try the old one again.
    CGeneralID<1> stale = vertices;
    EXPECT_EQ(m_device.DeleteVertexBuffer(vertices), RESULT_OK);
    EXPECT_TRUE(vertices.IsNull());
    EXPECT_EQ(m_device.DeleteVertexBuffer(stale), RESULT_FAIL);
    EXPECT_EQ(m_device.GetUsedMemorySize(MEMORY_BUFFERS), 6u);

    EXPECT_TRUE(m_device.CreateVertexBuffer(16, 64, nullptr, kFormat, true).IsNull());
    // Four-byte indices are refused, though 12 bytes would hold three of them.
    EXPECT_TRUE(m_device.CreateIndexBuffer(0, 4, 12, quad.data(), true).IsNull());
}

} // namespace
} // namespace zarn
