/*
 * Runs script pages in a complete engine and lets a test act as its host. The constructor writes
 * the startup script before SetUp starts the engine, and the handle from that start goes with the
 * later calls. Frames advance the fake clock and then run the engine, and waiting means running
 * frames until a condition holds. Scripts answer through notifications, which Receive sorts into
 * started pages, reports, answers, errors and ordinary notifications. Execute and Eval need a page
 * that has started.
 */
#include "tests/Support/Bridge/PageTest.h"

#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Base/BaseLibrary/Core/Logger.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceManager.h"
#include "tests/Support/BaseLibrary/Eventually.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/BaseLibrary/WholeFile.h"
#include "tests/Support/GraphicAPI/DeviceTest.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace zarn {
namespace {

/// Longer than any wait between two steps of a resource's way.
constexpr int kQuietFrames = 7;
constexpr uint32_t kFadeInTime = 400;
constexpr int kWheelNotch = 120;

/// The log's lines that tell of a fault.
std::string FaultsIn(const CLogCapture& log)
{
    // An entry that holds two of the signs is added twice. That does no harm, as TearDown asks
    // only whether the text is empty.
    std::string faults;
    for (const CLogCapture::SEntry& entry : log.Entries()) {
        for (const char* sign : {"not verified in ", "error on calling", " - exception"}) {
            if (entry.text.find(sign) != std::string::npos)
                faults += entry.text;
        }
    }
    return faults;
}

} // namespace

CPageTest::CPageTest(int width, int height)
    : m_surface(width, height),
      m_browser([this](const std::string& name, const std::string& value) { return Receive(name, value); })
{
    // The scripts run in the order of the list, after the startup script's own text. Lua's long
    // brackets take a path as it stands, so a backslash in it is no escape.
    std::string startup = ReadWholeFile(SourcePath("content/_ZarnStartup.lua"));
    for (const char* script :
         {"content/Library/Constants.lua", "content/Library/Objects.lua", "tests/Pages/Lua/Prelude.lua"})
        startup += "dofile([[" + SourcePath(script) + "]])\n";
    Write("_ZarnStartup.lua", startup);
}

void CPageTest::TearDown()
{
    // Picture runs a frame, so this has to come before StopEngine, and is left out when there is
    // no engine.
    if (const char* folder = std::getenv("ZARN_PICTURES"); folder && m_handle) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        Picture().SavePNG(std::string(folder) + "/" + test.test_suite_name() + "." + test.name() + ".png");
    }
    // The engine stops before the checks, so that GL errors and log entries from its shutdown
    // count too.
    StopEngine();
    EXPECT_TRUE(HasNoGLError());
    EXPECT_EQ(FaultsIn(m_log), "");
    if (HasFailure() && std::getenv("ZARN_LOG"))
        std::fputs(m_log.Text().c_str(), stderr);
}

void CPageTest::StartEngine()
{
    m_handle =
        m_browser.Init(m_folder.Path().c_str(), m_cache.Path().c_str(), m_surface.GetWidth(), m_surface.GetHeight());
    // A fatal failure in SetUp makes googletest skip the test's body but still run TearDown, which
    // therefore cannot rely on a handle.
    ASSERT_NE(m_handle, 0);
    CLogger::Instance()->Enable();
}

void CPageTest::StopEngine()
{
    // Context and handle are both cleared before `uninit` runs, so a notification that arrives
    // during it finds neither.
    m_engine = nullptr;
    m_browser.Uninit(std::exchange(m_handle, 0));
}

// Content

std::string CPageTest::WriteClass(const std::string& name, std::string_view methods)
{
    return Write(name + ".lua",
                 "function " + name + "_ClassDefinition() " + name + " = {} " + std::string(methods) + "\nend\n");
}

std::string CPageTest::MainScript(const std::string& className, std::string_view body)
{
    // The line break before "end" keeps a Lua comment on the last line of the body from swallowing
    // it. WriteClass does the same.
    return "function " + className + "_ClassDefinition() " + className + " = PageClass(function() " +
           std::string(body) + "\nend) end\n";
}

std::string CPageTest::WritePage(const std::string& name, std::string_view body, std::string_view properties)
{
    const std::string className = STRING(name).GetFileName().c_str() + std::string("Main");
    Write(name + "Main.lua", MainScript(className, body));
    return Write(name + ".lua", "version = '1' mainPage = '" + className + ".lua'\n" + std::string(properties));
}

// Pages

void CPageTest::Open(std::string_view body, std::string_view properties)
{
    // The counter gives each Open of a test its own files: Page1.lua with Page1Main.lua, then
    // Page2.lua with Page2Main.lua.
    const std::string path = WritePage("Page" + std::to_string(++m_pagesWritten), body, properties);
    // A main script that does not compile would never start, and is better told of at once.
    CLuaScriptManager compiler(nullptr, "");
    // Running this text only defines a function, so the body is compiled but not executed. The
    // class name does not matter here.
    ASSERT_TRUE(compiler.RunScriptString(MainScript("Page", body))) << m_log.Text();
    GoTo('"' + path + '"');
    Settle();
}

void CPageTest::GoTo(const std::string& navigation)
{
    // The count is taken before the notification, so that a page which starts within that very
    // call is not missed.
    const int before = m_pagesStarted;
    Notify("_GO_TO_URL", navigation);
    ASSERT_TRUE(RunUntil([&] { return m_pagesStarted > before; })) << m_log.Text();
}

int CPageTest::Notify(const std::string& name, const std::string& value)
{
    return m_browser.Notify(m_handle, name.c_str(), value.c_str());
}

// Called from inside the engine, while a Notify or a frame is still on the stack. The four "test."
// names serve this class: they are answered with 0, and do not reach TakeNotifications or
// m_onNotification.
int CPageTest::Receive(const std::string& name, const std::string& value)
{
    if (name == "test.started") {
        // The value is an address in hexadecimal. It is looked up with FindLive and not
        // dereferenced here.
        m_engine = CGlobalData::FindLive(reinterpret_cast<void*>(std::strtoull(value.c_str(), nullptr, 16)));
        ++m_pagesStarted;
    } else if (name == "test.report") {
        m_reports.push_back(value);
    } else if (name == "test.answer") {
        m_answer = value;
    } else if (name == "test.error") {
        ADD_FAILURE() << value;
    } else {
        m_notifications.push_back(name + "=" + value);
        return m_onNotification ? m_onNotification(name, value) : 0;
    }
    return 0;
}

std::string CPageTest::Ask(const char* request, std::string_view code)
{
    // The answer arrives through Receive before Notify returns. Clearing it first means that code
    // which gives none yields an empty text, not the answer of an earlier request.
    m_answer.clear();
    EXPECT_EQ(Notify("test.run", request + std::string(code)), int(RESULT_OK)) << "no page has run " << code;
    return m_answer;
}

void CPageTest::Execute(std::string_view code)
{
    Ask("", code);
}

std::string CPageTest::Eval(std::string_view expressions)
{
    return Ask("return ", expressions);
}

std::vector<double> CPageTest::EvalNumbers(std::string_view expressions)
{
    std::istringstream words(Eval(expressions));
    std::vector<double> numbers;
    for (double number = 0; words >> number;)
        numbers.push_back(number);
    // For "1 nil" the loop reads 1 and stops at nil before the end, which fails here. An empty
    // answer does reach the end and passes, so callers that need a number check the size.
    EXPECT_TRUE(words.eof()) << expressions << " gives " << words.str();
    return numbers;
}

double CPageTest::EvalNumber(std::string_view expression)
{
    const std::vector<double> numbers = EvalNumbers(expression);
    EXPECT_EQ(numbers.size(), 1u) << expression;
    return numbers.empty() ? 0 : numbers[0];
}

CVector3 CPageTest::EvalVector(std::string_view expressions)
{
    std::vector<double> numbers = EvalNumbers(expressions);
    EXPECT_EQ(numbers.size(), 3u) << expressions;
    // The failed expectation above does not leave the function. Padding with zeros keeps the three
    // reads below in range.
    numbers.resize(3);
    return {float(numbers[0]), float(numbers[1]), float(numbers[2])};
}

Texts CPageTest::TakeReports()
{
    return std::exchange(m_reports, {});
}

Texts CPageTest::TakeNotifications()
{
    return std::exchange(m_notifications, {});
}

// Frames

void CPageTest::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        // The clock moves first, so the frame already sees the new time.
        m_clock.Advance(kFrameTime);
        m_browser.Run(m_handle);
    }
}

// The running total is cut to whole milliseconds, not each gap, so the rounding does not add up.
// With a gap of 16.7 the totals are 16.7, 33.4 and 50.1, and the clock advances by 16, 17 and 17.
// The last frame may end past `milliseconds`. `gaps` must not be empty, and must add up to more
// than 0, or the loop would not end.
void CPageTest::RunWithGaps(std::span<const double> gaps, double milliseconds)
{
    double now = 0;
    for (size_t frame = 0; now < milliseconds; ++frame) {
        const double next = now + gaps[frame % gaps.size()];
        m_clock.Advance(static_cast<uint32_t>(next) - static_cast<uint32_t>(now));
        now = next;
        m_browser.Run(m_handle);
    }
}

bool CPageTest::RunUntil(const std::function<bool()>& condition)
{
    // A condition that already holds costs no frame.
    return condition() || Eventually([&] {
               RunFrames();
               return condition();
           });
}

bool CPageTest::RunUntilReport(std::string_view report)
{
    // The report stays in the list, so waiting again for the same text succeeds at once unless
    // TakeReports came between.
    return RunUntil([&] { return std::ranges::find(m_reports, report) != m_reports.end(); });
}

bool CPageTest::IsLoading() const
{
    bool loading = false;
    if (CResourceManager* resources = FindResourceManager(m_engine)) {
        resources->ForEachInstance([&](const CResourceObject* resource) {
            loading |= resource->HasFlag(FLAG_CHECKING | FLAG_FILE_LOADING | FLAG_DEVICE_QUEUED);
        });
    }
    return loading;
}

void CPageTest::WaitForLoading()
{
    int quietFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        // One busy check starts the count again. It takes eight quiet checks in a row, the first
        // of them before any frame has run.
        quietFrames = IsLoading() ? 0 : quietFrames + 1;
        return quietFrames > kQuietFrames;
    })) << "a resource is still loading";
}

void CPageTest::Settle()
{
    WaitForLoading();
    // 400 ms at 20 ms a frame is 20 frames.
    RunFor(kFadeInTime);
}

// Input

void CPageTest::Send(unsigned message, int64_t wparam, int64_t lparam)
{
    m_browser.TouchMessage(m_handle, int(message), wparam, lparam);
}

void CPageTest::SendAt(unsigned message, const CPoint2& point, int64_t wparam)
{
    // y goes above the low 16 bits and x into them. The mask keeps the sign of a negative x out of
    // y: {-1, 2} gives 0x2FFFF.
    Send(message, wparam, point.y << 16 | (point.x & 0xFFFF));
}

void CPageTest::MoveTo(const CPoint2& point)
{
    m_pointer = point;
    SendAt(HOST_MOUSE_MOVE, point, m_buttons);
}

void CPageTest::Press(const CPoint2& point, int button)
{
    // m_pointer starts at {-1, -1}, so a first click at {15, 15} sends a move, a press and a
    // release. A second one there sends no move.
    if (point != m_pointer)
        MoveTo(point);
    m_buttons |= button;
    SendAt(button == kLeftButton ? HOST_LBUTTON_DOWN : HOST_RBUTTON_DOWN, point, m_buttons);
}

void CPageTest::Release(const CPoint2& point, int button)
{
    // This move has to come before the button is cleared: it is what makes Drag a movement with
    // the button held. The release message itself no longer carries the button.
    if (point != m_pointer)
        MoveTo(point);
    m_buttons &= ~button;
    SendAt(button == kLeftButton ? HOST_LBUTTON_UP : HOST_RBUTTON_UP, point, m_buttons);
}

void CPageTest::Click(const CPoint2& point, int button)
{
    Drag(point, point, button);
}

void CPageTest::Drag(const CPoint2& from, const CPoint2& to, int button)
{
    Press(from, button);
    Release(to, button);
}

void CPageTest::Steer(const CPoint2& from, const CPoint2& to, int button)
{
    // For {50, 40} to {70, 40}, the press is at x = 49, the first move with the button down at 50
    // and the last at 70, so a controller that measures from the first move sees 20 pixels.
    Press({from.x - 1, from.y}, button);
    MoveTo(from);
    Release(to, button);
}

void CPageTest::Wheel(const CPoint2& point, int notches)
{
    // The upper half holds the signed turn, -120 for one notch towards the user, and the lower
    // half the buttons. No move is sent, and m_pointer stays as it was.
    SendAt(HOST_MOUSE_WHEEL, point, (notches * kWheelNotch << 16) + m_buttons);
}

void CPageTest::PressKey(int virtualKey)
{
    Send(HOST_KEY_DOWN, virtualKey);
    Send(HOST_KEY_UP, virtualKey);
}

void CPageTest::Type(std::string_view text)
{
    for (const char byte : text)
        Send(HOST_CHAR, uint8_t(byte));
}

// The surface

CPicture CPageTest::Picture()
{
    // Each picture moves the clock by one frame, and so does each PixelAt.
    RunFrames();
    return CPicture::ReadFramebuffer(m_surface.GetWidth(), m_surface.GetHeight());
}

void CPageTest::Resize(int width, int height)
{
    // The surface changes first, so that whatever the engine does in `setSize` meets the new one.
    m_surface.Resize(width, height);
    m_browser.SetSize(m_handle, width, height);
}

void CPageTest::LoseDevice()
{
    // Checked now because the old context takes its error state with it; TearDown sees only the
    // context that is current then.
    EXPECT_TRUE(HasNoGLError());
    Notify("_DEVICE_LOST", "true");
    m_surface.Replace();
    Notify("_DEVICE_LOST", "false");
}

} // namespace zarn
