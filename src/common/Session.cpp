// The database session and its nested transaction counter.
#include "common/Session.h"
#include "common/Result.h"
#include "common/SessionPipeline.h"
#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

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
    if (SessionResult && SessionResult != result) {
        ForgetResultShape(SessionResult);
        PQclear(SessionResult);
    }
    SessionResult = result;
}

std::string FailureText(const PGresult* result)
{
    std::string text;
    if (result) {
        // A figure too large for its column or type: the server's words are English and name no field.
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (state && std::string(state) == "22003") return Latin1("Una cifra excede lo que se puede guardar");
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

void Begin(const char* command)
{
    if (TransactionDepth == 0) {
        gLostCommitCheck = nullptr;
        if (ConnectionLost()) ReconnectSession();
        PQclear(SendTransactionCommand(command));
    }
    ++TransactionDepth;
}
} // namespace

void BeginTransaction() { Begin("BEGIN;"); }

// Not read only: it cannot know every command its callers will send inside it.
void BeginSnapshot() { Begin("BEGIN ISOLATION LEVEL REPEATABLE READ;"); }

void AbandonSnapshot(int32_t depth)
{
    if (depth <= 0 || TransactionDepth != depth) return;
    if (depth == 1)
        RollbackTransaction();
    else
        CommitTransaction();
}

void ReadInSnapshot(const std::function<void()>& read)
{
    BeginSnapshot();
    const int32_t level = TransactionDepth;
    try {
        read();
    } catch (...) {
        AbandonSnapshot(level);
        throw;
    }
    CommitTransaction();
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
    if (!ConnectionLost()) throw ZelvoError(text);
    // A writer that cannot ask whether its work went through must not let the user think it did not.
    if (!check)
        throw ZelvoError(Latin1("Se perdió la conexión con la base de datos al confirmar: verifique si la operación "
                                "quedó registrada antes de repetirla (") +
                         text + ")");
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

namespace {
// A new or reset connection made ready as the session's: its encoding and the session's settings.
bool ApplySessionSettings(PGconn* connection)
{
    if (PQstatus(connection) != CONNECTION_OK) return false;
    if (PQsetClientEncoding(connection, "LATIN1") != 0) return false;
    for (const std::string& command : gSessionSettings) {
        PGresult* r = PQexec(connection, command.c_str());
        bool ok = r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        PQclear(r);
        if (!ok) return false;
    }
    return true;
}
} // namespace

bool ReconnectSession()
{
    if (!SessionConnection || TransactionDepth != 0) return false;
    SetSessionResult(nullptr);
    PQreset(SessionConnection);
    return ApplySessionSettings(SessionConnection);
}

bool ReopenSessionWithPassword(const std::string& password)
{
    if (!SessionConnection || TransactionDepth != 0) return false;
    // PQreset reuses the parameters the connection was opened with: the new password needs a connection of
    // its own, opened with the same ones.
    PQconninfoOption* options = PQconninfo(SessionConnection);
    if (!options) return false;
    std::vector<const char*> keys, values;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && std::strcmp(o->keyword, "password") != 0) {
            keys.push_back(o->keyword);
            values.push_back(o->val);
        }
    keys.push_back("password");
    values.push_back(password.c_str());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* fresh = PQconnectdbParams(keys.data(), values.data(), 0);
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && std::strcmp(o->keyword, "password") == 0) std::fill(o->val, o->val + std::strlen(o->val), '\0');
    PQconninfoFree(options);
    if (!ApplySessionSettings(fresh)) {
        PQfinish(fresh);
        return false;
    }
    SetSessionResult(nullptr);
    PQfinish(SessionConnection);
    SessionConnection = fresh;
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

namespace {
// The statements of one text as one simple query (the server answers each with a result of its own, and runs
// none after a failing one); the results as they arrive. False when nothing could be sent.
template <class OnResult> bool SendTogether(const std::string& text, OnResult onResult)
{
    if (TransactionDepth == 0 && ConnectionLost()) ReconnectSession();
    if (!SessionConnection || !PQsendQuery(SessionConnection, text.c_str())) return false;
    while (PGresult* result = PQgetResult(SessionConnection)) onResult(result);
    return true;
}

void AppendStatement(std::string& text, const std::string& command)
{
    text += command;
    if (command.empty() || command.back() != ';') text += ';';
    text += '\n';
}

void EchoCommand(const std::string& command, Echo echo)
{
    if (echo == Echo::Query) LogLine("query " + command);
    else if (echo == Echo::Bare) LogLine(command);
}

bool Failed(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR;
}
} // namespace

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
            EchoCommand(commands[i], echo);
            AppendStatement(text, commands[i]);
        }
        std::string failure, state;
        const bool sent = SendTogether(text, [&](PGresult* result) {
            if (failure.empty() && Failed(result)) {
                failure = FailureText(result);
                const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
                state = code ? code : "";
            }
            if (failure.empty()) batch.m_results.push_back(result);
            else PQclear(result);
        });
        if (!sent) CheckCommandResult(nullptr);
        if (!failure.empty()) throw ZelvoError(failure, state);
        if (batch.m_results.size() != last) CheckCommandResult(nullptr);
    }
    return batch;
}

void CommandRun::Add(std::string command, Echo echo, std::function<void(const PGresult*)> check)
{
    Step step;
    step.text = std::move(command);
    step.command = true;
    step.echo = echo;
    step.check = std::move(check);
    m_steps.push_back(std::move(step));
}

void CommandRun::Log(std::string line)
{
    Step step;
    step.text = std::move(line);
    m_steps.push_back(std::move(step));
}

void CommandRun::Send()
{
    std::vector<Step> steps;
    steps.swap(m_steps);
    SetSessionResult(nullptr);
    std::string text;
    for (const Step& step : steps)
        if (step.command) AppendStatement(text, step.text);
    // The log lines before the first command need no answer.
    size_t next = 0;
    auto logUpToCommand = [&] {
        while (next < steps.size() && !steps[next].command) LogLine(steps[next++].text);
    };
    logUpToCommand();
    if (text.empty()) return;
    // The answers are all read before anything raises, so the connection is ready for the rollback.
    std::vector<std::unique_ptr<PGresult, void (*)(PGresult*)>> results;
    const bool sent = SendTogether(text, [&](PGresult* result) { results.emplace_back(result, PQclear); });
    if (!sent) CheckCommandResult(nullptr);
    for (const auto& result : results) {
        if (next >= steps.size()) break;
        const Step& step = steps[next++];
        EchoCommand(step.text, step.echo);
        CheckCommandResult(result.get());
        if (step.check) step.check(result.get());
        logUpToCommand();
    }
    // Fewer answers than commands and no failure among them: the connection went.
    if (next < steps.size()) CheckCommandResult(nullptr);
}

SelectPipeline::SelectPipeline(const std::vector<std::string>& commands) : m_commands(commands)
{
    if (TransactionDepth != 0 || m_commands.empty()) return;
    if (ConnectionLost()) ReconnectSession();
    if (!SessionConnection || PQstatus(SessionConnection) != CONNECTION_OK ||
        PQtransactionStatus(SessionConnection) != PQTRANS_IDLE || !PQenterPipelineMode(SessionConnection))
        return;
    SetSessionResult(nullptr);
    m_open = true;
    for (const std::string& command : m_commands) {
        // A synchronisation point after each: its own transaction, and an error stops nothing after it.
        if (!PQsendQueryParams(SessionConnection, command.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) ||
            !PQpipelineSync(SessionConnection))
            break;
        ++m_sent;
    }
    PQflush(SessionConnection);
}

SelectPipeline::~SelectPipeline() { Close(); }

namespace {
// The answer to one command of a pipeline (its last result) and its synchronisation point read.
PGresult* PipelineAnswer()
{
    PGresult* answer = nullptr;
    while (PGresult* result = PQgetResult(SessionConnection)) {
        if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            return answer;
        }
        if (answer) PQclear(answer);
        answer = result;
    }
    // The end of the command's results; the synchronisation point follows.
    if (PGresult* sync = PQgetResult(SessionConnection)) PQclear(sync);
    return answer;
}
} // namespace

PGresult* SelectPipeline::Take(const std::string& command)
{
    if (!m_open || m_next >= m_sent || m_commands[m_next] != command || PQstatus(SessionConnection) != CONNECTION_OK) {
        Close();
        return nullptr;
    }
    ++m_next;
    PGresult* answer = PipelineAnswer();
    if (!answer) Close();
    return answer;
}

void SelectPipeline::Close()
{
    if (!m_open) return;
    m_open = false;
    for (; m_next < m_sent && PQstatus(SessionConnection) == CONNECTION_OK; ++m_next) PQclear(PipelineAnswer());
    PQexitPipelineMode(SessionConnection);
}
