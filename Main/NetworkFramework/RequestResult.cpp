#include "Main/NetworkFramework/RequestResult.h"

namespace zarn {

bool SRequestResult::HasAbsoluteUrl() const
{
    const size_t mark = url.View().find_first_of(":/?#");
    return mark != std::string_view::npos && url[mark] == ':';
}

STRING SRequestResult::GetAddress() const
{
    constexpr unsigned kHttpsPort = 443;

    if (HasAbsoluteUrl())
        return url;
    if (host.empty())
        return {};

    STRING server = host;
    if (server.ToLower().EndsWith("/"))
        server.Trim(server.GetLength() - 1, 1);

    unsigned defaultPort = kHttpPort;
    if (!server.Contains("http://")) {
        if (server.Contains("https://"))
            defaultPort = kHttpsPort;
        else
            server = "http://" + server;
    }
    // The slash comes also before a url that begins with one: servers have always received both.
    server += port == 0 || port == defaultPort ? "/" : STRING::Formatted(":%d/", int(port));
    return server + url;
}

} // namespace zarn
