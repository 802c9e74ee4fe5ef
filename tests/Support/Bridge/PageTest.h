#pragma once

#include "Base/BaseLibrary/Core/String.h"
#include "Include/Result.h"
#include "Main/GraphicFramework/GUI/Input/HostMessage.h"
#include "tests/Support/BaseLibrary/FakeClock.h"
#include "tests/Support/BaseLibrary/LogCapture.h"
#include "tests/Support/BaseLibrary/MathMatchers.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/Bridge/Browser.h"
#include "tests/Support/GraphicAPI/GLContext.h"
#include "tests/Support/GraphicAPI/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

class CGlobalData;

using Texts = std::vector<std::string>;

/// The whole engine behind its seven JNI calls, in a real JVM, with real GL, on a clock that only frames move.
/// Every script has the functions and constants of tests/Pages/Lua/Prelude.lua.
///
///     TEST_F(CPageTest, APanelHearsAClick)
///     {
///         Open(R"( panel = Panel(nil, 10, 10, 20, 20, RED)  Listen(panel, MSG_LBUTTON_CLICK, "click") )");
///         EXPECT_TRUE(Picture().HasOnlyIn({10, 10, 30, 30}, colors::kRed));
///         Click({15, 15});
///         EXPECT_EQ(TakeReports(), Texts{"click"});
///         EXPECT_EQ(Eval("G.GetGraphicFOID(panel) == FOID_GUI_OBJECT"), "true");
///     }
///
/// A test fails when it leaves a GL error, or a failed check or a script error in the log: clear the log after those
/// that it expects. With ZARN_PICTURES set to a folder, each test's last frame is saved there.
/// With ZARN_LOG set, a test that fails prints the log.
class CPageTest : public testing::Test {
protected:
    static constexpr int kDefaultSide = 128;
    /// The milliseconds of every frame.
    static constexpr uint32_t kFrameTime = 20;

    // The buttons in a pointer message's wparam.
    static constexpr int kLeftButton = 0x1;
    static constexpr int kRightButton = 0x2;

    explicit CPageTest(int width = kDefaultSide, int height = kDefaultSide);

    void SetUp() override { StartEngine(); }
    void TearDown() override;

    /// `init`, after which the engine's log is switched on; and `uninit`.
    void StartEngine();
    void StopEngine();

    // Content. Names are relative to the working directory. Each of these answers the file's full path.

    std::string Write(std::string_view name, std::string_view content) { return m_folder.Write(name, content); }
    /// Writes `name`.lua, a class script in which `methods` can define functions of the table `name`.
    std::string WriteClass(const std::string& name, std::string_view methods);
    /// Writes the page `name`.lua and its main script `name`Main.lua, whose constructor runs `body`.
    /// `properties` are further lines of the property script, such as "windowColorB = 255". The window is black.
    std::string WritePage(const std::string& name, std::string_view body, std::string_view properties = {});
    /// The text of such a main script.
    static std::string MainScript(const std::string& className, std::string_view body);

    // Pages

    /// Writes a page, goes to it, and settles.
    void Open(std::string_view body, std::string_view properties = {});
    /// Sends "_GO_TO_URL", and runs frames until a main script's constructor has run its body.
    void GoTo(const std::string& navigation);
    int Notify(const std::string& name, const std::string& value = {});

    /// Runs statements in the page, inside a handler. Its globals are those that the body has set.
    void Execute(std::string_view code);
    /// The values of a list of expressions, with a blank between them: "1 true nil". An object is its two integers.
    std::string Eval(std::string_view expressions);
    std::vector<double> EvalNumbers(std::string_view expressions);
    double EvalNumber(std::string_view expression);
    CVector3 EvalVector(std::string_view expressions);

    /// What scripts have given to Report since the last time.
    Texts TakeReports();
    /// The notifications that have reached the host since the last time, each as "name=value".
    Texts TakeNotifications();

    // Frames

    void RunFrames(int count = 1);
    void RunFor(uint32_t milliseconds) { RunFrames(int((milliseconds + kFrameTime - 1) / kFrameTime)); }
    /// Runs frames for `milliseconds`, the gaps between them taken from `gaps` in turn, as a device's frames come: in
    /// a time that runs on in fractions, of which the clock shows whole milliseconds.
    void RunWithGaps(std::span<const double> gaps, double milliseconds);
    /// Runs frames, and gives the workers real time, until the condition holds. False when it never does.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
    /// Until that report is among those not yet taken.
    [[nodiscard]] bool RunUntilReport(std::string_view report);
    /// Until no resource is on its way. One that is missing is asked for again and again, and fails this.
    /// How many frames that takes depends on the workers.
    void WaitForLoading();
    /// WaitForLoading, and then the time that objects take to fade in.
    void Settle();

    // Input. None of it runs a frame.

    void Send(unsigned message, int64_t wparam = 0, int64_t lparam = 0);
    /// Any message whose lparam is a point: pointer messages, and touches with the finger as wparam.
    void SendAt(unsigned message, const CPoint2& point, int64_t wparam = 0);
    /// With the buttons that are down.
    void MoveTo(const CPoint2& point);
    /// These two move there first.
    void Press(const CPoint2& point, int button = kLeftButton);
    void Release(const CPoint2& point, int button = kLeftButton);
    void Click(const CPoint2& point, int button = kLeftButton);
    void Drag(const CPoint2& from, const CPoint2& to, int button = kLeftButton);
    /// A drag for a controller, which measures from the first move with the button down: it starts a pixel to the left.
    void Steer(const CPoint2& from, const CPoint2& to, int button = kLeftButton);
    /// Notches away from the user are positive.
    void Wheel(const CPoint2& point, int notches);
    /// Down and up.
    void PressKey(int virtualKey);
    /// One text message for each byte.
    void Type(std::string_view text);

    // The surface

    /// Runs one frame, and answers what it drew.
    CPicture Picture();
    uint32_t PixelAt(int x, int y) { return Picture().At(x, y); }
    /// Gives the context a new surface, and calls `setSize`.
    void Resize(int width, int height);
    /// "_DEVICE_LOST" true, a new GL context, then false. Settle to have the resources back.
    void LoseDevice();

    /// For what no script can see. Null until a page has started.
    CGlobalData* Context() const { return m_engine; }

    CFakeClock m_clock;
    CLogCapture m_log;
    CTemporaryFolder m_folder; ///< The working directory.
    CTemporaryFolder m_cache;  ///< The external directory.
    CGLContext m_surface;
    CBrowser m_browser;
    int64_t m_handle = 0;
    /// When set, it answers the notifications that TakeNotifications lists. Otherwise the answer is 0.
    CBrowser::Listener m_onNotification;

private:
    int Receive(const std::string& name, const std::string& value);
    std::string Ask(const char* request, std::string_view code);
    bool IsLoading() const;

    CGlobalData* m_engine = nullptr;
    Texts m_reports;
    Texts m_notifications;
    std::string m_answer;
    int m_pagesWritten = 0;
    int m_pagesStarted = 0;
    CPoint2 m_pointer{-1, -1};
    int m_buttons = 0;
};

} // namespace zarn
