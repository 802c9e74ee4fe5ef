/*
 * Runs the functions of the script table ZARNGLUE through a real script engine and compares the
 * text of their results, the log and the state of the resource manager. The files that the scripts
 * name are written to the engine's folder first, and a resource that is loaded in the background
 * is waited for before its device state is checked. Sounds end in a recording host instead of a
 * player. Within a test the calls build on each other, so their order matters.
 */
#include "Base/BaseFunctionObjects/Script/LuaScriptManager.h"
#include "Main/ResourceFramework/Assets/Animation/BoneStructure.h"
#include "Main/ResourceFramework/Assets/Material/MaterialResource.h"
#include "Main/ResourceFramework/Assets/Model/Model.h"
#include "Main/ResourceFramework/Assets/Moonwick/MoonwickResource.h"
#include "Main/ResourceFramework/Loading/Image/Image.h"
#include "tests/Support/Assets/MoonwickBuilder.h"
#include "tests/Support/ResourceGlue/ResourceContextTest.h"

#include <filesystem>

namespace zarn {
namespace {

using namespace std::string_literals;

// Stands in for the platform and writes each request it gets into one string, so that a test can
// compare both the calls and their arguments. Its fixed answers, 7 for a started sound and 40 for
// a stopped one, turn up again in later requests, which shows that the caller kept them.
class CSoundHost final : public CAndroidInterface {
public:
    int PlaySound(const STRING& path, float volume, bool keep, bool loop) override
    {
        calls += STRING::Formatted("play %s %g %d %d;", path.GetFileName().c_str(), volume, keep, loop);
        return 7;
    }

    void PlaySoundByID(int id, float, int position) override
    {
        calls += STRING::Formatted("resume %d %d;", id, position);
    }

    int StopSound(int id) override
    {
        calls += STRING::Formatted("stop %d;", id);
        return 40;
    }

    void SetVolume(int id, float volume) override { calls += STRING::Formatted("volume %d %g;", id, volume); }

    STRING calls;
};

class ResourceFunctions : public CResourceContextTest<> {
protected:
    CAndroidInterface& GetHost() override { return m_host; }

    // Evaluates one function of the table and returns its results as text, joined by commas, with
    // strings in quotes. No results give an empty text.
    std::string Call(const std::string& call) { return m_engine.Eval("ZARNGLUE." + call); }

    void WriteHero()
    {
        // The four sequences fall into two animation groups of two, so "swim" and "dive" are
        // numbers 2 and 3 in group 1. The "head" part has a model without meshes, and "torso" has
        // one square.
        const moonwick::SMainFile hero = {
            .bones = {{"root"}, {"arm", 0}},
            .sequences = {{"walk"},
                          {.name = "idle", .companion = true},
                          {.name = "swim", .companion = true},
                          {.name = "dive", .companion = true}},
            .textures = {"skin"},
            .bodyParts = {{"torso", {{"plain", {moonwick::Square(0, 1)}}}}, {"head", {{"hat"}}}},
            .skinGroups = {0},
            .animationGroups = 2,
        };
        m_engine.folder.Write("hero.bin", moonwick::BuildMain(hero).bytes);
    }

    CSoundHost m_host;
};

TEST_F(ResourceFunctions, AreAllThereAndTheToolsOnlyLog)
{
    // The entries are counted with pairs because the length operator of Lua does not count string
    // keys.
    m_engine.Execute("function Names() local n = 0 for _ in pairs(ZARNGLUE) do n = n + 1 end return n end");
    EXPECT_EQ(m_engine.Eval("Names()"), std::to_string(33 + 55));

    EXPECT_EQ(Call("ToolSetImageFoler('a')"), "");
    EXPECT_EQ(Call("ToolPackaging('a')"), "");
    EXPECT_TRUE(m_engine.log.Contains("GlueToolSetImageFoler - not supported for qe"));
    EXPECT_EQ(m_engine.log.Count("not supported for qe."), 1);
}

TEST_F(ResourceFunctions, RefuseWithAReasonAndNoResults)
{
    m_engine.folder.Write("junk.bin", "junk");
    // The last two cases pass a wrong kind of object where a parser handle belongs. io.stdout is a
    // userdata of Lua's own library, so being a userdata must not be enough to be accepted.
    const std::pair<std::string, const char*> cases[] = {
        {"GetLocalPath()", "path is null."},
        {"RegisterModel('m', 1)", "prop data is nil."},
        {"RegisterModel('m', {})", "no modelItem."},
        {"RegisterModel('m', {'item'})", "error on modelProp.GetData(modelItem)."},
        {"ChangeMaterialProperty('a', '', {})", "filePath or materialName is null."},
        {"ChangeMaterialProperty('a', 'b')", "prop data is nil."},
        {"GetImageSize('none.bmp')", "can not load image."},
        {"GetImagePixel('none.bmp', 0, 0)", "pImage is null or not loaded."},
        {"ReleaseResource('none.bmp', 3)", "not found.none.bmp"},
        {"StopSound('a.ogg')", "sound player is not ready."},
        {"GetAnimationFrame()", "aniName is null."},
        {"GetAnimationData('none.hwa', 0)", "can not load animation."},
        {"GetAnimationBoneData('junk.bin')", "can not load animation."},
        {"SetAnimationFrame('a.hwa', 0)", "(aniName is null) or (frame <= 0)."},
        {"SaveAnimation('none.hwa')", "can not save animation."},
        {"GetMoonwickModelTextureData('a', -1, 'b')",
         "not (!filePath.IsNull() && texGroup >= 0 && !texName.IsNull())."},
        {"GetMoonwickAnimationTotalGroup('none.bin')", "not downloaded."},
        {"ToolGetModelData('junk.bin')", "can not load moonwick resource. [junk.bin]"},
        {"OpenMoonwickBinaryFile('none.bin')", "can not open file."},
        {"GetToken(GLOBALDATA)", "pParser is null."},
        {"CloseMoonwickBinaryFile(io.stdout)", "pParser is null."},
    };
    // The log is cleared for each case, so a reason left by an earlier call cannot satisfy a later
    // one. The expected line starts with the function's name, cut off at the bracket:
    // "GetLocalPath()" must log "GlueGetLocalPath - path is null."
    for (const auto& [call, reason] : cases) {
        m_engine.log.Clear();
        EXPECT_EQ(Call(call), "") << call;
        EXPECT_TRUE(m_engine.log.Contains("Glue" + call.substr(0, call.find('(')) + " - " + reason))
            << call << m_engine.log.Text();
    }
}

TEST_F(ResourceFunctions, AnswerForImagesAndReleaseThem)
{
    const std::string path = m_engine.folder.Write("a.bmp", MakeBMP(3, 1, {0xFF102030, 0xFF102030, 0xFF102030}));
    // The folder in the script's path does not exist. The file is still found by its name.
    EXPECT_EQ(Call("GetLocalPath('elsewhere/a.bmp')"), '"' + path + '"');
    EXPECT_EQ(Call("GetImageSize('a.bmp')"), "3, 1, 3, 1");
    // Asking for the size must not leave a resource behind, whereas reading a pixel registers one,
    // which the following lines use.
    EXPECT_FALSE(Resources().FindByName(path));
    // The colour 0xFF102030 holds alpha, red, green and blue in that order, and the script gets
    // red first: 0x10, 0x20, 0x30, 0xFF are 16, 32, 48, 255.
    EXPECT_EQ(Call("GetImagePixel('a.bmp', 0.5, 0.5)"), "16, 32, 48, 255");

    const CGeneralID<2> id = Resources().FindByName(path)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    // Before the image was on the device the third number was 3, the same as the width.
    EXPECT_EQ(m_engine.EvalNumbers("ZARNGLUE.GetImageSize('a.bmp')").at(2), 4);

    // The same image is released in three ways. With the extra arguments the call leaves it alone,
    // without them it leaves the device but stays registered, and with true it is gone after the
    // next collection. The clock is moved on before that collection.
    Call("ReleaseResource('a.bmp', 4, false, 0, '', 0.5, 1, 1, 1)");
    EXPECT_TRUE(Resources().FindInstance(id)->IsOnDevice());
    Call("ReleaseResource('a.bmp', 4, false)");
    EXPECT_FALSE(Resources().FindInstance(id)->IsOnDevice());
    Call("ReleaseResource('a.bmp', 4, true)");
    m_engine.clock.Advance(1);
    Call("DoResourceGarbageCollection()");
    EXPECT_FALSE(Resources().FindInstance(id));

    Call("SetImageContainer('icon', 1, 2, 3, 4, 'sheet.png', 64, 32)");
    const SContainerImageInfo& icon = *Resources().GetImageContainer("icon");
    EXPECT_EQ(
        std::tie(icon.x1, icon.y1, icon.x2, icon.y2, icon.containerPath, icon.containerWidth, icon.containerHeight),
        std::tuple(1, 2, 3, 4, STRING("sheet.png"), 64, 32));
}

TEST_F(ResourceFunctions, RegisterAModelAndChangeALibrary)
{
    // No bones, one material without elements, one group, no meshes.
    EXPECT_EQ(Call("RegisterModel('built', {'m', m = {1, 0, 1, 'paint', 0, 1,1,1,1, 1, 0, 0}}, true)"), "true");
    CModel* model = Resources().GetModel("built", REQUEST_FIND_ONLY);
    EXPECT_EQ(model->GetMaterialIndex("paint", ""), 0);
    EXPECT_TRUE(model->HasFlag(FLAG_PINNED));
    // A negative count has to be refused instead of being used as a size.
    EXPECT_EQ(Call("RegisterModel('bad', {'m', m = {1, -1}}, true)"), "false");

    m_engine.folder.Write("paints.lua", "paints = {'a', a = {1, 'a', 0, 1,1,1,1}}");
    // The change is asked for before the library is on the device. It must still be there once
    // loading has finished, with 0.5 in place of the 1 that the file holds.
    Call("ChangeMaterialProperty('paints.lua', 'a', {'x', x = {1, 'a', 0, 0.5,0,0,1}})");
    const CGeneralID<2> id = Resources().GetMaterial("paints.lua", 0)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    EXPECT_EQ(Resources().GetMaterial(id)->GetMaterialData("a")->GetAmbient().x, 0.5f);
}

TEST_F(ResourceFunctions, PlaySoundsThroughTheHost)
{
    for (const char* name : {"a.ogg", "b.ogg", "c.ogg"})
        m_engine.folder.Write(name, "sound");
    // The steps share one player, so each depends on those before it. The pause gets position 40
    // from the host and the resume hands it back with id 7. The general volume 0.5 is multiplied
    // with the sound's own 0.5 to give 0.25, while a volume set by name arrives unchanged as 0.75.
    const std::pair<const char*, STRING> steps[] = {
        {"PauseSound('', true)", ""},
        {"PlaySound('a.ogg', false, 0.5)", "play a.ogg 0.5 0 0;"},
        {"PauseSound('', true)", "stop 7;"},
        {"PauseSound('a.ogg', false)", "resume 7 40;"},
        {"SetSoundVolume(0.5)", "volume 7 0.25;"},
        {"SetSoundVolume(0.75, 'a.ogg')", "volume 7 0.75;"},
        {"StopSound('a.ogg')", "stop 7;"},
        {"PlaySound('b.ogg', true, 1)", "play b.ogg 1 1 1;"},
        {"PlaySound('c.ogg', true, 1, true)", "play c.ogg 1 0 1;"},
    };
    for (const auto& [call, heard] : steps) {
        Call(call);
        // Frames are run before the host's record is read, so that requests which wait for a frame
        // are heard too.
        m_engine.RunFrames();
        // Taking the text out of the host also empties it for the next step.
        EXPECT_EQ(std::exchange(m_host.calls, {}), heard) << call;
    }
}

TEST_F(ResourceFunctions, EditAnAnimationAndSaveIt)
{
    // Format version 4: two bones and no frames.
    CBinarySet file;
    file << 4 << "1"
         << "1" << 2;
    // Each bone is written as its index, its name, the index of its parent and two matrices. The
    // root has -1 for its parent.
    file << int16_t{0} << "root" << int16_t{-1} << kIdentityMatrix << kIdentityMatrix;
    file << int16_t{1} << "arm" << int16_t{0} << kIdentityMatrix << kIdentityMatrix;
    file << 0 << 30.0f << false;
    m_engine.folder.Write("a.hwa", std::string(file.GetBytes().begin(), file.GetBytes().end()));

    EXPECT_EQ(Call("GetAnimationBoneData('a.hwa')"), R"("root", -1, "arm", 0)");
    EXPECT_EQ(Call("SetAnimationFrame('a.hwa', 3)"), "true");
    // Frames count from 0, so after the length was set to 3 the last one is 2 and index 3 lies
    // just past the end.
    EXPECT_EQ(Call("SetAnimationData('a.hwa', 3, 1)"), "false");
    EXPECT_EQ(Call("SetAnimationData('a.hwa', 2, 1, 1,2,3, 0,0,30, 2,2,2)"), "true");
    EXPECT_EQ(Call("SaveAnimation('a.hwa')"), "true");
    EXPECT_TRUE(m_engine.folder.Exists("a.hwa.txt"));
    // The saved bytes get a second name, so "b.hwa" has to be read from disk, while "a.hwa" may be
    // answered from the resource that was edited in memory. Both must give the same pose.
    m_engine.folder.Write("b.hwa", m_engine.folder.Read("a.hwa"));

    // Nine numbers for each bone: position, rotation in degrees and scale. The root keeps the
    // identity pose, and the arm has the values set above.
    const std::vector<double> expected = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 3, 0, 0, 30, 2, 2, 2};
    for (const std::string name : {"'a.hwa'", "'b.hwa'"}) {
        EXPECT_EQ(Call("GetAnimationFrame(" + name + ")"), "3");
        const std::vector<double> pose = m_engine.EvalNumbers("ZARNGLUE.GetAnimationData(" + name + ", 2)");
        ASSERT_EQ(pose.size(), expected.size());
        for (size_t i = 0; i < pose.size(); ++i)
            EXPECT_NEAR(pose[i], expected[i], 0.01) << name << i;
    }
    // Each function must give back the reference it took, or the resource could not be collected.
    EXPECT_EQ(Resources().FindByName(m_engine.folder.Path("a.hwa"))->GetAccessCount(), 0);
}

TEST_F(ResourceFunctions, AnswerForAMoonwickFile)
{
    WriteHero();
    // The lists are sorted by name and not by index, so "head", 1 comes before "torso", 0. An
    // unknown animation gives -1, but an unknown body group gives no result.
    const std::pair<const char*, const char*> cases[] = {
        {"RegisterMoonwickModel('hero.bin', 65536, 'crown')", ""},
        {"GetMoonwickModelBodyGroupList('hero.bin')", R"("head", 1, "torso", 0)"},
        {"GetMoonwickModelBodyGroupIndex('hero.bin', 'head')", "1"},
        {"GetMoonwickModelBodyGroupIndex('hero.bin', 'tail')", ""},
        {"GetMoonwickAnimationTotalGroup('hero.bin')", "2"},
        {"GetMoonwickAnimationNameList('hero.bin', 1)", R"(3, "dive", 2, "swim")"},
        {"GetMoonwickAnimationIndex('hero.bin', 'idle')", "1"},
        {"GetMoonwickAnimationIndex('hero.bin', 'fly')", "-1"},
    };
    for (const auto& [call, results] : cases)
        EXPECT_EQ(Call(call), results) << call;

    const CGeneralID<2> id = Resources().GetMoonwickResource("hero.bin", 0)->GetID();
    ASSERT_TRUE(RunUntilOnDevice(id));
    EXPECT_EQ(Call("GetMoonwickModelTextureData('hero.bin', 0, 'skin')"), R"("skin", "")");
    // The name "crown" was registered before the file had been loaded, and has to reach the model
    // made for the same number.
    EXPECT_TRUE(Resources().GetMoonwickResource(id)->GetModel(65536, 0)->GetResourceName().Contains("crown"));

    Call("ToolGetModelData('hero.bin')");
    EXPECT_TRUE(m_engine.log.Contains("GlueToolGetModelData - [hero.bin][2]"));
    EXPECT_TRUE(m_engine.log.Contains("hero.bin.model_0] bone count : 1"));
}

TEST_F(ResourceFunctions, WalkATokenFileWhoseHandleDiesWithItsState)
{
    // The s suffix builds a string with a known length. Without it the text would end at the first
    // zero byte.
    const std::string tokens = "\x01name\0"s
                               "\x03\xFE\xFF\xFF\xFF"
                               "\x09"
                               "\x2A\0\0\xC0\x3F"s;
    // The first token read below is the name, so the 256 bytes in front of it are passed over.
    const std::string open =
        "ZARNGLUE.OpenMoonwickBinaryFile('" + m_engine.folder.Write("t.bin", std::string(256, '\3') + tokens) + "')";
    // Counts the entries of the process's descriptor folder on Linux. Reading the folder takes a
    // descriptor as well, but each count includes it, so comparing two counts is still right.
    const auto countOpenFiles = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto openFiles = countOpenFiles();

    // The finalizer is older than the readers, so it runs after they have gone.
    m_engine.Execute("last = setmetatable({}, {__gc = function() ZARNGLUE.GetToken(left) " + open + " end})");
    // Two readers are opened. One is closed by the script, and the other is left for the end of
    // the Lua state, which explains the one extra descriptor counted below.
    m_engine.Execute("file, left = " + open + ", " + open);
    // A token without a value of its own leaves the previous one in place, so -2 and 1.5 are both
    // seen twice. The second result tells the cases apart.
    for (const char* token : {"\"name\", 0", "-2, 1", "-2, 123", "1.5, 1", "1.5, 2"})
        EXPECT_EQ(Call("GetToken(file)"), token);
    Call("CloseMoonwickBinaryFile(file)");
    EXPECT_EQ(Call("GetToken(file)"), "");
    EXPECT_EQ(countOpenFiles(), openFiles + 1);

    CGlobalData& context = *m_engine.GetContext();
    // Replacing the manager closes the old Lua state. Lua runs finalizers in the reverse order of
    // their marking, so "last" uses a reader that is already finalized and then opens another
    // file. The final count shows that this late reader is closed too.
    context.SetScriptManager(std::make_unique<CLuaScriptManager>(&context, m_engine.Script().GetStartupScript()));
    EXPECT_EQ(countOpenFiles(), openFiles);
}

} // namespace
} // namespace zarn
