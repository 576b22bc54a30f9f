// cTransaccion: posting of the teller's pending lines, the cash lines and the cash count.
#include "model/cTransaccion.h"
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/EntityRecord.h"
#include "model/cSucursal.h"
#include "model/cUsuario.h"

// Turns the lines a teller has entered into one posting on the server. They wait in these maps,
// globals shared by all cTransaccion objects, until Post draws the numbers, copies and stamps each
// line, and queues its command in one run inside a transaction. Each line type builds its own SQL
// in Command, and the Apply methods send a single line by itself. Post leaves the maps and the
// registration key in place, so Clear belongs between one posting and the next.
std::map<int, cDeposito> PendingDeposits;
std::map<int, cRetiro> PendingWithdrawals;
std::map<int, cDispersaCredito> PendingDisbursements;
std::map<int, cAbonoPrestamo> PendingLoanPayments;
std::map<int, cDepositoInversion> PendingInvestmentDeposits;
std::map<int, cTabulacion> PendingTabulation;

namespace {

// Sends one line; its result row (the movement id) is not kept.
void ApplyLine(const std::string& command)
{
    RunCommand(command, Echo::Query);
    SetSessionResult(nullptr);
}

// The cash share of a deposit: as much of what remains as its amount takes.
void TakeCashShare(cLineaCaja& line, double& remaining)
{
    // With 500 remaining, a deposit of 300 gets 300 and leaves 200; a following one of 400 gets
    // 200 and leaves 0. A line reached after that is not touched and keeps the Efectivo it came
    // with.
    if (remaining <= 0) return;
    if (line.Importe < remaining) {
        line.Efectivo = line.Importe;
        remaining -= line.Importe;
    } else {
        line.Efectivo = remaining;
        remaining = 0;
    }
}

// A random 128-bit key in the usual 8-4-4-4-12 hexadecimal form.
void NewRegistrationKey(char (&key)[37])
{
    std::random_device random;
    uint32_t part[4];
    for (uint32_t& p : part) p = random();
    // The two middle draws are split into halves: 9abcdef0 prints as 9abc-def0. That makes 32
    // digits and 4 hyphens, 36 characters, and the 37th place of the array holds the terminator.
    std::snprintf(key, sizeof key, "%08x-%04x-%04x-%04x-%04x%08x", part[0], part[1] >> 16, part[1] & 0xFFFFu,
                  part[2] >> 16, part[2] & 0xFFFFu, part[3]);
}

std::string NumberText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

} // namespace

// Copies the fields the line types share. Clave and each type's own fields are left to its
// CopyFrom, which calls this first.
void cLineaCaja::CopyHead(const cLineaCaja& o)
{
    TransaccionID = o.TransaccionID;
    ClienteID = o.ClienteID;
    ReferenciaID = o.ReferenciaID;
    ContratoID = o.ContratoID;
    CopyBounded(Serie, o.Serie);
    Fecha.Set(o.Fecha.Anio, o.Fecha.Mes, o.Fecha.Dia);
    CopyBounded(Producto, o.Producto);
    Importe = o.Importe;
    Efectivo = o.Efectivo;
}

void cLineaCaja::SetFecha(cFecha fecha) { Fecha.Set(fecha.Anio, fecha.Mes, fecha.Dia); }

// --- cDeposito

cDeposito::cDeposito()
{
    Fecha.Set(1900, 1, 1);
    LogLine("deposito");
}

// Starts from the base class and not from the default constructor, so the copies Post makes do not
// each write a log line.
cDeposito::cDeposito(const cDeposito& other) : cLineaCaja() { CopyFrom(other); }

cDeposito& cDeposito::operator=(const cDeposito& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void cDeposito::CopyFrom(const cDeposito& o)
{
    CopyHead(o);
    CopyBounded(Clave, o.Clave);
    CopyBounded(Concepto, o.Concepto);
    Costo = o.Costo;
}

// Clave is not sent. Post must have set TransaccionID, the date and the cash share before this is
// called, because the text is fixed here.
std::string cDeposito::Command() const
{
    return FormatCommand("select * from fdeposito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, '%s', %f);",
                         TransaccionID, ClienteID, ReferenciaID, ContratoID, Serie, Fecha.TextoSQL, Producto, Importe,
                         Efectivo, Concepto, Costo);
}

// Sends this line on its own with whatever number and date it holds. Post queues Command()
// instead, so that its lines travel together.
void cDeposito::Apply() { ApplyLine(Command()); }

// --- cRetiro

cRetiro::cRetiro()
{
    Fecha.Set(1900, 1, 1);
    LogLine("deposito");
}

cRetiro::cRetiro(const cRetiro& other) : cLineaCaja() { CopyFrom(other); }

cRetiro& cRetiro::operator=(const cRetiro& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void cRetiro::CopyFrom(const cRetiro& o)
{
    CopyHead(o);
    CopyBounded(Clave, o.Clave);
    CopyBounded(Concepto, o.Concepto);
    AutorizacionID = o.AutorizacionID;
}

// Ends in AutorizacionID where a deposit ends in its cost. Efectivo goes as entered, since
// withdrawals take no share of the cash received.
std::string cRetiro::Command() const
{
    return FormatCommand("select * from fretiro(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, '%s', %li);",
                         TransaccionID, ClienteID, ReferenciaID, ContratoID, Serie, Fecha.TextoSQL, Producto, Importe,
                         Efectivo, Concepto, AutorizacionID);
}

void cRetiro::Apply() { ApplyLine(Command()); }

// --- cDispersaCredito

cDispersaCredito::cDispersaCredito()
{
    Fecha.Set(1900, 1, 1);
    LogLine("dispersaprestamo");
}

cDispersaCredito::cDispersaCredito(const cDispersaCredito& other) : cLineaCaja() { CopyFrom(other); }

cDispersaCredito& cDispersaCredito::operator=(const cDispersaCredito& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void cDispersaCredito::CopyFrom(const cDispersaCredito& o)
{
    CopyHead(o);
    CopyBounded(Clave, o.Clave);
    PrestamoID = o.PrestamoID;
    ImporteDispersado = o.ImporteDispersado;
}

// Not const, because it zeroes two amounts of the line itself. Post calls it on a copy, so the
// pending line keeps them.
std::string cDispersaCredito::Command()
{
    // The amount travels as ImporteDispersado; the loan engine computes the rest.
    Importe = 0;
    Efectivo = 0;
    return FormatCommand("select * from fdispersacredito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, %li, %f);",
                         TransaccionID, ClienteID, ReferenciaID, ContratoID, Serie, Fecha.TextoSQL, Producto, Importe,
                         Efectivo, PrestamoID, ImporteDispersado);
}

void cDispersaCredito::Apply() { ApplyLine(Command()); }

// --- cDepositoInversion

cDepositoInversion::cDepositoInversion()
{
    Fecha.Set(1900, 1, 1);
    LogLine("dispersaprestamo");
}

cDepositoInversion::cDepositoInversion(const cDepositoInversion& other) : cLineaCaja() { CopyFrom(other); }

cDepositoInversion& cDepositoInversion::operator=(const cDepositoInversion& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void cDepositoInversion::CopyFrom(const cDepositoInversion& o)
{
    CopyHead(o);
    CopyBounded(Clave, o.Clave);
}

// Uses the same fdeposito as cDeposito with ten values instead of eleven: there is no cost.
std::string cDepositoInversion::Command() const
{
    return FormatCommand("select * from fdeposito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, '%s');", TransaccionID,
                         ClienteID, ReferenciaID, ContratoID, Serie, Fecha.TextoSQL, Producto, Importe, Efectivo, "");
}

void cDepositoInversion::Apply() { ApplyLine(Command()); }

// --- cTabulacion

void cTabulacion::CopyFrom(const cTabulacion& o)
{
    TabulacionID = o.TabulacionID;
    MovimientoID = o.MovimientoID;
    InstrumentoID = o.InstrumentoID;
    Cantidad = o.Cantidad;
    Valor = o.Valor;
    Importe = o.Importe;
    CopyBounded(Texto1, o.Texto1);
    CopyBounded(Texto2, o.Texto2);
    CopyBounded(Texto3, o.Texto3);
    TransaccionID = o.TransaccionID;
    Modified = o.Modified;
    NotFound = o.NotFound;
}

// Names the first thing that keeps the row from being saved, or returns null. It raises nothing,
// so Post can test a row before deciding what to send.
const char* cTabulacion::Problem() const
{
    if (MovimientoID <= 0) return "No ha especificado el movimiento";
    if (InstrumentoID <= 0) return "No ha especificado el instrumento";
    // Rounds to hundredths first: 0.004 gives 0 and is refused, 0.006 gives 0.01 and passes. Only
    // zero is refused, so a negative quantity goes through.
    if (std::floor(Cantidad * 100 + 0.5) / 100 == 0) return "No ha especificado la cantidad";
    return nullptr;
}

bool cTabulacion::Validate() const
{
    const char* problem = Problem();
    if (!problem) return true;
    // With both ids present the quantity is what failed, so its figures go to the log before the
    // error is raised.
    if (MovimientoID > 0 && InstrumentoID > 0) {
        LogLine(NumberText(Valor));
        LogLine(NumberText(Cantidad));
    }
    Raise(problem);
}

std::string cTabulacion::InsertCommand() const
{
    return FormatCommand("select itabulacion(%i, %i, %f, %f, %f,  '%s', '%s', '%s',%li);", MovimientoID, InstrumentoID,
                         Cantidad, Valor, Importe, Texto1, Texto2, Texto3, TransaccionID);
}

// Saves a single row at once and keeps its id; Post uses InsertCommand directly so that the row
// can join its run.
void cTabulacion::Insert()
{
    if (!Modified) return;
    Validate();
    TabulacionID = InsertRecord(InsertCommand());
    Modified = 0;
    NotFound = 0;
}

// --- cTransaccion

void cTransaccion::Clear()
{
    // Fecha, Efectivo and the folios are not reset here. Emptying the key makes the next Post
    // create a new one.
    TransaccionID = 0;
    Factura = 0;
    ClaveRegistro[0] = '\0';
    PendingDeposits.clear();
    PendingWithdrawals.clear();
    PendingTabulation.clear();
    PendingDisbursements.clear();
    PendingLoanPayments.clear();
    PendingInvestmentDeposits.clear();
}

void cTransaccion::SetFecha(cFecha fecha) { Fecha.Set(fecha.Anio, fecha.Mes, fecha.Dia); }

// Stamps copies and never the pending entries, so these remain as entered if the posting fails.
void cTransaccion::Post()
{
    // Every line carries the number: without one nothing may be written.
    cSucursal sucursal;
    sucursal.Clear();
    sucursal.SucursalID = gSucursalID;
    // Drawn before BeginTransaction below, so the draw's own transaction level is closed before
    // any line is sent.
    TransaccionID = sucursal.NextTransaccionID();
    if (TransaccionID <= 0) {
        TransaccionID = 0;
        Raise(Latin1("No se pudo obtener el número de transacción"));
    }

    Factura = 0;
    // An invoice number is drawn only when a loan is being paid; otherwise Factura stays 0.
    if (!PendingLoanPayments.empty()) {
        cUsuario usuario;
        usuario.Clear();
        Factura = usuario.NextFactura(ToLatin1CString(gSerie).c_str());
        if (Factura <= 0) {
            Factura = 0;
            Raise(Latin1("No se pudo obtener el número de factura"));
        }
    }

    // The cash received is shared out first over the deposits and then over the investment
    // deposits, each in the order of its map's keys.
    double remaining = Efectivo;
    BeginTransaction();

    // The registration's key goes first; a lost COMMIT reply is then settled by asking for it.
    if (ClaveRegistro[0] == '\0') NewRegistrationKey(ClaveRegistro);
    // The check may run later, so it holds its own copy of the key, which Clear cannot empty.
    std::string clave = ClaveRegistro;
    SetLostCommitCheck([this, clave] {
        RunCommand(FormatCommand("select * from sregistrocaja('%s');", clave));
        // The key is written in the same transaction as the lines, so finding it means all of them
        // were stored.
        bool committed = ResultRows() > 0;
        if (committed) TransaccionID = ResultInt(0, 0);
        SetSessionResult(nullptr);
        return committed;
    });

    // Nothing is read back until the last line: the key and the lines go to the server together, and the log
    // reads as if they had gone one by one (CommandRun).
    CommandRun run;
    run.Add(FormatCommand("select iregistrocaja('%s', %li, %li);", ClaveRegistro, gSucursalID, TransaccionID));

    // The loans paid or paid out are locked together in ascending id, as the other writers of loans lock them,
    // not one by one in the order the lines were entered: otherwise two of them could deadlock with those.
    if (!PendingDisbursements.empty() || !PendingLoanPayments.empty()) {
        std::string ids;
        for (const auto& entry : PendingDisbursements)
            ids += (ids.empty() ? "" : ",") + std::to_string(entry.second.PrestamoID);
        // A payment carries its loan's id in IdRenglon. Disbursements 12 and 40 with a payment on
        // 7 give '{12,40,7}': the list is not sorted here.
        for (const auto& entry : PendingLoanPayments)
            ids += (ids.empty() ? "" : ",") + std::to_string(entry.second.IdRenglon);
        run.Add(FormatCommand("select fbloqueaprestamoscaja('{%s}');", ids), Echo::None);
    }

    run.Log("Registrando Depositos");
    for (const auto& entry : PendingDeposits) {
        cDeposito line(entry.second);
        TakeCashShare(line, remaining);
        line.TransaccionID = TransaccionID;
        line.SetFecha(Fecha);
        run.Add(line.Command());
    }

    run.Log("Registrando Retiros");
    for (const auto& entry : PendingWithdrawals) {
        cRetiro line(entry.second);
        line.TransaccionID = TransaccionID;
        line.SetFecha(Fecha);
        run.Add(line.Command());
    }

    for (const auto& entry : PendingTabulation) {
        cTabulacion line;
        line.CopyFrom(entry.second);
        // A row prepared under another number takes this one and is marked so that it is sent. A
        // row already saved under this number is skipped below.
        if (line.TransaccionID != TransaccionID) {
            line.TransaccionID = TransaccionID;
            line.Modified = 1;
        }
        if (!line.Modified) continue;
        // A row that cannot go raises where the posting would have reached it, after the lines before it.
        if (line.Problem()) {
            // Sends what is queued so far; Validate then raises, and neither this row nor the
            // commit is reached.
            run.Send();
            line.Validate();
        }
        run.Add(line.InsertCommand(), Echo::Query, [](const PGresult* result) { InsertedId(result); });
    }

    for (const auto& entry : PendingDisbursements) {
        cDispersaCredito line(entry.second);
        line.TransaccionID = TransaccionID;
        line.SetFecha(Fecha);
        run.Add(line.Command());
    }

    for (const auto& entry : PendingLoanPayments) {
        cAbonoPrestamo line(entry.second);
        line.TransaccionID = TransaccionID;
        line.SetFecha(Fecha);
        // Has to be set before Command builds the text, and goes on every payment, so all payments
        // of a posting share one invoice.
        line.Factura = Factura;
        run.Add(line.Command());
        // Queued behind the payment's command, so the log shows them after it.
        for (std::string& text : line.AppliedLog()) run.Log(std::move(text));
    }

    for (const auto& entry : PendingInvestmentDeposits) {
        cDepositoInversion line(entry.second);
        // Gets only what the ordinary deposits left of the cash.
        TakeCashShare(line, remaining);
        line.TransaccionID = TransaccionID;
        line.SetFecha(Fecha);
        run.Add(line.Command());
    }

    // Flushes the queue before the commit; commands still waiting would otherwise fall outside the
    // transaction.
    run.Send();
    CommitTransaction();
}

// The returned pointer leads into Folio, so it holds only until the next call or the end of this
// object. A transaction with no row raises instead of returning an empty text.
const char* cTransaccion::LoadFolio(int32_t transaccionID)
{
    // Cleared first, so a transaction without a folio never shows the previous one.
    Folio.clear();
    RunCommand(FormatCommand("SELECT * FROM sfoliotransaccion(%li);", transaccionID), Echo::Bare);
    bool found = ResultRows() > 0;
    // Copied before the result is released on the next line, which would invalidate the server's
    // text.
    if (found) Folio = ResultValue(0, 0);
    SetSessionResult(nullptr);
    if (!found) Raise(Latin1("La transacción ") + std::to_string(transaccionID) + " no tiene folio");
    return Folio.c_str();
}

int32_t cTransaccion::LoadFolioInicial(int32_t transaccionID)
{
    // Zeroed first, so a transaction without a folio leaves 0 behind when the error is raised, not
    // the previous number.
    FolioInicial = 0;
    RunCommand(FormatCommand("SELECT * FROM ftransaccionfolioinicial(%li);", transaccionID), Echo::Bare);
    bool found = ResultRows() > 0;
    if (found) FolioInicial = ResultInt(0, 0);
    SetSessionResult(nullptr);
    if (!found) Raise(Latin1("La transacción ") + std::to_string(transaccionID) + " no tiene folio");
    return FolioInicial;
}
