// dlgProcesaInv: the matured investments on the table widget, and their settlement through fretiroinversion.
#include "savings/dlgProcesaInv.h"
#include <vector>
#include <wx/sizer.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "common/report/ReportGrid.h"

namespace {

const int kGuardarId = 1;

// How each column's cell shows its result text, and its cell type (the table's renderer and editor key).
enum class Shown { Text, Date, Amount, Unticked, Reinvests };
struct Column
{
    const char* caption;
    int size;
    Shown shown;
    int type;
};
const Column kColumns[dlgProcesaInv::ColCount] = {
    {"ID", -1, Shown::Text, wxADV_TYPE_LEFT},
    {"Clave", 100, Shown::Text, wxADV_TYPE_LEFT},
    {"Contrato", 90, Shown::Text, wxADV_TYPE_LEFT},
    {"TP", 50, Shown::Text, wxADV_TYPE_LEFT},
    {"Inicio", 90, Shown::Date, wxADV_TYPE_LEFT},
    {"Vencimiento", 90, Shown::Date, wxADV_TYPE_LEFT},
    {"Ult. Pago Int. ", 90, Shown::Date, wxADV_TYPE_LEFT},
    {"Tasa", 50, Shown::Text, wxADV_TYPE_LEFT},
    {"Monto", 100, Shown::Amount, wxADV_TYPE_RIGHT},
    {"Dias T.", 50, Shown::Text, wxADV_TYPE_LEFT},
    {"Dias P.", 50, Shown::Text, wxADV_TYPE_LEFT},
    {"Int. Bruto", 90, Shown::Amount, wxADV_TYPE_RIGHT},
    {"ISR", 70, Shown::Amount, wxADV_TYPE_RIGHT},
    {"Int. Neto", 90, Shown::Amount, wxADV_TYPE_RIGHT},
    {"Promotor", 90, Shown::Text, wxADV_TYPE_LEFT},
    {"*P", 50, Shown::Unticked, wxADV_TYPE_BOOL},
    {"*R", 50, Shown::Reinvests, wxADV_TYPE_BOOL},
};

// The cell of a result row: column c of the table shows result column c; "*P" starts unticked and "*R"
// ticked for the two actions at maturity that reinvest (3 and 4, result column 15).
wxString CellText(int row, int col)
{
    switch (kColumns[col].shown) {
    case Shown::Date: return FormatReportCell(ReportCell::Date, ResultValue(row, col));
    case Shown::Amount: return FormatReportCell(ReportCell::Amount, ResultValue(row, col));
    case Shown::Unticked: return "0";
    case Shown::Reinvests: {
        const int32_t accion = ResultInt(row, 15);
        return accion == 3 || accion == 4 ? "1" : "0";
    }
    case Shown::Text: break;
    }
    return ResultString(row, col);
}

} // namespace

wxBEGIN_EVENT_TABLE(dlgProcesaInv, wxDialog)
    EVT_TOOL(kGuardarId, dlgProcesaInv::OnGuardar)
wxEND_EVENT_TABLE()

dlgProcesaInv::dlgProcesaInv(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Procesar vencimientos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    AddReportTool(m_toolbar, kGuardarId, "  F10-Guardar", " F10-Guardar", "guardar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    m_table = new wxAdvTable(this, wxDefaultPosition, wxSize(1230, 400));
    std::vector<wxAdvHdrCell> cols;
    for (const Column& c : kColumns) {
        const bool centred = c.type == wxADV_TYPE_BOOL || c.size < 0;
        cols.emplace_back(c.caption, c.size, centred ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT);
    }
    m_model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &m_rowHeader),
                                             CountLeafHeaderCells(ColCount, cols.data()));
    m_table->Create(m_model, &m_rowHeader, cols.data(), ColCount, "");
    m_table->RemoveRows(0, m_table->GetRowCount());
    top->Add(m_table, wxSizerFlags(0).Expand());

    SetSizerAndFit(top);
    Centre(wxBOTH);
    FillVencimientos();
}

void dlgProcesaInv::FillVencimientos()
{
    m_table->SetRowSelectMode();
    m_table->RemoveRows(0, m_table->GetRowCount());
    m_model->m_values.clear();
    m_model->m_types.clear();
    // The rows go straight from the result into the model; a failed list leaves it empty.
    RunGuarded([&] {
        RunCommand("select * from sprocesarvencimientos(0);", Echo::Bare);
        const int n = ResultRows();
        if (n > 0) {
            m_model->InsertRows(0, n);
            std::vector<wxAdvHdrCell> labels(static_cast<size_t>(n), m_rowHeader);
            m_table->InsertHeaderCells(n, m_table->m_rowHeaders, m_table, labels.data(), 0, true);
            m_table->RecomputeLayout();
            for (int r = 0; r < n; ++r) {
                std::vector<wxString>& cells = m_model->m_values[static_cast<size_t>(r)];
                for (int c = 0; c < ColCount; ++c) cells[static_cast<size_t>(c)] = CellText(r, c);
            }
        }
        SetSessionResult(nullptr);
    });
    std::vector<int> types;
    for (const Column& c : kColumns) types.push_back(c.type);
    for (std::vector<int>& row : m_model->m_types) row = types;
    m_model->NotifyTableChanged();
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
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
