#include "Main/GraphicFramework/Rendering/Components/Render2D.h"

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicAPI/Text/TextManager.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/Loading/ResourceTest.h"
#include "tests/Support/Scene/SceneTest.h"

namespace zarn {
namespace {

using namespace colors;

constexpr bool kFilled = true;
constexpr bool kNoText = false;
constexpr bool kHasImages = true;
constexpr bool kNoImages = false;
constexpr bool kWritesDepth = true;
constexpr bool kNoVertexColors = false;

class Render2D : public CSceneTest {
protected:
    void SetUp() override
    {
        CSceneTest::SetUp();
        m_scene.GetContext()->StartResources(0);
        InstallDevice<CImageDevice>(m_scene.Resources(), m_device);
    }

    CParamSet& Section(const char* version, uint32_t color = kWhite)
    {
        return m_properties.WriteSection("CRender2D", version) << ULong(color) << kFilled;
    }

    STRING Image(const std::string& name, unsigned width, unsigned height, const std::vector<uint32_t>& pixels)
    {
        m_scene.folder.Write(name, MakeBMP(width, height, pixels));
        return STRING(m_scene.folder.Path(name));
    }

    /// An object at the window's corner, drawn by a component of what Section has written.
    void Make(int width, int height)
    {
        m_object = m_scene.MakeGUIObject({0, 0, width, height});
        Attach(MakeReference<CRender2D>(FOID_RENDER_OBJECT, &m_properties).Get());
    }

    void Attach(CFunctionObject* component)
    {
        if (m_object->GetRenderObject())
            m_object->UnregisterFunctionObject(FOID_RENDER_OBJECT);
        m_object->RegisterFunctionObject(FOID_RENDER_OBJECT, component);
        m_object->GetRenderObject()->SetFlag(RENDER_NO_FADE_IN);
    }

    Result DrawOnce()
    {
        const COnRenderingGuard rendering(&m_scene.Resources());
        BeginFrame2D();
        return m_object->GetRenderObject()->Render(&Host(), false);
    }

    CPicture Draw()
    {
        EXPECT_TRUE(m_scene.RunUntil([&] { return DrawOnce() == RESULT_OK; }));
        return ReadWindow();
    }

    CDataStorage m_properties{m_scene.GetContext()};
    CGraphicObject* m_object = nullptr;
};

TEST_F(Render2D, FillsItsRectangleUnlessItsColourIsClear)
{
    Section("1", kRed) << kNoText << kNoImages;
    Make(20, 10);
    EXPECT_TRUE(Draw().HasOnlyIn({0, 0, 20, 10}, kRed));

    Section("CRender2D-5", 0x00FFFFFF) << kNoText << kNoImages << kWritesDepth << true << 4 << ULong(kRed)
                                       << ULong(kRed) << ULong(kBlue) << ULong(kBlue);
    Make(20, 10);
    EXPECT_EQ(Draw().BoundsOfAllBut(kBlack), CRect4());
}

TEST_F(Render2D, TilesAnImageAtItsOwnSizeOnceThatIsLoaded)
{
    Section("CRender2D-2") << kNoText << kHasImages << Image("a.bmp", 2, 2, {kRed, kGreen, kBlue, kYellow}) << ""
                           << true;
    Make(8, 6);
    EXPECT_EQ(DrawOnce(), RESULT_NOT_ON_DEVICE);
    const CPicture picture = Draw();
    EXPECT_EQ(picture.Count(kRed), 12);
    EXPECT_TRUE(IsColor(picture.At(4, 2), kRed));
    EXPECT_TRUE(IsColor(picture.At(7, 2), kGreen));
    EXPECT_TRUE(IsColor(picture.At(6, 5), kBlue));
}

TEST_F(Render2D, FixedSegmentsKeepTheirSizeThroughAResizeAndInAClone)
{
    Section("CRender2D-v008") << kNoText << kHasImages << true << 1
                              << Image("a.bmp", 4, 2, {kRed, kGreen, kGreen, kBlue, kWhite, kWhite, kWhite, kWhite})
                              << "" << kWritesDepth << kNoVertexColors << true // across, then down
                              << 3 << 1 << 10 << true << 2 << 0 << false << 1 << 5 << true << 2 << 1 << 4 << true << 1
                              << 0 << false;
    Make(40, 20);
    EXPECT_TRUE(Draw().HasOnlyIn({10, 0, 35, 4}, kGreen));

    m_object->GetBoundingInterface()->SetViewRect({0, 0, 60, 30});
    const CPicture picture = Draw();
    EXPECT_TRUE(picture.HasOnlyIn({10, 0, 55, 4}, kGreen));
    EXPECT_TRUE(picture.HasOnlyIn({0, 4, 60, 30}, kWhite));

    Attach(m_object->GetRenderObject()->Clone().Get());
    EXPECT_TRUE(Draw() == picture);
}

TEST_F(Render2D, AFaultySegmentEmptiesItsOwnListAndExtraImagesAreSkipped)
{
    const STRING image = Image("a.bmp", 2, 2, {kRed, kGreen, kBlue, kYellow});
    CParamSet& section = Section("CRender2D-v008") << kNoText << kHasImages << true << 12;
    for (int i = 0; i < 12; ++i)
        section << image << "";
    section << kWritesDepth << kNoVertexColors << true << 1 << 0 << 5 << true << 2 << 1 << 3 << true << 1 << 0 << false;
    Make(20, 20);
    EXPECT_TRUE(Draw().HasOnlyIn({0, 0, 10, 3}, kRed));
    EXPECT_TRUE(m_scene.log.Contains("widthStretch : (originalSize > 0 && stretchSize >= 0) is false."));
}

TEST_F(Render2D, NinePartsMakeAFrameWhoseCornersKeepTheSizeOfTheirFiles)
{
    const auto colorOf = [](unsigned part) { return 0xFF000080 | (0x1C * (part + 1)) << 16; };
    CParamSet& section = Section("CRender2D-3") << kNoText << kHasImages << false << true;
    for (unsigned part = 0; part < 9; ++part)
        section << Image(std::to_string(part) + ".bmp", 6, 3, std::vector(18, colorOf(part))) << "";
    Make(50, 30);

    const CPicture picture = Draw();
    const int xs[] = {0, 6, 44, 50};
    const int ys[] = {0, 3, 27, 30};
    for (unsigned part = 0; part < 9; ++part) {
        const unsigned column = part % 3;
        const unsigned row = part / 3;
        EXPECT_TRUE(picture.HasOnlyIn({xs[column], ys[row], xs[column + 1], ys[row + 1]}, colorOf(part))) << part;
    }
}

TEST_F(Render2D, ShowsAnEntryOfAContainerUprightOrFromItsSide)
{
    const STRING sheet = Image("sheet.bmp", 4, 2, {kWhite, kWhite, kRed, kGreen, kWhite, kWhite, kBlue, kYellow});
    m_scene.Resources().SetImageContainer("upright", {2, 0, 4, 2, sheet, 4, 2});
    m_scene.Resources().SetImageContainer("turned", {2, 2, 4, 0, sheet, 4, 2});

    const std::tuple<const char*, uint32_t, uint32_t> cases[] = {{"upright", kRed, kGreen}, {"turned", kBlue, kRed}};
    for (const auto& [entry, leftTop, rightTop] : cases) {
        Section("1") << kNoText << kHasImages << entry << "";
        Make(20, 20);
        Attach(m_object->GetRenderObject()->Clone().Get());
        const CPicture picture = Draw();
        EXPECT_TRUE(picture.HasOnlyIn({0, 0, 10, 10}, leftTop)) << entry;
        EXPECT_TRUE(picture.HasOnlyIn({10, 0, 20, 10}, rightTop)) << entry;
    }
}

TEST_F(Render2D, ShowsAnotherFramesTextureAndPassesThePointerInItsPixels)
{
    using Request = CTemplateMessageData2<CWindowManagerBase*, CGeneralID<1>>;
    CGeneralID<1> texture;
    CPoint2 clicked;
    CBase* frame = m_scene.MakeGUIObject({});
    frame->RegisterMessageProc(MSG_REDIRECTION_RENDER, MakeHandler([&](CMessageData* data) {
                                   static_cast<Request*>(data)->second = texture;
                                   return RESULT_OK;
                               }));
    frame->RegisterMessageProc(MSG_REDIRECTED_LBUTTON_DOWN, MakeHandler([&](CMessageData* data) {
                                   clicked = static_cast<CWindowMessageData*>(data)->GetMousePoint();
                                   return RESULT_OK;
                               }));
    Section("CRender2D-6") << kNoText << kNoImages << kWritesDepth << kNoVertexColors << true << frame->GetID();
    Make(40, 20);
    CWindowMessageData press(nullptr, 0, CWindowMessageData::PackPoint({30, 5}));

    EXPECT_TRUE(Draw().HasOnlyIn({0, 0, 40, 20}, kWhite));
    m_object->SendToSelf(MSG_LBUTTON_DOWN, &press);
    EXPECT_EQ(clicked, CPoint2());

    texture = MakeTexture(8, 8, std::vector(64, kGreen));
    EXPECT_TRUE(Draw().HasOnlyIn({0, 0, 40, 20}, kGreen));
    m_object->SendToSelf(MSG_LBUTTON_DOWN, &press);
    EXPECT_EQ(clicked, CPoint2(6, 2));
}

class Render2DText : public Render2D {
protected:
    static constexpr int kMargin = 4;

    CAndroidInterface& GetHost() override { return m_java.Interface(); }

    void MakeText(const char* text, uint32_t alignment)
    {
        Section("CRender2D-4", 0) << true << text << ULong(kWhite) << "" << 12 << static_cast<int32_t>(alignment) << 0
                                  << kMargin << 0 << false << kNoImages;
        Make(60, 50);
    }

    tagSIZE Measure(const char* text, int width)
    {
        return m_device.GetTextManager()->GetTextSizeDetail(text, "sans", 12, 0, width, 0);
    }

    CJavaHost m_java;
};

TEST_F(Render2DText, IsAlignedInsideItsMargins)
{
    MakeText("Hi", TEXT_ALIGN_LEFT | TEXT_ALIGN_TOP);
    const CRect4 ink = Draw().BoundsOfAllBut(kBlack);
    ASSERT_GE(ink.left, kMargin);
    const auto [width, height] = Measure("Hi", 0);

    MakeText("Hi", 0);
    EXPECT_EQ(Draw().BoundsOfAllBut(kBlack), ink.MoveRect((52 - width) / 2, (42 - height) / 2));
    MakeText("Hi", TEXT_ALIGN_RIGHT | TEXT_ALIGN_BOTTOM);
    EXPECT_EQ(Draw().BoundsOfAllBut(kBlack), ink.MoveRect(51 - width, 41 - height));
}

TEST_F(Render2DText, SizesItsRectangleAgainWhenItChanges)
{
    const char* text = "one two three four";
    MakeText("x", TEXT_FIT_HEIGHT);
    Draw();
    CTemplateMessageData2<STRING, uint32_t> change(text, kRed);
    m_object->SendToSelf(MSG_SET_TEXT, &change);
    Draw();
    ASSERT_GT(Measure(text, 52).cy, Measure(text, 0).cy);
    EXPECT_EQ(m_object->GetBoundingInterface()->GetViewRect(), CRect4(0, 0, 60, Measure(text, 52).cy + 8));

    MakeText(text, TEXT_FIT_SIZE);
    Draw();
    const auto [width, height] = Measure(text, 0);
    EXPECT_EQ(m_object->GetBoundingInterface()->GetViewRect(), CRect4(0, 0, width + 8, height + 8));
}

} // namespace
} // namespace zarn
