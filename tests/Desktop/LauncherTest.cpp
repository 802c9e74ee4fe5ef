/*
 * Runs the launcher script as a process of its own and judges it by its exit status, its output
 * and the picture it saves. The width of the red panel comes from the page argument, so the pixels
 * prove that the argument arrived, not just that something was drawn. Every run works inside the
 * test's temporary folder, where the output, the cache and the pictures all end up.
 */
#include "Main/GraphicAPI/Image/ImageLoader.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"
#include "tests/Support/BaseLibrary/TestPaths.h"
#include "tests/Support/GraphicAPI/Picture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

namespace zarn {
namespace {

using testing::HasSubstr;

/// A blue window, with a red panel at the top left that is as wide as the last word of the argument says.
constexpr const char* kPage = "version = '1' mainPage = 'Main.lua' windowColorB = 255";
// The pattern `%d+$` takes the digits at the end, so "wîde 20" gives a panel 20 wide. The whole
// argument is printed as well, so that its spelling can be checked.
constexpr const char* kMainScript = R"(
    function Main_ClassDefinition()
        Main = {}
        function Main:Constructor()
            print("argument: " .. _ZARN_ARGUMENT_)
            ZARNGLUE.AddToMainWindow(ZARNGLUE.CreateGraphicObject("", "", 0, 0, 0x10013, {
                "CGraphicObject", "CBoundingInterface", "CRender2D",
                CGraphicObject = { "1", 0x10002, 0x10009 },
                CBoundingInterface = { "1", 0, 0, tonumber(_ZARN_ARGUMENT_:match("%d+$")), 10 },
                CRender2D = { "CRender2D-4", 0xFFFF0000, true, false, false },
            }))
        end
    end)";

class CLauncherTest : public testing::Test {
protected:
    // The folder name has a space and a letter outside ASCII, which puts both the quoting and the
    // ASCII locale to the test.
    CLauncherTest()
    {
        m_folder.Write("my pagés/Page.lua", kPage);
        m_folder.Write("my pagés/Main.lua", kMainScript);
    }

    /// Runs the script in the folder, with no display and in an ASCII locale. True when it succeeds.
    bool Run(const std::string& arguments)
    {
        // The arguments go in unquoted, so a caller has to quote any that contain spaces. The
        // cache home is the folder itself, which is why the launcher's cache appears there as
        // "zarn". Each run overwrites "out" and "err".
        const std::string command =
            "cd '" + m_folder.Path() + "' && DISPLAY= WAYLAND_DISPLAY= LC_ALL=C XDG_CACHE_HOME=\"$PWD\" ZARN_BUILD='" +
            BuildPath("") + "' '" + SourcePath("scripts/run") + "' " + arguments + " >out 2>err";
        return std::system(command.c_str()) == 0;
    }

    CPicture ReadPicture(const char* name) const
    {
        const SLoadedImage image = CImageLoader(nullptr).LoadImage(m_folder.Path(name)).value();
        return {int(image.width), int(image.height), {image.pixels.get(), image.pixels.get() + image.byteSize}};
    }

    CTemporaryFolder m_folder;
};

TEST_F(CLauncherTest, SavesTheLastFrameOfALocalPage)
{
    ASSERT_TRUE(Run("--size 64x32 --screenshot shot.png --seconds 4 'my pagés/Page.lua' wîde 20"))
        << m_folder.Read("err");
    EXPECT_THAT(m_folder.Read("out"), HasSubstr("argument: wîde 20\n"));
    const CPicture picture = ReadPicture("shot.png");
    EXPECT_TRUE(picture.HasOnlyIn({0, 0, 20, 10}, colors::kRed));
    // Everything outside the panel is window colour: 64 * 32 - 20 * 10 leaves 1848 blue pixels.
    EXPECT_EQ(picture.Count(colors::kBlue), 64 * 32 - 20 * 10);
}

TEST_F(CLauncherTest, WithoutADisplayItSavesAPictureOfARemotePageAndSaysWhere)
{
    CLoopbackServer server;
    server.ServeFolder(m_folder.Path("my pagés"));
    // No --screenshot is given, so the picture goes into the cache folder and the output has to
    // name the place.
    ASSERT_TRUE(Run("--size 64x32 --seconds 7 " + server.Url("/Page.lua") + " 30")) << m_folder.Read("err");
    EXPECT_THAT(m_folder.Read("out"), HasSubstr("The picture is in " + m_folder.Path("zarn/Screenshot.png")));
    EXPECT_TRUE(ReadPicture("zarn/Screenshot.png").HasOnlyIn({0, 0, 30, 10}, colors::kRed));
    // The files of a remote page are cached in a folder named after the host and the port.
    EXPECT_TRUE(m_folder.Exists("zarn/127.0.0.1_" + std::to_string(server.Port())));
}

TEST_F(CLauncherTest, ABadCommandLineGivesOneLineAndFails)
{
    // This file has to exist, or its case would end in the message for a missing page instead of
    // the one for a wrong type.
    m_folder.Write("notes.txt", "");
    const std::pair<const char*, std::string> cases[] = {
        {"Missing.lua", "no such page: Missing.lua"},
        {"notes.txt", "a page is a .lua or a .pak file"},
        {"--fast", "unknown option --fast (see --help)"},
        {"--size", "--size needs a value"},
        {"--size 0x5", "--size takes WxH, each from 1 to 8192, not 0x5"},
        {"--seconds -1", "--seconds takes a number, not -1"},
        {"--screenshot a.jpg", "--screenshot takes a .png file, not a.jpg"},
        {"--screenshot none/a.png", "no such folder: " + m_folder.Path("none")},
    };
    for (const auto& [arguments, line] : cases) {
        EXPECT_FALSE(Run(arguments)) << arguments;
        // Both streams are joined before the comparison, so the message must be the only output,
        // whichever stream it goes to.
        EXPECT_EQ(m_folder.Read("out") + m_folder.Read("err"), "zarn: " + line + "\n");
    }
}

} // namespace
} // namespace zarn
