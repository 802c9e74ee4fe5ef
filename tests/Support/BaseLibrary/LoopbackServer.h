#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zarn {

struct SHttpRequest {
    std::string method;
    std::string target; ///< The path and the query, as they were sent.
    std::string contentType;
    std::string body;
};

/// An HTTP server on a free port of the loopback address, with a thread for each connection.
/// Paths begin with "/" and have no query. One that it knows nothing of gets 404.
class CLoopbackServer {
public:
    CLoopbackServer();
    ~CLoopbackServer();

    static constexpr const char* kHost = "127.0.0.1";
    unsigned Port() const { return m_port; }
    std::string Url(std::string_view path) const;

    void Serve(const std::string& path, std::string body, int status = 200);

    /// Serves the files below a folder, for the paths that have no answer of their own.
    void ServeFolder(std::string folder);

    /// Announces the whole body, sends half of it and hangs up, until the path is given to `Serve`.
    void DieHalfway(const std::string& path, std::string body);

    /// Requests for the path are recorded, but not answered before `Release`.
    void Block(const std::string& path);
    void Release(const std::string& path);

    /// In the order of their arrival.
    std::vector<SHttpRequest> Requests() const;

    /// False when that many have still not arrived after a generous time.
    bool WaitForRequests(size_t count) const;

private:
    struct SAnswer {
        std::string body;
        int status = 200;
        bool dies = false;
    };

    void AcceptConnections();
    void Converse(int connection);
    SAnswer RecordAndAnswer(const SHttpRequest& request);

    int m_listener = -1;
    unsigned m_port = 0;
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, SAnswer> m_answers;
    std::set<std::string> m_blocked;
    std::string m_folder;
    std::vector<SHttpRequest> m_requests;
};

} // namespace zarn
