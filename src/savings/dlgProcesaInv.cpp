// dlgProcesaInv: the matured investments on the table widget, and their settlement through fretiroinversion.
#include "savings/dlgProcesaInv.h"
#include <cstdlib>
#include <wx/sizer.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

namespace {

const int kGuardarId = 1;

// The ticks' texts, made once: a list of a thousand rows takes two of them a row.
const wxString& Tick(bool on)
{
    static const wxString yes(wxS("1")), no(wxS("0"));
    return on ? yes : no;
}

// Column 15 of the list is the action at maturity: 3 and 4 are the two that reinvest, and start ticked.
wxString Reinvierte(const char* accion)
{
    const long code = std::strtol(accion, nullptr, 10);
    return Tick(code == 3 || code == 4);
}

// The table's columns: column c shows result column c; the id is kept out of sight; "*P" starts unticked.
std::vector<ReportColumn> Columns()
{
    ReportColumn procesar{"*P", 50, ReportCell::Check, 15};
    procesar.format = [](const char*) { return Tick(false); };
    ReportColumn reinvertir{"*R", 50, ReportCell::Check, 15};
    reinvertir.format = Reinvierte;
    return {{"ID", -1, ReportCell::Text, 0},
            {"Clave", 100, ReportCell::Text, 1},
            {"Contrato", 90, ReportCell::Text, 2},
            {"TP", 50, ReportCell::Text, 3},
            {"Inicio", 90, ReportCell::Date, 4},
            {"Vencimiento", 90, ReportCell::Date, 5},
            {"Ult. Pago Int. ", 90, ReportCell::Date, 6},
            {"Tasa", 50, ReportCell::Text, 7},
            {"Monto", 100, ReportCell::Amount, 8},
            {"Dias T.", 50, ReportCell::Text, 9},
            {"Dias P.", 50, ReportCell::Text, 10},
            {"Int. Bruto", 90, ReportCell::Amount, 11},
            {"ISR", 70, ReportCell::Amount, 12},
            {"Int. Neto", 90, ReportCell::Amount, 13},
            {"Promotor", 90, ReportCell::Text, 14},
            procesar,
            reinvertir};
}

} // namespace

wxBEGIN_EVENT_TABLE(dlgProcesaInv, wxDialog)
    EVT_TOOL(kGuardarId, dlgProcesaInv::OnGuardar)
wxEND_EVENT_TABLE()

dlgProcesaInv::dlgProcesaInv(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Procesar vencimientos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_columns(Columns())
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    AddReportTool(m_toolbar, kGuardarId, "  F10-Guardar", " F10-Guardar", "guardar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());
    m_table = MakeReportTable(this, m_columns, wxSize(1230, 400), &m_rows);
    top->Add(m_table, wxSizerFlags(0).Expand());
    SetSizerAndFit(top);
    Centre(wxBOTH);
    FillVencimientos();
}

dlgProcesaInv::~dlgProcesaInv()
{
    // The rows go before the table, which is destroyed with the window's children.
    static_cast<ReportTableModel*>(m_table->m_model)->Detach();
}

void dlgProcesaInv::FillVencimientos()
{
    ClearReportTable(m_table, m_rows, &m_spare);
    RunGuarded([&] {
        RunCommand("select * from sprocesarvencimientos(0);", Echo::Bare);
        FillReportTable(m_table, m_rows, m_columns, SessionResult, &m_spare);
        SetSessionResult(nullptr);
    });
    m_table->Redraw();
}

void dlgProcesaInv::OnGuardar(wxCommandEvent&)
{
    LogLine("Procesando inversiones");
    if (!AskPregunta("Procesar vencimientos ?")) return;
    cFecha hoy;
    hoy.Today();
    int processed = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (ReportNumber(Cell(r, ColProcesar)) != 1) continue;
        const wxString id = Cell(r, ColID);
        const bool ok = RunGuarded([&] {
            BeginTransaction();
            LogLine("Procesando " + ToLatin1CString(id));
            RunCommand(FormatCommand("select * from fretiroinversion('%s',%li,'%s','%s','%s',%f,%f,%f,%i,%i);",
                                     Cell(r, ColClave), static_cast<long>(ReportNumber(id)), gSerie, hoy.Texto,
                                     Cell(r, ColTP), ParseAmount(Cell(r, ColMonto)).Valor,
                                     ParseAmount(Cell(r, ColNeto)).Valor,
                                     ParseAmount(Cell(r, ColISR)).Valor, ReportNumber(Cell(r, ColDiasP)),
                                     ReportNumber(Cell(r, ColReinvertir))),
                       Echo::Bare);
            SetSessionResult(nullptr);
            CommitTransaction();
        });
        if (!ok) {
            // What was settled before this row is committed: the list shows what is left.
            FillVencimientos();
            return;
        }
        ++processed;
    }
    if (processed == 0) {
        if (TransactionDepth > 0) RollbackTransaction();
        TransactionDepth = 0;
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    ShowRegistroExitoso();
    FinishDialog(this, wxID_OK);
}
