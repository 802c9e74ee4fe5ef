/*
 * Answers HTTP requests on the loopback address from answers set by the test. One thread accepts
 * connections and gives each its own thread, which reads a single request, records it, waits while
 * its path is blocked, answers and hangs up. The answers, blocked paths, folder and requests share
 * one mutex, and one condition variable announces both new requests and released paths.
 */
#include "tests/Support/BaseLibrary/LoopbackServer.h"

#include "tests/Support/BaseLibrary/Eventually.h"

#include <arpa/inet.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace zarn {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

bool ReceiveMore(int connection, std::string& received)
{
    char buffer[4096];
    const ssize_t size = recv(connection, buffer, sizeof buffer, 0);
    // Zero means that the client has finished sending, and a negative size an error; both end the
    // reading.
    if (size > 0)
        received.append(buffer, size);
    return size > 0;
}

std::optional<SHttpRequest> Receive(int connection)
{
    std::string received;
    while (received.find(kEndOfHead) == std::string::npos) {
        // A client that leaves before the end of the head yields no request, and so is neither
        // recorded nor answered.
        if (!ReceiveMore(connection, received))
            return {};
    }
    const size_t headSize = received.find(kEndOfHead);

    SHttpRequest request;
    size_t bodySize = 0;
    std::istringstream head(received.substr(0, headSize));
    std::string name, value;
    head >> request.method >> request.target >> value;
    // The name is read up to a space and so keeps its colon: "Content-Length: 5\r\n" gives
    // "Content-Length:" and "5". getline consumes the '\r', and the next >> skips the '\n'.
    while (head >> name && std::getline(head >> std::ws, value, '\r')) {
        if (strcasecmp(name.c_str(), "Content-Length:") == 0)
            bodySize = std::stoul(value);
        else if (strcasecmp(name.c_str(), "Content-Type:") == 0)
            request.contentType = value;
    }

    // The last read may have brought part of the body along. With a length of 10 and 4 bytes here,
    // the loop reads on for the other 6.
    request.body = received.substr(headSize + kEndOfHead.size());
    while (request.body.size() < bodySize) {
        if (!ReceiveMore(connection, request.body))
            return {};
    }
    return request;
}

} // namespace

CLoopbackServer::CLoopbackServer() : m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr(kHost);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port is still 0 at bind, so the system picks a free one, and getsockname writes it into
    // the address.
    if (bind(m_listener, generic, size) || listen(m_listener, SOMAXCONN) || getsockname(m_listener, generic, &size))
        throw std::runtime_error("cannot listen on the loopback address");
    m_port = ntohs(address.sin_port);
    // Started last, when the listener and all the members that the thread uses are ready.
    m_acceptor = std::thread(&CLoopbackServer::AcceptConnections, this);
}

CLoopbackServer::~CLoopbackServer()
{
    {
        std::lock_guard lock(m_mutex);
        // With nothing blocked, waiting conversations can finish; otherwise the join below would
        // hang. The shutdown then ends accept, and the listener is closed only after the join, so
        // its number cannot be reused while the thread still uses it.
        m_blocked.clear();
    }
    m_changed.notify_all();
    shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    close(m_listener);
}

std::string CLoopbackServer::Url(std::string_view path) const
{
    return std::string("http://") + kHost + ":" + std::to_string(m_port) + std::string(path);
}

void CLoopbackServer::Serve(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = {std::move(body), status};
}

void CLoopbackServer::ServeFolder(std::string folder)
{
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
}

void CLoopbackServer::DieHalfway(const std::string& path, std::string body)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = {.body = std::move(body), .dies = true};
}

void CLoopbackServer::Block(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_blocked.insert(path);
}

void CLoopbackServer::Release(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_blocked.erase(path);
    // Wakes every waiter, since each checks its own path and one wake-up could reach the wrong
    // one.
    m_changed.notify_all();
}

std::vector<SHttpRequest> CLoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool CLoopbackServer::WaitForRequests(size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, Patience(), [&] { return m_requests.size() >= count; });
}

void CLoopbackServer::AcceptConnections()
{
    std::vector<std::pair<int, std::thread>> conversations;
    for (int connection; (connection = accept(m_listener, nullptr, nullptr)) >= 0;)
        conversations.emplace_back(connection, std::thread(&CLoopbackServer::Converse, this, connection));

    for (auto& [connection, thread] : conversations) {
        // Ends a pending recv but still lets an answer go out. Closing waits for the join, so that
        // no new connection gets the number of one still in use.
        shutdown(connection, SHUT_RD);
        thread.join();
        close(connection);
    }
}

void CLoopbackServer::Converse(int connection)
{
    if (const auto request = Receive(connection)) {
        const SAnswer answer = RecordAndAnswer(*request);
        // A dying answer of 10 bytes announces 10 and sends 5.
        const std::string response =
            "HTTP/1.1 " + std::to_string(answer.status) +
            " Status\r\nConnection: close\r\nContent-Length: " + std::to_string(answer.body.size()) +
            std::string(kEndOfHead) + answer.body.substr(0, answer.body.size() / (answer.dies ? 2 : 1));
        // MSG_NOSIGNAL keeps a client that has already hung up from killing the test program with
        // SIGPIPE.
        send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    }
    shutdown(connection, SHUT_RDWR);
}

CLoopbackServer::SAnswer CLoopbackServer::RecordAndAnswer(const SHttpRequest& request)
{
    const std::string path = request.target.substr(0, request.target.find('?'));
    std::unique_lock lock(m_mutex);
    // Recorded before the wait, so that WaitForRequests sees a blocked request. The answer is
    // looked up after it, so a Serve made during the block still counts.
    m_requests.push_back(request);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_blocked.contains(path); });

    if (const auto found = m_answers.find(path); found != m_answers.end())
        return found->second;
    // An answer set for the path wins over the folder. With no folder set, the path alone would
    // name a file from the root, hence the second test.
    if (std::ifstream file(m_folder + path, std::ios::binary); file && !m_folder.empty())
        return {(std::ostringstream() << file.rdbuf()).str()};
    return {"not found", 404};
}

} // namespace zarn
