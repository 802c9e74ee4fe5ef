/*
 * Tests GUI objects and the window manager with no script page between. SetUp registers a host
 * window and gives it its size; then a test places objects, sends messages straight to the window
 * manager's InputProc, and reads the drawn surface back. CGUIGlobalData is the context behind
 * this: it adds the window manager to the slots that its base class answers.
 */
#include "tests/Support/GUI/GUITest.h"

#include "Base/BaseFramework/Messages/WindowMessageData.h"
#include "Main/GraphicFramework/Scene/Object/Components.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Spatial/BoundingInterface.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/SceneFunctionObjectFactory.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <cstdlib>

namespace zarn {

CGUIGlobalData::CGUIGlobalData(CDataStorage* configuration)
    : CResourceGlobalData(configuration), m_windowManager(std::make_unique<CWindowManager>(this))
{
    SetFactory(std::make_unique<CSceneFunctionObjectFactory>(this));
    // Init runs once m_windowManager is set, so that a lookup through GetData during it finds the
    // manager.
    m_windowManager->Init();
}

CGUIGlobalData::~CGUIGlobalData()
{
    // Both steps belong in this body: in the base class's destructor, GetData would no longer be
    // this class's and would not answer for the window manager.
    GetResourceManager()->Uninitialize();
    DestroyReachable(m_windowManager);
}

void* CGUIGlobalData::GetData(int slot)
{
    // A void pointer carries no type, so whoever casts it back must name this same base class.
    if (slot == GLOBAL_WINDOW_MANAGER)
        return static_cast<CWindowManagerBase*>(m_windowManager.get());
    return CResourceGlobalData::GetData(slot);
}

void CGUITest::SetUp()
{
    Manager().RegisterWindow(&m_host);
    // The height is in the upper half and the width in the lower: 100 << 16 | 200.
    Manager().WindowProc(&m_host, HOST_SIZE, 0, kHeight << 16 | kWidth);
    m_engine.RunFrames();
    // Whatever the start has logged is dropped, so that TearDown counts only the test's own failed
    // checks.
    m_engine.log.Clear();
}

void CGUITest::TearDown()
{
    // The context goes first, while the GL surface still exists, so that errors from its
    // destruction are counted below.
    m_engine.DestroyContext();
    EXPECT_TRUE(HasNoGLError());
    EXPECT_EQ(m_engine.log.FailedChecks(), 0) << m_engine.log.Text();
}

void CGUITest::Place(CGUIObject& object, CBase* parent, const CRect4& rect, uint32_t color)
{
    object.Init();
    CBoundingInterface& bounding = *object.GetBoundingInterface();
    // The view rect is in the object's own coordinates, and the position carries the offset: {10,
    // 20, 40, 60} becomes {0, 0, 30, 40} at (10, 20).
    bounding.SetViewRect({0, 0, rect.GetWidth(), rect.GetHeight()});
    if (color != 0) {
        bounding.SetRenderColor(color);
        bounding.SetRenderFill(true);
        bounding.SetFlag(BOUNDING_DRAW);
    }
    object.GetPositionObject()->SetMotionData(MotionType::Position, CPoint2(rect.left, rect.top));
    // Without a parent, the object is left unattached for the caller to place.
    if (parent) {
        EXPECT_TRUE(NodeOf(parent)->Attach(&object));
    }
}

CPicture CGUITest::Draw()
{
    m_engine.RunFrames();
    CPicture picture = CPicture::ReadFramebuffer(kWidth, kHeight);
    if (const char* folder = std::getenv("ZARN_PICTURES"))
        picture.SavePNG(std::string(folder) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                        ".png");
    return picture;
}

Result CGUITest::Send(unsigned message, uintptr_t wparam, uintptr_t lparam)
{
    return Manager().InputProc(&m_host, message, wparam, lparam);
}

Result CGUITest::SendAt(unsigned message, const CPoint2& point, uintptr_t wparam)
{
    return Send(message, wparam, CWindowMessageData::PackPoint(point));
}

void CGUITest::Click(const CPoint2& point)
{
    // No move comes before the press, and the wparam names no button. A test that depends on
    // either has to send it itself.
    SendAt(HOST_LBUTTON_DOWN, point);
    SendAt(HOST_LBUTTON_UP, point);
}

void CGUITest::Drag(const CPoint2& from, const CPoint2& to)
{
    SendAt(HOST_LBUTTON_DOWN, from);
    SendAt(HOST_MOUSE_MOVE, to);
    SendAt(HOST_LBUTTON_UP, to);
}

void CGUITest::Trace(CBase* object, int message, const std::string& word, Result answer)
{
    // Each trace registers under a new key, so two traces on one object do not share one.
    object->RegisterMessageProc(message, m_trace.Handler(word, answer), NewHandlerKey());
}

} // namespace zarn
