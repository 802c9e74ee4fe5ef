/*
 * Checks the HTTP calls that worker threads make through Java, against a server on the same
 * machine. A worker takes a link from the interface, builds its own CAndroidInterfaceMT from it
 * and may go on after the interface has been freed or closed. The server can hold an answer back,
 * which lets the tests end the interface while a request is surely under way: block the path,
 * start the worker, wait for the request, end the interface, release the path. The remaining tests
 * call from the main thread and examine the requests and the files.
 */
#include "Base/BaseLibrary/Host/AndroidInterfaceMT.h"

#include "Base/BaseLibrary/Core/String.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/BaseLibrary/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace zarn {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;

bool IsAttached(JavaVM* vm)
{
    void* env = nullptr;
    // GetEnv gives JNI_OK only on a thread that is attached to the VM.
    return vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK;
}

TEST(HostThreads, WorkersExchangeTextOutliveTheInterfaceAndDetach)
{
    CJavaHost java;
    CLoopbackServer server;
    JavaVM* vm = nullptr;
    JavaEnvironment()->GetJavaVM(&vm);
    CAndroidInterfaceMT(&java.Interface(), true);
    ASSERT_TRUE(IsAttached(vm)) << "only a thread that was attached for it may be detached";

    std::vector<std::thread> workers;
    for (const std::string path : {"/0", "/1"}) {
        // The emoji lie beyond U+FFFF, where JNI's modified UTF-8 differs from plain UTF-8, so the
        // text must be converted in both directions.
        server.Serve(path, "응답🎉" + path);
        server.Block(path);
        // The link is taken here on the main thread, while the interface still exists, and is
        // moved into the worker.
        workers.emplace_back([&, path, link = java.Interface().GetLink()]() mutable {
            STRING response;
            // The temporary interface ends with this statement, so the thread must be detached
            // again by the check below.
            EXPECT_TRUE(CAndroidInterfaceMT(std::move(link), true)
                            .SendHttpData(server.Url(path), "한글😀" + path, 0, "", response, "data"));
            EXPECT_EQ(response, "응답🎉" + path);
            EXPECT_FALSE(IsAttached(vm));
        });
    }
    // Without this wait the interface could be gone before a worker has sent anything.
    EXPECT_TRUE(server.WaitForRequests(2));
    java.FreeInterface();
    server.Release("/0");
    server.Release("/1");
    for (std::thread& worker : workers)
        worker.join();

    for (const SHttpRequest& request : server.Requests())
        EXPECT_EQ(request.body, "data=한글😀" + request.target);
}

TEST(HostThreads, AClosedLinkStartsNoCallAndDropsTheAnswersOfThoseUnderWay)
{
    CJavaHost java;
    CLoopbackServer server;
    const CTemporaryFolder cache;
    for (const char* path : {"/request", "/file", "/later"})
        server.Serve(path, "answer");
    server.Block("/request");
    server.Block("/file");

    std::vector<std::thread> workers;
    workers.emplace_back([&, link = java.Interface().GetLink()]() mutable {
        STRING response = "as it was";
        EXPECT_FALSE(CAndroidInterfaceMT(std::move(link), true)
                         .SendHttpData(server.Url("/request"), "", 0, "", response, "data"));
        EXPECT_EQ(response, "as it was");
    });
    workers.emplace_back([&, link = java.Interface().GetLink()]() mutable {
        EXPECT_FALSE(CAndroidInterfaceMT(std::move(link), true).GetHttpFile(server.Url("/file"), cache.Path("file")));
    });
    ASSERT_TRUE(server.WaitForRequests(2));

    // Both calls are already waiting in Java here, so closing the link can only drop their
    // answers; the calls further down find it closed and must not reach the server, whose count
    // stays at 2.
    java.Interface().Uninitialize();
    server.Release("/request");
    server.Release("/file");
    for (std::thread& worker : workers)
        worker.join();

    STRING response;
    CAndroidInterfaceMT http(&java.Interface(), false);
    EXPECT_FALSE(http.SendHttpData(server.Url("/later"), "", 0, "", response, "data"));
    EXPECT_FALSE(http.GetHttpFile(server.Url("/later"), cache.Path("later")));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(HostHttp, ARequestIsAGetAFormOrAnUpload)
{
    CJavaHost java;
    CLoopbackServer server;
    const CTemporaryFolder folder;
    CAndroidInterfaceMT http(&java.Interface(), false);
    server.Serve("/api", "fine");
    server.Serve("/broken", "error page", 500);

    STRING response;
    // With neither data nor file this is a GET. The space and the lone % are escaped, while the
    // finished %20 stays as it is.
    EXPECT_TRUE(http.SendHttpData(server.Url("/api?q=한 %20 5%"), "", 0, "", response, "data"));
    EXPECT_TRUE(http.SendHttpData(server.Url("/api"), "a%3D1", 0, "", response, "form"));
    EXPECT_TRUE(http.SendHttpData(server.Url("/api"), "note", 0, folder.Write("shot.png", "bytes"), response, "form"));
    // A missing file fails before anything is sent, as does the mailto address below, so only 5 of
    // the 7 calls become requests.
    EXPECT_FALSE(http.SendHttpData(server.Url("/api"), "note", 0, folder.Path("missing"), response, "form"));
    EXPECT_FALSE(http.SendHttpData(server.Url("/broken"), "", 0, "", response, "data"));
    EXPECT_FALSE(http.SendHttpData("mailto:nobody", "", 0, "", response, "data"));
    http.SendHttpData(server.Url("/[new]$1.png?a[]=1"), "", 0, "", response, "data");
    EXPECT_EQ(response, "fine");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_THAT(requests[0], FieldsAre("GET", "/api?q=%ED%95%9C%20%20%205%25", "", ""));
    EXPECT_THAT(requests[1], FieldsAre("POST", "/api", HasSubstr("x-www-form-urlencoded"), "form=a%3D1"));
    // Brackets are escaped in the path but not in the query.
    EXPECT_EQ(requests[4].target, "/%5Bnew%5D$1.png?a[]=1");
    // The body has to use the very boundary that its header announces.
    const std::string boundary = "--" + requests[2].contentType.substr(strlen("multipart/form-data; boundary="));
    EXPECT_EQ(requests[2].body, boundary + "\r\nContent-Disposition: form-data; name=\"form\"\r\n\r\nnote\r\n" +
                                    boundary +
                                    "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"shot.png\"\r\n"
                                    "Content-Type: application/octet-stream\r\n\r\nbytes\r\n" +
                                    boundary + "--\r\n");
}

TEST(HostHttp, ADownloadArrivesWholeOrLeavesTheOldFile)
{
    CJavaHost java;
    CLoopbackServer server;
    const CTemporaryFolder site, cache;
    CAndroidInterfaceMT http(&java.Interface(), false);
    // The length is given because the content starts with a zero byte, which would otherwise end
    // it at once.
    const std::string content("\0\xFF\r\nbinary", 10);
    site.Write("whole", content);
    server.ServeFolder(site.Path());
    server.DieHalfway("/torn", std::string(100000, 'x'));

    // The old file is longer than the 10 new bytes, so a tail left over from it would show up.
    const std::string path = cache.Write("file", "an older and longer file");
    EXPECT_TRUE(http.GetHttpFile(server.Url("/whole"), path));
    EXPECT_FALSE(http.GetHttpFile(server.Url("/torn"), path));
    EXPECT_FALSE(http.GetHttpFile(server.Url("/missing"), path));
    EXPECT_EQ(cache.Read("file"), content);
    // The target is the only entry: the broken download left no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.Path()), {}), 1);
}

} // namespace
} // namespace zarn
