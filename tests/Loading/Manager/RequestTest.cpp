/*
 * Checks what a request to the resource manager does before and around loading: which object a
 * name or id leads to, how flags from several requests combine, and where a path ends up. Probes
 * without loader threads stand for the resources, so results depend only on the calls and the
 * frames run. The later tests cover resources without a name, the saved format, and handlers whose
 * lifetime is tied to a container. Several tests build up state step by step, so the order of
 * their lines matters.
 */
#include "Main/ResourceFramework/Loading/Manager/DelayHandlerContainer.h"
#include "Main/ResourceFramework/Loading/Manager/ResourceAnyFile.h"
#include "tests/Loading/Manager/ProbeTest.h"

namespace zarn {
namespace {

using namespace std::string_literals;
using Requests = CProbeTest;

// Follows the access count. Adding "a" and finding it by path make 2, while a lookup by id or as
// the wrong kind adds nothing. The closes then lead through 1 and 0, and one close too many is
// logged but leaves the count at 0.
TEST_F(Requests, OneNameIsOneResourceWithAHolderForEachRequestByPath)
{
    EXPECT_EQ(Request("a", REQUEST_FIND_ONLY), nullptr);
    EXPECT_EQ(Resources().GetInstanceCount(), 0u);

    const CGeneralID<2> id = Add("a", REQUEST_DOWNLOAD_ONLY);
    // The path is brought to its plain form before the lookup. A request that only finds also
    // leaves the flags alone: REQUEST_DOWNLOAD_ONLY is still set afterwards.
    EXPECT_EQ(Request(folder.Path("b/../a"), REQUEST_FIND_ONLY | REQUEST_LOAD_AT_ONCE), Find(id));
    EXPECT_EQ(Find(id)->GetFlags(), REQUEST_DOWNLOAD_ONLY | FLAG_DOWNLOADED);
    EXPECT_EQ(Resources().GetResource<CProbe>(id), Find(id));

    // The name and the id exist but belong to a probe, so asking for another kind gives null and a
    // log entry instead of a wrongly typed pointer.
    EXPECT_EQ(Resources().GetAnyFile(folder.Path("a"), 0), nullptr);
    EXPECT_EQ(Resources().GetAnyFile(id), nullptr);
    EXPECT_TRUE(log.Contains("not found even though name is in nameMap." + folder.Path("a")));
    EXPECT_TRUE(log.Contains("not found by resource id."));
    EXPECT_EQ(Find(id)->GetAccessCount(), 2);

    // A copy, because closing sets the id it is given to null. The original is needed for the
    // closes further down.
    CGeneralID<2> closed = id, unknown(99, 0);
    EXPECT_EQ(Resources().CloseResourceID(closed), RESULT_OK);
    EXPECT_TRUE(closed.IsNull());
    EXPECT_EQ(Resources().CloseResourceID(closed), RESULT_OK);
    EXPECT_EQ(Resources().CloseResourceID(unknown), RESULT_NOT_HANDLED);
    Close(id);
    Close(id);
    EXPECT_EQ(Find(id)->GetAccessCount(), 0);
    EXPECT_EQ(log.Count("error on accessCount."), 1);
}

// Limits last only while both requests set them: kLimits followed by 0 leaves 0, and so does the
// reverse. REQUEST_NO_CHECK stays once given. In the last row REQUEST_FAIL_AT_ONCE is lost,
// because the second request did not ask for it, while REQUEST_SKIP_VERSION_CHECK is added.
TEST_F(Requests, ALaterRequestNeverTakesAwayWhatAnEarlierOneCountsOn)
{
    constexpr ResourceFlag kLimits = REQUEST_DOWNLOAD_ONLY | REQUEST_NO_DEVICE_LOAD;
    const struct {
        ResourceFlag first, second, merged;
    } cases[] = {
        {kLimits, 0, 0},
        {0, kLimits, 0},
        {kLimits, kLimits, kLimits},
        {REQUEST_NO_CHECK, 0, REQUEST_NO_CHECK},
        {REQUEST_FAIL_AT_ONCE, REQUEST_SKIP_VERSION_CHECK, REQUEST_SKIP_VERSION_CHECK},
    };
    for (int row = 0; const auto& [first, second, merged] : cases) {
        const std::string name = std::to_string(row++);
        Add(name, first);
        // The same name again, so this reaches the resource of the line above and merges the
        // second set of flags into it.
        EXPECT_EQ(Find(Add(name, second))->GetFlags() & kRequestFlags, merged) << name;
    }
}

// Without REQUEST_LOAD_AT_ONCE a resource stops at FLAG_DOWNLOADED until it is asked for during a
// drawing. REQUEST_DOWNLOAD_ONLY stops it there even then, and REQUEST_NO_DEVICE_LOAD stops it
// after the read.
TEST_F(Requests, TheBitsSayHowFarAResourceGoesInAndOutsideADrawing)
{
    constexpr ResourceFlag kRead = FLAG_DOWNLOADED | FLAG_FILE_LOADED;
    constexpr ResourceFlag kLoaded = kRead | FLAG_ON_DEVICE;
    const struct {
        ResourceFlag request, before, afterDrawing;
    } cases[] = {
        {0, FLAG_DOWNLOADED, kLoaded},
        {REQUEST_LOAD_AT_ONCE, kLoaded, kLoaded},
        {REQUEST_DOWNLOAD_ONLY | REQUEST_LOAD_AT_ONCE, FLAG_DOWNLOADED, FLAG_DOWNLOADED},
        {REQUEST_NO_DEVICE_LOAD, FLAG_DOWNLOADED, kRead},
        {REQUEST_NO_CHECK, 0, 0},
    };
    for (const auto& [request, before, afterDrawing] : cases) {
        const CGeneralID<2> id = Add(std::to_string(request), request);
        // Outside a drawing, asking by id does not start a load, which is why the first row is
        // still unread at the next check.
        Resources().GetResource<CProbe>(id);
        RunFor(100);
        EXPECT_EQ(StateOf(id), before) << request;
        {
            // Lives for this block only. The request has to be made inside it; the loading itself
            // may follow in the frames after it.
            const COnRenderingGuard rendering(&Resources());
            Resources().GetResource<CProbe>(id);
        }
        RunFor(100);
        EXPECT_EQ(StateOf(id), afterDrawing) << request;
    }
}

// A path from the root, named by a file on a server, normally means that server. It stays local if
// such a file exists or if it lies in the fixture's own folder, even without a file there. With a
// local base it is taken as it stands, and a full web address ignores the base.
TEST_F(Requests, PathsResolveAgainstTheFileThatNamesThem)
{
    const CTemporaryFolder elsewhere;
    const std::string existing = elsewhere.Write("page.lua", "");
    const std::string working = folder.Path("absent.lua");
    const CTemporaryFolder cache;
    // Web addresses get their local copies below this folder, which makes them easy to recognise
    // in the check at the end of the loop.
    Resources().SetFolder(FOLDER_EXTERNAL, cache.Path());

    const struct {
        std::string base, path, full;
    } cases[] = {
        {"http://h:81/a/m.lua", "x.png", "http://h:81/a/x.png"},
        {"http://h:81/a/b/", "../x.png", "http://h:81/a/x.png"},
        {"http://h:81/a/m.lua", "/r/x.png", "http://h:81/r/x.png"},
        {"https://other/m.lua", "/r/x.png", "https://other/r/x.png"},
        {"/local/m.lua", "/r/x.png", "/r/x.png"},
        {"http://h/m.lua", existing, existing},
        {"http://h/m.lua", working, working},
        {"http://h/m.lua", "/_ZarnStartup.lua", "http://h/_ZarnStartup.lua"},
        {"/local/m.lua", "http://h/x.png", "http://h/x.png"},
        {"/local/m.lua", "sub/./x.png", "/local/sub/x.png"},
        {"m.lua", "x.png", "x.png"},
        {"", "x.png", "x.png"},
    };
    for (const auto& [base, path, full] : cases) {
        STRING resolved;
        // Gives two results: the full address through the third argument and the place on disk as
        // the return value. For a local file both are the same.
        const STRING local = Resources().GetSubLocalPath(base, path, resolved, false);
        EXPECT_EQ(resolved, full) << base << " + " << path;
        EXPECT_TRUE(full.starts_with("http") ? local.StartsWith(cache.Path()) : local == full) << local;
    }
    // Stops the manager while the two local folders still exist. They go at the end of this scope,
    // before the fixture's destructor runs.
    GetContext()->StopResources();
}

TEST_F(Requests, AMissingLocalFileIsLookedForByItsNameInTheFolders)
{
    Resources().SetFolder(FOLDER_EXTERNAL, folder.Path("external"));
    EXPECT_EQ(Resources().GetLocalPath("/none/x.png", false), "/none/x.png");
    // The order shows which place wins. In the second round "external/x.png" is still there, yet
    // the file in the main folder is returned.
    for (const char* place : {"external/x.png", "x.png"}) {
        const std::string file = folder.Write(place, "");
        EXPECT_EQ(Resources().GetLocalPath("/none/x.png", false), file);
    }
    // Both candidates exist by now, but a path meant for writing is not redirected to either.
    EXPECT_EQ(Resources().GetLocalPathForWriting("/none/x.png"), "/none/x.png");
    EXPECT_EQ(Resources().CheckLocalPaths("http://h/x.png", false), "");
    EXPECT_EQ(Request("bare")->GetFullPath(), folder.Path("bare"));
}

TEST_F(Requests, APrivateResourceHasAnIdButNoName)
{
    auto made = std::make_unique<CProbe>(GetContext(), "inner", &m_board);
    // Taken before the move, since the manager owns the probe afterwards.
    const CProbe* probe = made.get();
    ASSERT_EQ(Resources().RegisterPrivateResource(std::move(made)), RESULT_OK);
    EXPECT_EQ(Find(probe->GetID()), probe);
    // Pinned from the start. With no name, nothing could find it by path and request it anew.
    EXPECT_EQ(probe->GetFlags(), FLAG_PRIVATE | FLAG_PINNED);
    EXPECT_EQ(Request("inner", REQUEST_FIND_ONLY), nullptr);
    EXPECT_EQ(Resources().RegisterPrivateResource(nullptr), RESULT_FAIL);
}

// The version is written as four bytes, low byte first. With the type checker on, the letter "d"
// comes before it, so the first file has five bytes and the second four.
TEST_F(Requests, SavingWritesTheFormatVersionInEitherForm)
{
    CProbe* probe = Find(Add("a"));
    // An empty path means the resource's own file, and -1 its own current version, which is 4
    // here.
    EXPECT_EQ(probe->Save(false, -1, ""), RESULT_OK);
    EXPECT_EQ(folder.Read("a"), "d\4\0\0\0"s);

    probe->SetUseTypeChecker(false);
    EXPECT_EQ(probe->Save(false, 2, folder.Path("b")), RESULT_OK);
    EXPECT_EQ(folder.Read("b"), "\2\0\0\0"s);
    // The text form adds ".txt" to the given path by itself.
    EXPECT_EQ(probe->Save(true, 2, folder.Path("c")), RESULT_OK);
    EXPECT_NE(folder.Read("c.txt").find("formatversion"), std::string::npos);
    // "a" is a file, so no folder can be made there and saving reports a failure.
    EXPECT_EQ(probe->Save(false, 2, folder.Path("a/below-a-file")), RESULT_FAIL);
}

using DelayedHandlers = CProbeTest;

TEST_F(DelayedHandlers, ARepeatedCallReplacesTheWaitingOneAndNoneOutlivesItsOwner)
{
    CProbe* probe = Find(Add("a"));
    CDelayHandlerContainer owner(GetContext());
    const auto leave = [&](CDelayHandlerContainer& container, int slot, const char* event) {
        // The key decides what is replaced, and the handler is wrapped by the container, so that
        // it stops working when the container goes.
        probe->RegisterNotifyHandler(NOTIFY_LOADED, container.GetKey({0, slot, 0}), container.GetHandler(Note(event)));
    };

    leave(owner, 0, "replaced");
    leave(owner, 0, "slot");
    leave(owner, owner.GetStringIndex("door"), "replaced too");
    leave(owner, owner.GetStringIndex("roof"), "roof");
    // Takes the place of the earlier "door" handler but goes to the end of the line, which is why
    // "door" comes after "roof" in the events.
    leave(owner, owner.GetStringIndex("door"), "door");
    HandlerRef orphan;
    {
        CDelayHandlerContainer gone(GetContext());
        leave(gone, 0, "too late");
        orphan = gone.GetHandler(Note("too late"));
    }
    // The wrapper outlives its container here. It still can be called, but it no longer reaches
    // the handler inside.
    EXPECT_EQ((*orphan)({}, 0, nullptr), RESULT_NOT_HANDLED);
    RunFor(100);
    EXPECT_EQ(TakeEvents(), (Events{"slot", "roof", "door"}));
    // A name keeps its index when asked for again. Being negative, it cannot meet a numbered slot
    // such as 0.
    EXPECT_EQ(owner.GetStringIndex("roof"), -2);
}

} // namespace
} // namespace zarn
