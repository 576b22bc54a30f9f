// Large-object transfers of stored files: import, link, export and removal through stored functions.
#include "model/LargeObjects.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "model/EntityRecord.h"

namespace {

// "begin" and "end" around a large-object transfer, sent only when no transaction is open: inside one the
// transfer is part of it. Not echoed; an unfinished block is ended (and so rolled back when it failed).
class TransferBlock
{
public:
    TransferBlock() : m_open(TransactionDepth == 0)
    {
        if (m_open) Send("begin");
    }
    ~TransferBlock()
    {
        if (m_open) PQclear(Send("end"));
    }
    TransferBlock(const TransferBlock&) = delete;
    TransferBlock& operator=(const TransferBlock&) = delete;

    // Ends the block; with mustCommit, raises when the server did not commit it.
    void End(bool mustCommit)
    {
        if (!m_open) return;
        m_open = false;
        PGresult* r = Send("end");
        bool committed = r && PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
        std::string text = committed ? std::string() : FailureText(r);
        PQclear(r);
        if (mustCommit && !committed) Raise(Latin1("La base de datos no guardó el archivo: ") + text);
    }

private:
    static PGresult* Send(const char* command)
    {
        PGresult* r = SessionConnection ? PQexec(SessionConnection, command) : nullptr;
        if (std::strcmp(command, "begin") == 0) {
            PQclear(r);
            return nullptr;
        }
        return r;
    }
    bool m_open;
};

std::string ConnectionMessage()
{
    std::string text = SessionConnection ? PQerrorMessage(SessionConnection) : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Imports a file as a new large object; raises before anything is linked. The bytes go to a function that
// makes the object as the owner role with no right for anyone, so until a link function takes it no user can
// overwrite it. Like a password, they travel as a parameter: the formatter never sees them, nor the echo.
Oid ImportFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(Latin1("No se pudo importar el archivo ") + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Raise(Latin1("No se pudo importar el archivo ") + path + ": " + std::strerror(errno));
    TransferBlock block;
    const Oid types[] = {17}; // bytea
    const char* values[] = {bytes.data()};
    const int lengths[] = {static_cast<int>(bytes.size())};
    const int formats[] = {1};
    PGresult* r = SessionConnection ? PQexecParams(SessionConnection, "select fimportaarchivo($1::bytea);", 1, types,
                                                   values, lengths, formats, 0)
                                    : nullptr;
    SetSessionResult(r);
    Oid oid = r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                  ? static_cast<Oid>(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10))
                  : InvalidOid;
    std::string text = oid == InvalidOid ? FailureText(r) : std::string();
    SetSessionResult(nullptr);
    if (oid == InvalidOid) Raise(Latin1("No se pudo importar el archivo ") + path + ": " + text);
    block.End(true);
    return oid;
}

// Removes an imported object whose link failed (best effort: it was never linked to anything).
void DiscardImport(Oid oid)
{
    if (TransactionDepth != 0 || !SessionConnection) return;
    TransferBlock block;
    PQclear(PQexec(SessionConnection, FormatCommand("select dimportaarchivo(%u);", oid).c_str()));
    block.End(false);
}

// Links an imported object with the given command in its own transaction level. At depth 0 a failed link
// is rolled back here and the object removed, so nothing is left behind; inside an open transaction the
// caller's rollback undoes both.
void LinkImport(Oid oid, const std::string& command)
{
    bool outermost = TransactionDepth == 0;
    try {
        WriteRecord(command);
    } catch (...) {
        if (outermost) {
            RollbackTransaction();
            DiscardImport(oid);
        }
        throw;
    }
}

// Runs the select of a stored object's id (0 when there is none), replaces the local file with the object
// and returns its id.
Oid ExportStored(const std::string& selectCommand, const char* file)
{
    RunCommand(selectCommand);
    Oid oid = ResultRows() > 0 ? static_cast<Oid>(std::strtoul(ResultValue(0, 0), nullptr, 10)) : 0;
    SetSessionResult(nullptr);
    std::remove(file);
    if (oid == 0) return 0;
    int result;
    {
        TransferBlock block;
        result = lo_export(SessionConnection, oid, file);
        LogLine("Resultado i ");
        if (result == 1) block.End(false);
    }
    if (result != 1) Raise(Latin1("No se pudo exportar el archivo ") + file + ": " + ConnectionMessage());
    return oid;
}

// Removes the stored object through its d... function (which unlinks it in the same transaction) and the
// local file.
void DeleteStored(const std::string& selectCommand, const std::string& deleteCommand, const char* file)
{
    RunCommand(selectCommand);
    SetSessionResult(nullptr);
    WriteRecord(deleteCommand);
    std::remove(file);
    LogLine("Resultado i ");
}
} // namespace

namespace largeobjects {

Oid Import(const std::string& path) { return ImportFile(path); }
void Link(Oid oid, const std::string& command) { LinkImport(oid, command); }
void ImportDocument(const std::string& path, const char* linkFormat, int32_t ownerId, int32_t number)
{
    Oid oid = ImportFile(path);
    LogLine(std::to_string(oid));
    LinkImport(oid, FormatCommand(linkFormat, oid, ownerId, number));
}
Oid Export(const std::string& selectCommand, const char* file) { return ExportStored(selectCommand, file); }
void Remove(const std::string& selectCommand, const std::string& deleteCommand, const char* file)
{
    DeleteStored(selectCommand, deleteCommand, file);
}

} // namespace largeobjects
