// The relay: one thread accepting, one per relayed connection, each moving bytes both ways with poll().
#include "support/TcpRelay.h"
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "support/DemoLogin.h"

namespace {

// Start-up packets that are not the start-up message itself: a reply (or nothing) comes and the client
// sends its start-up message next.
const uint32_t kSslRequest = 80877103;
const uint32_t kGssEncRequest = 80877104;

// Reads a length or code in network byte order. It is copied out because a typed message has its
// length at offset 1, which is not aligned; the caller makes sure four bytes are there.
uint32_t Int32(const std::string& buffer, size_t at)
{
    uint32_t v;
    std::memcpy(&v, buffer.data() + at, 4);
    return ntohl(v);
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would end the whole test process.
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

// Any failure returns before m_port is set and the acceptor started. The hook is called from the
// pump threads, so with several connections it can run in more than one at once.
TcpRelay::TcpRelay(Hook hook) : m_hook(std::move(hook))
{
    m_serverHost = Env("ZELVO_PGTCPHOST");
    m_serverPort = std::atoi(Env("ZELVO_PGPORT").c_str());
    if (m_serverHost.empty() || m_serverPort <= 0 || pipe(m_wake) != 0) return;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back for ConnInfo.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    m_listen = fd;
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
}

// The order matters: the acceptor is joined first, so that m_pumps no longer grows while it is
// walked. The pumps are joined outside the lock, since each takes m_mutex to close its sockets and
// would otherwise wait forever. The wake byte is never read, so it stays in the pipe and wakes
// every poll, not just one.
TcpRelay::~TcpRelay()
{
    m_stop = true;
    if (m_wake[1] >= 0 && write(m_wake[1], "x", 1) < 0) {
        // The pumps are also woken by closing their sockets below.
    }
    if (m_acceptor.joinable()) m_acceptor.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_sockets) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : m_pumps) t.join();
    if (m_listen >= 0) close(m_listen);
    for (int fd : m_wake)
        if (fd >= 0) close(fd);
}

std::string TcpRelay::ConnInfo(const std::string& db) const
{
    // Encryption is switched off because Pump has to read message types and statements in the
    // bytes it relays.
    return "host=127.0.0.1 port=" + std::to_string(m_port) + " dbname=" + db + " user=" + DemoLogin("LOGIN_USER") +
           " password=" + DemoLogin("LOGIN_PASSWORD") +
           " client_encoding=LATIN1 sslmode=disable gssencmode=disable connect_timeout=20";
}

void TcpRelay::Accept()
{
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (m_stop || (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int client = accept(m_listen, nullptr, nullptr);
        if (client < 0) continue;
        // The new thread needs this same mutex to register its sockets, so it waits there until
        // its own entry in m_pumps is complete.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pumps.emplace_back([this, client] { Pump(client); });
    }
}

void TcpRelay::Pump(int client)
{
    int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_serverPort));
    // Only a numeric IPv4 address is understood here; no host name is looked up.
    inet_pton(AF_INET, m_serverHost.c_str(), &address.sin_addr);
    if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) close(server);
        close(client);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Registered so that the destructor can shut them down and release a pump blocked in send
        // or recv.
        m_sockets.push_back(client);
        m_sockets.push_back(server);
    }
    std::string fromClient, fromServer;
    bool started = false; // the start-up message went through: typed messages from here on
    bool losing = false;  // a statement's reply is being swallowed
    char chunk[16384];
    while (!m_stop) {
        pollfd fds[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) continue;
        if (m_stop || (fds[2].revents & POLLIN)) break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            fromClient.append(chunk, static_cast<size_t>(n));
            bool ok = true;
            for (;;) {
                size_t header = started ? 5 : 4;
                if (fromClient.size() < header) break;
                // The length counts itself but not the type byte. The query SELECT 1 has 9 bytes
                // with its final zero, so its length says 13 and the message takes 14. An
                // incomplete message stays in fromClient until more arrives.
                size_t size = started ? 1 + Int32(fromClient, 1) : Int32(fromClient, 0);
                if (fromClient.size() < size) break;
                std::string message = fromClient.substr(0, size);
                fromClient.erase(0, size);
                if (!started) {
                    uint32_t code = size >= 8 ? Int32(message, 4) : 0;
                    started = code != kSslRequest && code != kGssEncRequest;
                } else if (message[0] == 'Q' && m_hook) {
                    std::string statement(message.c_str() + 5);
                    // Only simple queries ('Q') reach the hook, before they are forwarded. Once a
                    // reply is to be lost the hook is not asked again, and the statement still
                    // goes to the server below.
                    losing = losing || m_hook(statement) == Action::LoseReply;
                }
                if (!SendAll(server, message.data(), message.size())) {
                    ok = false;
                    break;
                }
            }
            if (!ok) break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = recv(server, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            if (!losing) {
                if (!SendAll(client, chunk, static_cast<size_t>(n))) break;
                continue;
            }
            // Swallowed up to the server's ReadyForQuery: the statement was carried out in full.
            fromServer.append(chunk, static_cast<size_t>(n));
            bool ready = false;
            while (fromServer.size() >= 5) {
                // ReadyForQuery is 'Z', a length of 5 and one status byte, 6 bytes in all. Whole
                // messages are taken off one by one because a 'Z' may also occur inside a row's
                // data.
                size_t size = 1 + Int32(fromServer, 1);
                if (fromServer.size() < size) break;
                ready = ready || fromServer[0] == 'Z';
                fromServer.erase(0, size);
            }
            // Leaving the loop closes both sockets, so the client sees its connection drop
            // although the server finished the statement.
            if (ready) break;
        }
    }
    // Closing and unregistering under one lock keeps the destructor from shutting down a
    // descriptor number that was closed and has since been given to another socket.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : {client, server}) {
        shutdown(fd, SHUT_RDWR);
        close(fd);
        for (auto it = m_sockets.begin(); it != m_sockets.end(); ++it)
            if (*it == fd) {
                m_sockets.erase(it);
                break;
            }
    }
}
