// The database session and its nested transaction counter.
#include "common/Session.h"
#include <cstring>
#include <iostream>

PGconn* SessionConnection = nullptr;
PGresult* SessionResult = nullptr;
PGresult* SecondResult = nullptr;
unsigned char SessionConnected = 0;
int32_t TransactionDepth = 0;

namespace {
std::ostream* gQueryLogSink = nullptr;

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}
} // namespace

std::ostream& QueryLog() { return gQueryLogSink ? *gQueryLogSink : std::cout; }

void SetQueryLogSink(std::ostream* sink) { gQueryLogSink = sink; }

void LogLine(const std::string& line)
{
    QueryLog() << line << std::endl;
}

void SetSessionResult(PGresult* result)
{
    if (SessionResult && SessionResult != result) PQclear(SessionResult);
    SessionResult = result;
}

std::string FailureText(const PGresult* result)
{
    std::string text;
    if (result) {
        text = Trimmed(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        if (text.empty()) text = Trimmed(PQresultErrorMessage(result));
    }
    if (text.empty() && SessionConnection) text = Trimmed(PQerrorMessage(SessionConnection));
    if (text.empty()) text = Latin1("No hay conexión con la base de datos");
    return text;
}

PGresult* RunCommand(const std::string& command, Echo echo)
{
    if (echo == Echo::Query) LogLine("query " + command);
    else if (echo == Echo::Bare) LogLine(command);
    PGresult* result = SessionConnection ? PQexec(SessionConnection, command.c_str()) : nullptr;
    SetSessionResult(result);
    CheckCommandResult(result);
    return result;
}

void CheckCommandResult(const PGresult* result)
{
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR) {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        throw ZelvoError(FailureText(result), state ? state : "");
    }
}

namespace {
// Sends one of the transaction commands; its result is freed at once and never read afterwards.
PGresult* SendTransactionCommand(const char* command)
{
    PGresult* result = SessionConnection ? PQexec(SessionConnection, command) : nullptr;
    SetSessionResult(nullptr);
    return result;
}
} // namespace

void BeginTransaction()
{
    if (TransactionDepth == 0) PQclear(SendTransactionCommand("BEGIN;"));
    ++TransactionDepth;
}

void CommitTransaction()
{
    if (TransactionDepth > 1) {
        --TransactionDepth;
        return;
    }
    TransactionDepth = 0;
    PGresult* result = SendTransactionCommand("COMMIT;");
    // A commit after a failed command comes back as "ROLLBACK": nothing was saved, so say so.
    bool committed = result && PQresultStatus(result) == PGRES_COMMAND_OK &&
                     std::strcmp(PQcmdStatus(result), "ROLLBACK") != 0;
    std::string text;
    if (!committed) text = result && PQresultStatus(result) == PGRES_COMMAND_OK
                               ? Latin1("La transacción no se registró: la base de datos la deshizo")
                               : FailureText(result);
    PQclear(result);
    if (!committed) throw ZelvoError(text);
}

void RollbackTransaction()
{
    if (TransactionDepth > 0) PQclear(SendTransactionCommand("ROLLBACK;"));
    TransactionDepth = 0;
}

void CloseSession()
{
    SetSessionResult(nullptr);
    if (SecondResult) {
        PQclear(SecondResult);
        SecondResult = nullptr;
    }
    if (SessionConnection) PQfinish(SessionConnection);
    SessionConnection = nullptr;
    SessionConnected = 0;
    TransactionDepth = 0;
}
