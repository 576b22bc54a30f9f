// The one database session of the process: connection, last result, nested transactions, the query echo.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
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

// Closes the session connection, if any, and clears the session state.
void CloseSession();
