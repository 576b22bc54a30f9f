// A TCP relay on 127.0.0.1 between a test's libpq connections and the test cluster's TCP port. It reads what
// the client sends, so a test can act at a chosen statement: do something before it goes on (terminate the
// server process), or let it through and lose the server's reply to it, as a dropped network would.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TcpRelay
{
public:
    enum class Action
    {
        Forward,   // send the statement on and relay the reply
        LoseReply, // send it on, let the server answer it in full, then drop both connections unanswered
    };
    // Called on the relay's thread with the text of each statement a client sends (simple query protocol),
    // before it is forwarded.
    using Hook = std::function<Action(const std::string& statement)>;

    // Relays to the cluster of the test environment (ZELVO_PGTCPHOST, ZELVO_PGPORT).
    explicit TcpRelay(Hook hook);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    // False when the environment has no TCP listener for the cluster (the relay then does nothing).
    bool Ready() const { return m_listen >= 0; }
    int Port() const { return m_port; }
    // libpq connection parameters of a connection through the relay to the given database as the demo
    // administrator.
    std::string ConnInfo(const std::string& db) const;

private:
    void Accept();
    void Pump(int client);

    Hook m_hook;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::string m_serverHost;
    int m_serverPort = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_pumps;
    std::vector<int> m_sockets;
};
