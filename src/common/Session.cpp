// The database session and its nested transaction counter.
#include "common/Session.h"
#include <algorithm>
#include <cstring>
#include <iostream>

PGconn* SessionConnection = nullptr;
PGresult* SessionResult = nullptr;
PGresult* SecondResult = nullptr;
unsigned char SessionConnected = 0;
int32_t TransactionDepth = 0;

namespace {
std::ostream* gQueryLogSink = nullptr;
std::vector<std::string> gSessionSettings;
std::function<bool()> gLostCommitCheck;

bool ConnectionLost() { return SessionConnection && PQstatus(SessionConnection) == CONNECTION_BAD; }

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

void LogLines(const std::string& lines) { QueryLog() << lines << std::flush; }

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
    if (TransactionDepth == 0 && ConnectionLost()) ReconnectSession();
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
    if (TransactionDepth == 0) {
        gLostCommitCheck = nullptr;
        if (ConnectionLost()) ReconnectSession();
        PQclear(SendTransactionCommand("BEGIN;"));
    }
    ++TransactionDepth;
}

void CommitTransaction()
{
    if (TransactionDepth > 1) {
        --TransactionDepth;
        return;
    }
    TransactionDepth = 0;
    std::function<bool()> check = std::move(gLostCommitCheck);
    gLostCommitCheck = nullptr;
    PGresult* result = SendTransactionCommand("COMMIT;");
    // A commit after a failed command comes back as "ROLLBACK": nothing was saved, so say so.
    bool committed = result && PQresultStatus(result) == PGRES_COMMAND_OK &&
                     std::strcmp(PQcmdStatus(result), "ROLLBACK") != 0;
    std::string text;
    if (!committed) text = result && PQresultStatus(result) == PGRES_COMMAND_OK
                               ? Latin1("La transacción no se registró: la base de datos la deshizo")
                               : FailureText(result);
    PQclear(result);
    if (committed) return;
    if (!check || !ConnectionLost()) throw ZelvoError(text);
    // The connection went with the reply: whether the server committed is asked on a new connection.
    if (!ReconnectSession())
        throw ZelvoError(Latin1("Se perdió la conexión con la base de datos al confirmar y no se pudo restablecer: "
                                "verifique si la operación quedó registrada antes de repetirla (") +
                         text + ")");
    bool done = false;
    try {
        done = check();
    } catch (const ZelvoError& e) {
        throw ZelvoError(Latin1("Se perdió la conexión con la base de datos al confirmar y no se pudo averiguar si "
                                "la operación quedó registrada: ") +
                         e.Text());
    }
    if (!done)
        throw ZelvoError(Latin1("Se perdió la conexión con la base de datos antes de confirmar: la operación no "
                                "quedó registrada y puede repetirla"));
}

void RollbackTransaction()
{
    if (TransactionDepth > 0) PQclear(SendTransactionCommand("ROLLBACK;"));
    TransactionDepth = 0;
    gLostCommitCheck = nullptr;
}

void SetSessionSettings(std::vector<std::string> commands) { gSessionSettings = std::move(commands); }

bool ReconnectSession()
{
    if (!SessionConnection || TransactionDepth != 0) return false;
    SetSessionResult(nullptr);
    PQreset(SessionConnection);
    if (PQstatus(SessionConnection) != CONNECTION_OK) return false;
    if (PQsetClientEncoding(SessionConnection, "LATIN1") != 0) return false;
    for (const std::string& command : gSessionSettings) {
        PGresult* r = PQexec(SessionConnection, command.c_str());
        bool ok = r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        PQclear(r);
        if (!ok) return false;
    }
    return true;
}

void SetLostCommitCheck(std::function<bool()> check) { gLostCommitCheck = std::move(check); }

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
    gLostCommitCheck = nullptr;
    gSessionSettings.clear();
}

ResultBatch::~ResultBatch()
{
    for (PGresult* r : m_results)
        if (r) PQclear(r);
}

void ResultBatch::MakeSessionResult(size_t i)
{
    SetSessionResult(m_results.at(i));
    m_results[i] = nullptr;
}

ResultBatch RunCommandBatch(const std::vector<std::string>& commands, Echo echo)
{
    // Enough to save the round trips, few enough that the answers of one group stay small.
    const size_t kGroup = 200;
    SetSessionResult(nullptr);
    ResultBatch batch;
    batch.m_results.reserve(commands.size());
    for (size_t first = 0; first < commands.size(); first += kGroup) {
        const size_t last = std::min(commands.size(), first + kGroup);
        std::string text;
        for (size_t i = first; i < last; ++i) {
            const std::string& command = commands[i];
            if (echo == Echo::Query) LogLine("query " + command);
            else if (echo == Echo::Bare) LogLine(command);
            text += command;
            if (command.empty() || command.back() != ';') text += ';';
            text += '\n';
        }
        if (TransactionDepth == 0 && ConnectionLost()) ReconnectSession();
        // One text of several statements: the server answers each with a result of its own.
        if (!SessionConnection || !PQsendQuery(SessionConnection, text.c_str())) CheckCommandResult(nullptr);
        std::string failure, state;
        while (PGresult* result = PQgetResult(SessionConnection)) {
            const ExecStatusType status = PQresultStatus(result);
            if (failure.empty() && (status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR)) {
                failure = FailureText(result);
                const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
                state = code ? code : "";
            }
            if (failure.empty()) batch.m_results.push_back(result);
            else PQclear(result);
        }
        if (!failure.empty()) throw ZelvoError(failure, state);
        if (batch.m_results.size() != last) CheckCommandResult(nullptr);
    }
    return batch;
}
