/*
 * Checks the path from a host page into the engine: how the page argument is built, how a module
 * records and replays notifications, and how the application core opens a page and hands packets
 * to objects. Pages answer through reports, which the tests collect while they run the module or
 * the core themselves. The tests that do so stop the fixture's own engine first.
 */
#include "Main/ApplicationCore/AppScriptManagerInitializer.h"
#include "Main/ApplicationCore/ApplicationCore.h"
#include "android/jni/ContainerLinker.h"
#include "android/jni/ModuleStart.h"
#include "tests/Support/Bridge/PageTest.h"

#include <filesystem>
#include <sstream>

namespace zarn {
namespace {

TEST(MakeArgument, QuotesThePageOnceAndAddsTheArgument)
{
    const struct {
        const char* page;
        const char* argument;
        const char* text;
    } cases[] = {
        {"a b.lua", "x y", "\"a b.lua\" x y"}, {"\"a.lua\"", "x", "\"a.lua\" x"}, {"a.lua", "", "\"a.lua\""},
        {"\"a.lua\"", nullptr, "\"a.lua\""},   {nullptr, "x", "untouched"},
    };
    // The text starts as "untouched" to show that a null page returns false without writing. A
    // page that already has quotes gets no second pair, and an empty or null argument adds no
    // trailing space.
    for (const auto& row : cases) {
        std::string text = "untouched";
        EXPECT_EQ(MakeArgument(text, row.page, row.argument), row.page != nullptr);
        EXPECT_EQ(text, row.text);
    }
}

TEST(Module, WithoutEntryPointsFailsItsCheckAndOnlyRecords)
{
    CModule module;
    EXPECT_FALSE(module.CheckModule());
    EXPECT_EQ(module.GetValidate(), ValidateResult::Failed);
    EXPECT_FALSE(module.Initialize(nullptr, "", 1, 1));
    // There is no entry point to pass the value to, so the result is 0, but the notification is
    // kept for a later module.
    EXPECT_EQ(module.Notify(nullptr, "value"), 0);
    ASSERT_EQ(module.GetKeepData().size(), 1u);
    EXPECT_EQ(module.GetKeepData()[0].value, "value");
}

using ModuleChange = CPageTest;

TEST_F(ModuleChange, StartsAnewInTheFolderAndReplaysTheNotifications)
{
    // Only for its directories.
    StopEngine();
    CContainerLinker linker(&m_browser.Interface());
    const SModuleStart start{
        .hostInterface = &m_browser.Interface(), .containerLinker = &linker, .moduleFolder = "first"};
    std::unique_ptr<CModule> module = InitModule(start);
    ASSERT_TRUE(module);
    // The lambda holds `module` by reference, so after CheckChangeModule has put another module
    // there, the same wait runs the new one. Reports are taken out as they are read, so a second
    // wait needs a fresh report.
    const auto runUntilReport = [&] {
        return RunUntil([&] {
            module->Run();
            return !TakeReports().empty();
        });
    };

    EXPECT_TRUE(CheckChangeModule(module, start));
    // The page asks for the change before it reports, so once the report has arrived the request
    // is known to have been made.
    const std::string page = WritePage("Mover", "G.NotifyToBrowser('ChangeModule', '" + m_cache.Path() + "') Report()");
    module->Notify("_GO_TO_URL", page.c_str());
    ASSERT_TRUE(runUntilReport());

    // The change moves the current directory of the whole process, so it is remembered here and
    // put back before anything else depends on it.
    const std::filesystem::path directory = std::filesystem::current_path();
    EXPECT_TRUE(CheckChangeModule(module, start));
    EXPECT_TRUE(std::filesystem::equivalent(".", m_cache.Path()));
    std::filesystem::current_path(directory);
    // The test does not open the page again. This report can come only from the replayed
    // notification, after which nothing is left in the record.
    EXPECT_TRUE(runUntilReport());
    EXPECT_TRUE(module->GetKeepData().empty());
}

using Core = CPageTest;

TEST_F(Core, OpensItsStartPageForADeveloperAndPassesPacketsToObjects)
{
    StopEngine();
    // Listening comes before the report, so a packet sent after the report has arrived finds its
    // listener.
    const std::string page = WritePage("Start", "Listen(page, MSG_RECEIVE_PACKET, 'packet')  "
                                                "Report(page.id, page.contextId, _ZARN_ARGUMENT_)");
    CContainerLinker linker(&m_browser.Interface());
    CApplicationCore core(&linker);
    core.Initialize(&m_browser.Interface(), page + " go");
    core.SetAuthorizedDeveloper(true);
    Texts reports;
    ASSERT_TRUE(RunUntil([&] {
        core.Run();
        reports = TakeReports();
        return !reports.empty();
    }));
    int id = 0;
    int contextID = 0;
    std::string argument;
    // The report holds the two IDs and the argument separated by blanks, in the order of the
    // Report call. The IDs address the packet below.
    std::istringstream(reports[0]) >> id >> contextID >> argument;
    EXPECT_EQ(argument, "go");

    unsigned char byte = 0;
    core.ReceivePacket(id, contextID, 1, &byte);
    // No object has these IDs: the packet ends in one log line and must not add a second report.
    core.ReceivePacket(0, 0, 1, &byte);
    EXPECT_EQ(TakeReports(), Texts{"packet"});
    EXPECT_EQ(m_log.Count("CApplicationCore::ReceivePacket - can not find connection object."), 1);
}

TEST(AppScriptManagerInitializer, WithoutAManagerRegistersNothingAndGoesOn)
{
    CAppScriptManagerInitializer().InitializeScriptManager(nullptr);
}

} // namespace
} // namespace zarn
