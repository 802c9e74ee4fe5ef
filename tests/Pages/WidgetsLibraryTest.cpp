#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/Bridge/PageTest.h"

#include <filesystem>

namespace zarn {
namespace {

/// Pages that make their widgets with content/Library/Widgets.lua.
class CWidgetsLibraryTest : public CPageTest {
protected:
    void OpenWithWidgets(const std::string& body)
    {
        std::filesystem::copy(SourcePath("content/Library"), m_folder.Path("Library"));
        Open("ZARNGLUE.LoadScript('Library/Widgets.lua')\n" + body);
    }
};

TEST_F(CWidgetsLibraryTest, ASliderTellsItsFirstRatioOnceWhereverItStarts)
{
    // A new bar stands at 0, so the first of these does not move it.
    OpenWithWidgets(R"(
        for _, ratio in ipairs { 0, 0.5, 1 } do
            Widgets.Slider(nil, Area(0, 0, 100, 20), ratio, function(at) Report(ratio, at) end)
        end
    )");
    EXPECT_EQ(TakeReports(), (Texts{"0 0", "0.5 0.5", "1 1"}));
}

} // namespace
} // namespace zarn
