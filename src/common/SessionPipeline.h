// Selects sent to the session's server together, answered one by one.
#pragma once
#include <string>
#include <vector>
#include <libpq-fe.h>

// Selects whose answers do not depend on one another, sent in one go: the server runs them one after another,
// each in a transaction of its own (so a failed one fails alone, as when sent by itself), while the caller
// reads the answers already there. Only outside a transaction on a working connection; otherwise nothing is
// sent and the caller sends each command itself. Nothing is echoed here.
class SelectPipeline
{
public:
    explicit SelectPipeline(const std::vector<std::string>& commands);
    ~SelectPipeline();
    SelectPipeline(const SelectPipeline&) = delete;
    SelectPipeline& operator=(const SelectPipeline&) = delete;

    // The answer to the next command sent, when that is command: the caller owns it. Otherwise nullptr, and the
    // pipeline is closed (the rest of its answers read and dropped) so that the caller can send command itself.
    PGresult* Take(const std::string& command);
    // Reads and drops the answers not taken and leaves the pipeline; the connection takes single commands again.
    void Close();

private:
    std::vector<std::string> m_commands;
    size_t m_sent = 0;
    size_t m_next = 0;
    bool m_open = false;
};
