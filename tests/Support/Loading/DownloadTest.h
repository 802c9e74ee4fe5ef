#pragma once

#include "Base/BaseFramework/Messages/ClosureHandler.h"
#include "tests/Support/BaseLibrary/JavaHost.h"
#include "tests/Support/BaseLibrary/LoopbackServer.h"
#include "tests/Support/Loading/LoadingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zarn {

/// A resource manager with two threads, the Java host, and a server to download from. The cache is in "cache".
class CDownloadTest : public testing::Test, protected CLoadingContext<> {
protected:
    CDownloadTest()
    {
        GetContext()->SetHostInterface(&m_host.Interface());
        Restart();
    }

    ~CDownloadTest() override
    {
        DestroyContext();
        CFile::SetCurrentExternalDirectory({});
    }

    void Restart(int threads = 2, const std::string& cache = "cache")
    {
        CFile::SetCurrentExternalDirectory(folder.Path(cache));
        GetContext()->StartResources(threads);
    }

    STRING Url(std::string_view path) const { return m_server.Url(path); }
    STRING CachePath(std::string_view path) const { return Resources().GetLocalPath(Url(path), false); }

    /// The paths that the server was asked for, sorted.
    std::vector<std::string> Fetched() const
    {
        std::vector<std::string> paths;
        for (const SHttpRequest& request : m_server.Requests())
            paths.push_back(request.target);
        std::ranges::sort(paths);
        return paths;
    }

    /// Runs frames until the resource, or the clone that replaces it, has one of the flags.
    [[nodiscard]] bool RunUntilFlag(const CResourceObject* resource, ResourceFlag flags)
    {
        return resource &&
               RunUntil([this, id = resource->GetID(), flags] { return Resources().FindInstance(id)->HasFlag(flags); });
    }

    CJavaHost m_host;
    CLoopbackServer m_server;
};

} // namespace zarn
