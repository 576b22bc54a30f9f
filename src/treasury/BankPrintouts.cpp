// The bank movement printouts on the report pages and table writers (poliza.pdf), QuickPrint (the cheque),
// FormPrinter (the entry-and-cheque form) and the markup documents (the receipt).
#include "treasury/BankPrintouts.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include "common/Guarded.h"
#include "common/Printing.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportFiles.h"
#include "model/Catalogs.h"
#include "model/cCuentaContable.h"
#include "model/cPoliza.h"
#include "model/cUsuario.h"
#include "treasury/BankMovementSteps.h"

namespace {

// Turns the id of one bank movement into a PDF or a printed cheque. The journal entry is laid out
// here from the lines that LoadByMovimiento leaves in the shared MovimientosPoliza, while the
// cheque, the form and the receipt pass a database command on to a printing helper. Checks read
// the session result and release it before the next step, and a check that fails ends the printout
// before any page is made.
wxString Cut(const char* text, size_t length) { return FromLatin1(std::string(text).substr(0, length)); }

wxString TipoPoliza(char tipo)
{
    // A letter outside the four is printed as itself, so 'X' gives "X"; the zero character is
    // turned into empty text, since a string built from it would hold one invisible character.
    switch (tipo) {
    case 'D': return "DIARIO";
    case 'E': return "EGRESO";
    case 'I': return "INGRESO";
    case 'O': return "ORDEN";
    default: return wxString(tipo == '\0' ? "" : std::string(1, tipo));
    }
}

wxString Amount(double value) { return AmountToText(RoundAmount(value).Valor); }

// Whether the movement was cancelled (column 13 of the movement as loaded); read quietly, so the printout's own
// commands stay as they are. A failed select raises.
bool Cancelled(long moviBancoID)
{
    RunCommand(FormatCommand("select * from smovibanco(%li);", moviBancoID), Echo::None);
    // The row test comes first, so an empty result counts as not cancelled and no cell is read
    // from it.
    const bool cancelled = ResultRows() > 0 && ResultInt(0, 13) != 0;
    SetSessionResult(nullptr);
    return cancelled;
}

} // namespace

bool PrintBankEntry(long moviBancoID, ReportRows& heading, ReportRows& table)
{
    // Emptied before any check, so a refusal leaves the caller with no rows from an earlier
    // printout.
    heading.clear();
    table.clear();
    cPoliza poliza;
    poliza.Clear();
    // An entry loaded before must never print under this movement.
    MovimientosPoliza.clear();
    bool cancelled = false;
    if (!RunGuarded([&] {
            // An id of 0 or less skips the database and falls through to the refusal below; the
            // cancelled state is asked for only once an entry was found.
            if (moviBancoID > 0) poliza.LoadByMovimiento(static_cast<int32_t>(moviBancoID));
            if (moviBancoID > 0 && !poliza.NotFound) cancelled = Cancelled(moviBancoID);
        }))
        return false;
    // No valid id, no entry and an entry without lines are refused alike, and the shared lines are
    // cleared again so that none stay behind.
    if (moviBancoID <= 0 || poliza.NotFound || MovimientosPoliza.empty()) {
        MovimientosPoliza.clear();
        ShowErrorBox(std::string(kMovimientoSinPoliza));
        return false;
    }

    heading.push_back({"FECHA:", DisplayDate(poliza.Fecha)});
    LogLine(std::string("Tipo de poliza de banco --> -") + poliza.Tipo[0] + "-");
    heading.push_back({"TIPO:", TipoPoliza(poliza.Tipo[0])});
    heading.push_back({"SERIE:", FromLatin1(poliza.Serie)});
    // Padded with zeros to six digits: 42 prints as 000042, and a longer number is printed whole.
    heading.push_back({"NO:", wxString::Format("%06li", static_cast<long>(poliza.Numero))});
    heading.push_back({"CONCEPTO:", FromLatin1(poliza.Concepto)});
    // The row under the concept stays empty, or says that the movement was cancelled.
    heading.push_back(cancelled ? ReportRow{"ESTATUS:", "CANCELADO"} : ReportRow{"", ""});

    double cargos = 0, abonos = 0;
    for (const auto& entry : MovimientosPoliza) {
        const cMoviPoliza& line = entry.second;
        // An account missing from the catalogue still prints its code, with the name left blank.
        const cCuentaContable* cuenta = CatalogEntry(CatalogoCuentas, CuentaKey(line.Cuenta));
        // Code, name and reference are cut to 18, 63 and 20 characters, the same figures as their
        // column widths in PrintReportTable below; the concept is passed whole.
        table.push_back({Cut(line.Cuenta, 18), cuenta ? Cut(cuenta->Nombre, 63) : wxString(), Cut(line.Referencia, 20),
                         FromLatin1(line.Concepto), Amount(line.Cargo), Amount(line.Abono)});
        // The totals add the amounts as loaded, and rounding happens once, when the TOTALES row is
        // written.
        cargos += line.Cargo;
        abonos += line.Abono;
    }
    table.push_back({"", "", "", "TOTALES ....", Amount(cargos), Amount(abonos)});
    LogLine("llega aqui");

    cUsuario usuario;
    usuario.Clear();
    // The preparer is looked up by the entry's series. The outcome of this read is not tested:
    // without a user the name stays blank and the entry is printed all the same.
    usuario.SetSerie(poliza.Serie);
    wxString preparer;
    RunGuarded([&] {
        usuario.Load();
        if (!usuario.NotFound) preparer = FromLatin1(usuario.Nombre);
    });

    // The callback draws heading, table and preparer in page order, from the same rows that the
    // caller gets back.
    return ReportPdfFile("poliza.pdf", ReportPage::Portrait, "POLIZA", [&](ReportDocument& doc) {
        PrintReportRows(doc, heading, {30, 50}, {0, 0}, 2);
        PrintReportTable({"Cuenta", "Nombre de Cuenta", "Referencia", "Concepto", "Debe", "Haber"}, table,
                         {18, 63, 20, 67, 17, 17}, {0, 0, 0, 0, 2, 2}, 6, doc);
        PrintElaboroBlock(doc, {preparer});
    });
}

void PrintBankCheque(wxWindow*, long moviBancoID)
{
    LogLine("Imprime Cheque");
    // The command runs twice: once below as a check whose rows are dropped, then through
    // QuickPrint for the printing itself.
    const std::string command = FormatCommand("select * from rformatocheque(%li);", moviBancoID);
    // A cancelled movement or a deposit has no cheque, and a payee or amount in words the stock cannot hold is
    // never cut: the database refuses them, and the refusal is shown before anything is asked or printed.
    if (!RunGuarded([&] {
            RunCommand(command, Echo::None);
            SetSessionResult(nullptr);
        }))
        return;
    if (!AskPregunta("Imprimir el Movimiento ?")) return;
    QuickPrint cheque(wxString::FromUTF8("Impresión de Movimiento"), command, 30);
    // Leaving the page set-up without accepting ends here, before the print dialog.
    if (!cheque.PageSetup()) return;
    if (PrintingDisabled()) {
        LogLine("impresion desactivada");
        return;
    }
    // The print dialog starts from the settings just chosen in the page set-up.
    wxPrintDialogData data(cheque.GetPrintData());
    wxPrinter printer(&data);
    // The last argument, true, makes wxPrinter show its print dialog first.
    if (!printer.Print(nullptr, &cheque, true)) std::fputs("Failed!!\n", stderr);
}

bool BankMovementPrintable(long moviBancoID)
{
    bool found = false;
    const std::string command = FormatCommand("SELECT * FROM spolizamovimiento(%li);", moviBancoID);
    // A failed command and a movement without an entry both give false, but only the second brings
    // up the message below.
    if (!RunGuarded([&] {
            RunCommand(command, Echo::Bare);
            found = ResultRows() > 0;
            SetSessionResult(nullptr);
        }))
        return false;
    if (!found) ShowErrorBox(std::string(kMovimientoSinPoliza));
    return found;
}

bool PrintBankEntryCheque(long moviBancoID)
{
    LogLine("Imprime Poliza - Cheque");
    // The earlier file goes before the route is chosen, so a printout that fails is not mistaken
    // for it.
    RemoveReportFile("polizachequef.pdf");
    FormPrinter form("polizacheque", Echo::Bare);
    form.SetDataFile("polizacheque.fdf");
    // The database picks the route at each call; both ways of printing write to the same file
    // name.
    switch (form.ChooseRoute("SELECT * FROM rpolizachequetipoformato();")) {
    case FormRoute::Failed: return false;
    case FormRoute::Fdf:
        return form.PrintForm(FormatCommand("SELECT * FROM rpolizacheque(%li);", moviBancoID), "polizachequef.pdf");
    case FormRoute::Markup: break;
    }
    return PrintPlainMarkup(FormatCommand("SELECT * FROM rpolizachequexml(%li);", moviBancoID), "polizachequef.pdf",
                            Echo::Bare);
}

bool PrintBankReceipt(long moviBancoID)
{
    const std::string command = FormatCommand("select * from smovibanco(%li);", moviBancoID);
    // Starts below zero, so only a value actually read can let the receipt through.
    long costo = -1;
    bool found = false;
    if (!RunGuarded([&] {
            LogLine(command);
            RunCommand(command, Echo::None);
            found = ResultRows() > 0;
            // strtod reads the leading number and the cast drops the fraction: "12.75" gives 12,
            // "-1" gives -1, and text without a number gives 0, which counts as printable.
            if (found) costo = static_cast<long>(std::strtod(ResultValue(0, 20), nullptr));
            SetSessionResult(nullptr);
        }))
        return false;
    if (!found) {
        ShowErrorBox(std::string("No se encontro el movimiento, Verifique !!!"));
        return false;
    }
    // A negative cost ends without a message. It stands before the removal below, so a refused
    // receipt leaves an earlier file in place.
    if (costo < 0) return false;
    RemoveReportFile("recibobanco.pdf");
    return PrintTitledMarkup(FormatCommand("SELECT * FROM rfoliobancoxml(%li);", moviBancoID), "recibobanco.pdf",
                             Echo::Bare);
}
