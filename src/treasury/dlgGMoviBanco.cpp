// dlgGMoviBanco on the list smovibanco, composed on the shared report frame; it opens dlgMoviBanco and
// dlgMoviBancoR and cancels through CancelMoviBanco.
#include "treasury/dlgGMoviBanco.h"
#include <cstdlib>
#include <string>
#include "clients/ExpedienteControls.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cMoviBanco.h"
#include "treasury/BankPrintouts.h"
#include "treasury/dlgMoviBanco.h"
#include "treasury/dlgMoviBancoR.h"

namespace {

// Lists bank movements and hands each command to the window, model call or printout that carries
// it out. The toolbar commands on an existing movement start from SelectedRow, then read its id
// from the grid's ColId cell; a double click uses the row of its own event instead. The type in
// ColMovimiento decides between the deposit and the withdrawal window. Whatever may have changed a
// movement ends in a new Fill, while the printouts leave the list as it is.
const char* const kSeleccione = "Seleccione el registro";

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.filterColumns = 10;
    layout.labelId = wxID_ANY;
    layout.refreshId = dlgGMoviBanco::kActualizar;
    // The printouts here are of a single movement, through tools the constructor adds with ids of
    // their own.
    layout.pdfId = -1;
    layout.csvId = -1;
    layout.helpId = dlgGMoviBanco::kAyuda;
    layout.helpTopic = 42;
    layout.gridSize = wxSize(1180, 550);
    layout.gridGrows = true;
    // A month of thousands of movements lists in about the time of its query.
    layout.rowsFromResult = true;
    return layout;
}

} // namespace

// The filters are created before the first Fill, since the query reads them through the member
// pointers.
dlgGMoviBanco::dlgGMoviBanco(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Movimientos a cuenta de banco", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("   Sucursal:", false);
    m_report.AddBranchChoice();
    m_report.AddLabel("  Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("  Periodo:", false);
    m_periodo = m_report.AddPeriodField();
    m_report.AddLabel("  Cuenta:", false);
    m_cuenta = m_report.AddChoice(10009, 200, ReportChequeraEntries(), "Cuenta");
    // The account is the one filter OnNuevo insists on.
    m_cuenta->SetBackgroundColour(kExpedienteAmarillo);
    m_report.AddLabel("  Serie:", false);
    m_serie = m_report.AddTextField(3, 4, gSerie);

    // The id column has width 0: out of sight, yet still in the grid, where GetCellValue finds it
    // for editing, cancelling and printing. ColId and ColMovimiento are positions in this list, so
    // a column put before "Movimiento" would make the type be read from the wrong cell.
    std::vector<ReportColumn> columns = {{"", 0},
                                         {"Sucursal", 100},
                                         {"Fecha", 100, ReportCell::Date},
                                         {"Serie", 50},
                                         {"Tipo", 50},
                                         {"Poliza", 50},
                                         {"Movimiento", 50},
                                         {"No", 100},
                                         {"Beneficiario", 300},
                                         {"Referencia", 150},
                                         {"Debe", 100, ReportCell::Amount},
                                         {"Haber", 100, ReportCell::Amount}};
    columns[1].format = BranchNameOfId;
    m_report.SetColumns(columns);
    // Built anew at each fill from the current filters, so a refresh after a window closes uses
    // the month and account shown then.
    m_report.SetQuery([this] {
        return FormatCommand("select * from smovibanco(%i,%i,%i,'%s','%s');", m_report.BranchId(),
                             ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()),
                             ToLatin1CString(m_serie->GetValue()), ToLatin1CString(m_cuenta->GetValue()));
    });
    m_report.AddTool(kDepositos, " Depositos", "Nuevo Deposito", "nuevo", [this] { OnNuevo(false); });
    m_report.AddTool(kRetiros, " Retiros", "Nuevo Retiro", "nuevo", [this] { OnNuevo(true); });
    m_report.AddTool(kEditar, " Editar", "Editar Poliza", "editar", [this] { OnEditar(); });
    m_report.AddTool(kCancelar, " Cancelar", "Cancelar", "borrar", [this] { OnCancelar(); });
    // The four print tools pass their own id to OnImprime, which chooses the printout by it.
    m_report.AddTool(kPoliza, " Poliza", "Imprime Poliza", "pdf", [this] { OnImprime(kPoliza); });
    m_report.AddTool(kCheque, " Cheque", "Imprime Cheque", "imprimir", [this] { OnImprime(kCheque); });
    m_report.AddTool(kPolizaCheque, " Poliza-Cheque", "Imprime PolizaCheque", "pdf",
                     [this] { OnImprime(kPolizaCheque); });
    m_report.AddTool(kRecibo, " Recibo", "Imprime Recibo", "pdf", [this] { OnImprime(kRecibo); });
    m_report.Finish();
    m_report.Grid()->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgGMoviBanco::OnDClick, this);

    m_report.Fill();
    m_report.Grid()->SetFocus();
}

// The last click can outlive the list it was made on: if row 9 was clicked and a refresh leaves 5
// rows, the answer is -1 and the caller asks for a selection.
int dlgGMoviBanco::SelectedRow() const
{
    const int row = m_report.ClickedRow();
    return row >= 0 && row < m_report.Grid()->GetNumberRows() ? row : -1;
}

void dlgGMoviBanco::OpenMovement(bool deposito, long moviBancoID)
{
    const wxString cuenta = m_cuenta->GetValue();
    if (deposito) {
        dlgMoviBanco dialog(this, cuenta, moviBancoID);
        dialog.ShowModal();
    } else {
        dlgMoviBancoR dialog(this, cuenta, moviBancoID);
        dialog.ShowModal();
    }
    // ShowModal returns only when the window has closed, so the list shows what was saved. Its
    // result is not used to decide: dlgMoviBanco ends with wxID_CANCEL after a successful save
    // too.
    m_report.Fill();
}

void dlgGMoviBanco::OnNuevo(bool retiro)
{
    LogLine(std::to_string(m_report.ClickedRow()));
    // A new movement has no account of its own yet; it takes the one in the filter, so an empty
    // filter stops here.
    if (m_cuenta->GetValue().empty()) {
        ShowErrorBox(std::string("Seleccione la cuenta de banco"));
        return;
    }
    // The two flags are opposites: OnNuevo is told whether it is a withdrawal, OpenMovement
    // whether it is a deposit.
    OpenMovement(!retiro, 0);
}

void dlgGMoviBanco::OnEditar()
{
    LogLine(std::to_string(m_report.ClickedRow()));
    const int row = SelectedRow();
    if (row < 0) {
        ShowErrorBox(std::string("Seleccione el registro a Editar"));
        return;
    }
    // "DE" and "01" are the two types dlgMoviBanco offers; any other type, an empty one included,
    // opens the withdrawal window. OnDClick applies the same test, so a new deposit type must be
    // added in both.
    const wxString tipo = m_report.Grid()->GetCellValue(row, ColMovimiento);
    OpenMovement(tipo == "DE" || tipo == "01", std::atol(m_report.Grid()->GetCellValue(row, ColId).mb_str()));
}

void dlgGMoviBanco::OnDClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    // Skip() only marks the event: the grid's own handling runs after this handler returns, which
    // is after the movement's window has closed.
    event.Skip();
    if (row < 0 || row >= m_report.Grid()->GetNumberRows()) return;
    const wxString tipo = m_report.Grid()->GetCellValue(row, ColMovimiento);
    OpenMovement(tipo == "DE" || tipo == "01", std::atol(m_report.Grid()->GetCellValue(row, ColId).mb_str()));
}

void dlgGMoviBanco::OnCancelar()
{
    LogLine("Cancelar");
    const int row = SelectedRow();
    if (row < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    const long id = std::atol(m_report.Grid()->GetCellValue(row, ColId).mb_str());
    if (AskPregunta("Cancelar la Movimiento ?")) {
        // A refusal is shown and rolled back, and the list stays as it was.
        if (!RunGuarded([id] { CancelMoviBanco(static_cast<int32_t>(id)); })) return;
        ShowRegistroExitoso("Mensaje");
    }
    // Reached after a cancellation and also after a "no" to the question; only a missing selection
    // or a refusal leaves the list unrefreshed.
    m_report.Fill();
}

void dlgGMoviBanco::OnImprime(int command)
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    const long id = std::atol(m_report.Grid()->GetCellValue(row, ColId).mb_str());
    // Asked once for all four printouts, before any of them starts; on a false answer nothing is
    // printed.
    if (!BankMovementPrintable(id)) return;
    switch (command) {
    // The only printout that is given the two row members, which Encabezado() and Renglones() then
    // expose; the other three leave them as they were.
    case kPoliza: PrintBankEntry(id, m_encabezado, m_renglones); break;
    case kCheque: PrintBankCheque(this, id); break;
    case kPolizaCheque: PrintBankEntryCheque(id); break;
    case kRecibo: PrintBankReceipt(id); break;
    }
}
