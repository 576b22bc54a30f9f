// The one database session of the process: connection, last result, nested transactions, the query echo.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include "common/Command.h"
#include "common/ZelvoError.h"

extern PGconn* SessionConnection;
extern PGresult* SessionResult;  // result of the last command sent by any code
extern PGresult* SecondResult;   // a second result some dialogs keep while reading the first
extern unsigned char SessionConnected;
extern int32_t TransactionDepth;

// The query echo: the program's standard output, every line flushed at once. Tests may redirect it.
std::ostream& QueryLog();
void SetQueryLogSink(std::ostream* sink); // nullptr restores standard output
void LogLine(const std::string& latin1Line);
// Several lines at once (each ended by '\n') with one flush, for a walk that echoes a line per entry of a
// long list.
void LogLines(const std::string& latin1Lines);

// Stores a result as the session result, freeing the one it replaces.
void SetSessionResult(PGresult* result);

enum class Echo { Query, Bare, None };

// The command step: echo, send on SessionConnection, store in SessionResult, and raise the server's
// message (or the connection's) when the status is an error or no result came back.
PGresult* RunCommand(const std::string& command, Echo echo = Echo::Query);

template <class... A> PGresult* RunQuery(const char* format, const A&... args)
{
    return RunCommand(FormatCommand(format, args...), Echo::Query);
}

// Step 4 of the command step: an error status (or no result at all) raises; every other status passes.
void CheckCommandResult(const PGresult* result);

// The message of a failed result, preferring the server's primary text; the connection's message when the
// result has none.
std::string FailureText(const PGresult* result);

void BeginTransaction();
void CommitTransaction(); // raises when the server did not commit
void RollbackTransaction();
// For a document read by several commands: outside a transaction it opens one in which every command sees the
// data as the first one did, so a posting committed between them shows in all the parts or in none. Inside a
// transaction it only nests, as BeginTransaction does. Closed by CommitTransaction, or RollbackTransaction on a
// failure.
void BeginSnapshot();
// After a failure inside a snapshot BeginSnapshot opened at the given depth: rolled back when it was the outer
// transaction; inside a caller's transaction only its level is closed, the caller's failure handling ends the rest.
// Nothing when the failure already ended it.
void AbandonSnapshot(int32_t depth);
// A record's reads (its row and its lines) in one snapshot, so what they show is one state of it though another
// user saves it meanwhile; a failure abandons the snapshot and goes on to the caller.
void ReadInSnapshot(const std::function<void()>& read);

// The settings every connection of the session needs (search path, date style): the one who opens the session
// names them, and a reconnection sends them again.
void SetSessionSettings(std::vector<std::string> commands);
// Opens a lost session connection again, with the same parameters and settings. Only outside a transaction
// (an open one died with its connection); true when the session is connected. A command or a BEGIN at depth 0
// on a lost connection reconnects first.
bool ReconnectSession();
// After the user changed his own password: the session's connection opened again with the same parameters and
// settings and the new password (UTF-8, as connecting takes it), so that a later reconnection logs in. Only
// outside a transaction; when the new connection cannot be opened the old one stays and false is returned.
bool ReopenSessionWithPassword(const std::string& password);

// A COMMIT whose reply was lost may have committed. A writer that can tell (the cash registration, through
// its key) sets this check inside its transaction; when the outermost CommitTransaction loses the connection
// it reconnects and asks: true means the transaction committed, and the commit succeeds; false raises that
// nothing was saved. The check is dropped when the outermost transaction ends, either way.
void SetLostCommitCheck(std::function<bool()> check);

// Closes the session connection, if any, and clears the session state.
void CloseSession();

// The results of a batch of commands, in the order sent, freed with the batch.
class ResultBatch
{
public:
    ResultBatch() = default;
    ResultBatch(const ResultBatch&) = delete;
    ResultBatch& operator=(const ResultBatch&) = delete;
    ResultBatch(ResultBatch&& other) noexcept : m_results(std::move(other.m_results)) {}
    ~ResultBatch();
    size_t size() const { return m_results.size(); }
    const PGresult* operator[](size_t i) const { return m_results[i]; }
    // Hands one result over to SessionResult, for readers of the session result (an entity's ReadRow).
    void MakeSessionResult(size_t i);

private:
    friend ResultBatch RunCommandBatch(const std::vector<std::string>& commands, Echo echo);
    std::vector<PGresult*> m_results;
};

// Commands whose answers do not depend on one another (look-ups of a list of keys), sent together: each is
// echoed as RunCommand echoes it, and a few hundred go in one round trip instead of one each. The first failure
// raises its message; the commands after it in its group did not run. SessionResult is left empty.
ResultBatch RunCommandBatch(const std::vector<std::string>& commands, Echo echo = Echo::Query);

// Commands a writer sends one after another without reading anything between them (the lines of a cash
// posting), sent in one round trip when Send is called. The query log reads as if they had gone one at a
// time: each command's echo, and the lines logged after it, are written as its answer is read, and nothing
// after a failure. The first failure raises its message (a command's check may raise one too); the commands
// after it did not run. SessionResult is left empty.
class CommandRun
{
public:
    // A command, echoed as RunCommand echoes it; check, when given, reads its answer and may raise.
    void Add(std::string command, Echo echo = Echo::Query, std::function<void(const PGresult*)> check = {});
    // A line of the query log, written after the echo of the command added before it.
    void Log(std::string line);
    // Sends the commands added since the last Send and reads their answers in order.
    void Send();

private:
    struct Step
    {
        std::string text; // the command, or the log line when command is false
        bool command = false;
        Echo echo = Echo::Query;
        std::function<void(const PGresult*)> check;
    };
    std::vector<Step> m_steps;
};
