// dlgConciliacion on sconciliacionbancaria and uconciliado, composed on the shared report frame's table with
// its check-box column.
#include "treasury/dlgConciliacion.h"
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ExpedienteControls.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/pdf/ReportTables.h"
#include "model/Catalogs.h"
#include "model/cMoviBanco.h"

namespace {

// Keeps two versions of each movement's mark: the one in the table, which the user ticks, and
// m_stored, the one the database is known to hold. After a fill, AfterFill reloads m_stored and
// the opening balance and calls Recompute; a tick calls Recompute alone. OnRegistrar writes the
// rows where the two versions differ and brings m_stored level with them. The row store, the table
// and m_stored are matched by position, so row r must be the same movement in all three.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.filterColumns = 12;
    layout.labelId = 4;
    layout.branchId = 5;
    layout.refreshId = dlgConciliacion::kActualizar;
    layout.pdfId = -1;
    layout.csvId = -1;
    layout.helpId = dlgConciliacion::kAyuda;
    layout.helpTopic = 42;
    layout.gridSize = wxSize(1015, 500);
    // The constructor, Marked and SetMarked all work on m_report.Table(), so this window needs the
    // frame's wxAdvTable and not a plain grid.
    layout.advTable = true;
    return layout;
}

// Returns the field so that Recompute can write to it later; the field belongs to its parent
// window, and the dialog keeps a bare pointer that it must not delete.
wxTextCtrl* AddTotal(wxWindow* parent, wxSizer* row, const char* caption)
{
    row->Add(new wxStaticText(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(100, -1),
                              wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
             wxSizerFlags().CentreVertical().Border(wxALL, 2));
    wxTextCtrl* field = MakeExpedienteField(parent, 12, 13, FieldLook::ReadOnly, wxTE_RIGHT, wxID_ANY);
    row->Add(field, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    return field;
}

} // namespace

// The order of the steps matters: the filter controls must exist before the first Fill, because
// the query reads them, and so must the four totals, because AfterFill writes to them through
// Recompute.
dlgConciliacion::dlgConciliacion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Conciliación de cuenta de banco"), wxDefaultPosition,
               wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("   Sucursal:", false);
    m_report.AddBranchChoice();
    m_report.AddLabel("  Ejercicio:", false);
    m_ejercicio = m_report.AddTextField(5, 6);
    m_report.AddLabel("  Periodo:", false);
    m_periodo = m_report.AddTextField(3, 4);
    m_report.AddLabel("  Cuenta:", false);
    m_cuenta = m_report.AddChoice(6, 200, ReportChequeraEntries(), "Cuenta");
    m_report.AddLabel("  Serie:", false);
    m_serie = m_report.AddTextField(3, 4, gSerie);
    m_report.AddLabel("Ordenar x Cheque:", false);
    // Made here and not by the frame, so it has to take FilterParent() as its parent to sit among
    // the frame's own filter controls.
    m_ordenCheque = new wxCheckBox(m_report.FilterParent(), 11, wxEmptyString);
    m_report.AddControl(m_ordenCheque);

    // Only the mark can be changed: every other column is the database's.
    std::vector<ReportColumn> columns = {{"", -1},
                                         {"Sucursal", 100},
                                         {"Fecha", 90, ReportCell::Date},
                                         {"Serie", 50},
                                         {"Tipo", 50},
                                         {"No", 80},
                                         {"Beneficiario", 300},
                                         {"Referencia", 100},
                                         {"Debe", 100, ReportCell::Amount},
                                         {"Haber", 100, ReportCell::Amount},
                                         {"*", 20, ReportCell::Check},
                                         {"", 100, ReportCell::Amount}};
    // The query gives the branch as an id; the format turns it into the name for display.
    columns[1].format = BranchNameOfId;
    // The opening balance comes as a column of the rows. It is kept out of the grid but stays in
    // the row store, where AfterFill reads it.
    columns[ColSaldoInicial].inGrid = false;
    // The position in this list is also the index into a stored row: ColDebe is 8, ColHaber 9,
    // ColMarca 10. A column added or moved here must be followed in the enum, in the query's
    // result and in the cells OnPdf picks by number.
    m_report.SetColumns(columns);
    // Evaluated at each fill and not here, so the command carries what the filters hold at that
    // moment.
    m_report.SetQuery([this] {
        return FormatCommand("select * from sconciliacionbancaria(%i,%i,%i,'%s','%s', %i);", m_report.BranchId(),
                             ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()),
                             ToLatin1CString(m_serie->GetValue()), ToLatin1CString(m_cuenta->GetValue()),
                             m_ordenCheque->GetValue() ? 1 : 0);
    });
    m_report.SetTitle([] { return wxString::FromUTF8("Conciliación de la Cuenta"); });
    m_report.SetAfterFill([this] { AfterFill(); });
    // The amounts summed come from the row store, so only a change of mark can alter the totals.
    m_report.SetAfterChange([this](int, int col) {
        if (col == ColMarca) Recompute();
    });
    m_report.AddTool(kRegistrar, " F10-Registrar", wxString::FromUTF8("Realizar el registro de la transacción"),
                     "guardar", [this] { OnRegistrar(); });
    m_report.AddTool(kPdf, " PDF", "PDF", "pdf", [this] { OnPdf(); });
    m_report.Finish();
    // A double click only says so: it is kept from the table, so it opens no editor and changes no mark.
    wxAdvTable* table = m_report.Table();
    table->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent& event) {
        LogLine("Conciliar movimiento ");
        event.Veto();
    });
    // Skip() passes the key on, so Return keeps its usual effect in the table.
    table->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
        event.Skip();
    });
    // The frame's refresh, and after a failed one no total of the rows gone.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            m_report.Fill();
            if (!m_report.FillFailed()) return;
            m_inicial = 0;
            // With m_stored empty, the loop in OnRegistrar has no row to go through, so nothing
            // can be registered from a failed fill.
            m_stored.clear();
            Recompute();
        },
        kActualizar);

    auto* totals = new wxStaticBoxSizer(wxHORIZONTAL, this, " Totales ");
    wxWindow* box = totals->GetStaticBox();
    m_saldoInicial = AddTotal(box, totals, "Saldo Inicial ....");
    m_depositos = AddTotal(box, totals, "Depositos ....");
    m_retiros = AddTotal(box, totals, "Retiros ....");
    m_saldoFinal = AddTotal(box, totals, "Saldo Final ....");
    GetSizer()->Add(totals, wxSizerFlags().Border(wxALL, 5));
    // The totals were added below what the frame had already laid out, so the window is fitted
    // again to take them in, and that size becomes its minimum.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);

    // The first list is of no month and no account; the fields then offer the current month.
    m_report.Fill();
    // Only the fields change: the month's movements are listed at the next refresh.
    m_ejercicio->ChangeValue(CurrentYearText());
    m_periodo->ChangeValue(CurrentMonthText());
}

// Reads the table's model, where a tick lands; the row store keeps the value of the fill. The row
// must be one the table lists.
bool dlgConciliacion::Marked(int row) const
{
    wxAdvTable* table = m_report.Table();
    return ReportNumber(table->m_model->GetValue(row, ColMarca)) == 1;
}

// Writes the same "1" or "0" that Marked reads back. m_stored is left alone, so the change counts
// as pending until OnRegistrar writes it.
void dlgConciliacion::SetMarked(int row, bool marked)
{
    m_report.Table()->SetCellValue(row, ColMarca, marked ? "1" : "0");
}

void dlgConciliacion::AfterFill()
{
    const ReportRowStore& rows = m_report.Rows();
    // The first row speaks for the whole list; with no rows the opening balance is 0.
    m_inicial = rows.empty() ? 0 : ParseAmount(rows.front()[ColSaldoInicial]).Valor;
    m_stored.assign(rows.size(), false);
    for (size_t r = 0; r < rows.size(); ++r) m_stored[r] = ReportNumber(rows[r][ColMarca]) == 1;
    Recompute();
}

// Adds up the marked rows only. With an opening balance of 1000.00, a marked deposit of 300.00, a
// marked withdrawal of 120.00 and an unmarked deposit of 50.00, it shows 300.00, 120.00 and a
// final balance of 1180.00.
void dlgConciliacion::Recompute()
{
    const ReportRowStore& rows = m_report.Rows();
    double depositos = 0, retiros = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!Marked(static_cast<int>(r))) continue;
        depositos += ParseAmount(rows[r][ColDebe]).Valor;
        retiros += ParseAmount(rows[r][ColHaber]).Valor;
    }
    m_saldoInicial->ChangeValue(AmountToText(m_inicial));
    m_depositos->ChangeValue(AmountToText(depositos));
    m_retiros->ChangeValue(AmountToText(retiros));
    m_saldoFinal->ChangeValue(AmountToText(m_inicial + depositos - retiros));
}

void dlgConciliacion::OnRegistrar()
{
    LogLine("Registrar lo conciliado");
    if (!AskRegistrar()) return;
    LogLine("Registrando la conciliacion");
    const ReportRowStore& rows = m_report.Rows();
    // Every row whose mark differs from the database's, a mark taken away included; each in its own
    // transaction, so the rows before a refusal stay registered.
    for (size_t r = 0; r < rows.size() && r < m_stored.size(); ++r) {
        const int32_t id = ReportNumber(rows[r][ColId]);
        const bool marked = Marked(static_cast<int>(r));
        // A row with no positive id is no movement to write. Of two rows stored as marked and
        // unmarked and now both unmarked, only the first is written, with 0.
        if (id < 1 || marked == m_stored[r]) continue;
        LogLine("conciliando " + std::to_string(id));
        // The first refusal ends the run without the success message; that row still differs from
        // m_stored, so the next attempt takes it up again.
        if (!RunGuarded([&] { SetMoviBancoConciliado(id, marked ? 1 : 0); })) return;
        // Set only once the write has succeeded, so a second Registrar skips the rows already
        // done.
        m_stored[r] = marked;
    }
    ShowRegistroExitoso();
}

void dlgConciliacion::OnPdf()
{
    // As the last fill loaded them: marks changed since are not in it.
    ReportRows rows;
    double depositos = 0, retiros = 0;
    for (const ReportRow& row : m_report.Rows()) {
        // Rows without a movement id are neither printed nor summed.
        if (ReportNumber(row[ColId]) < 1) continue;
        const bool marked = ReportNumber(row[ColMarca]) == 1;
        rows.push_back({row[2], row[3], row[4], row[5], row[6], row[7], row[ColDebe], row[ColHaber],
                        marked ? "*" : " "});
        if (marked) {
            depositos += ParseAmount(row[ColDebe]).Valor;
            retiros += ParseAmount(row[ColHaber]).Valor;
        }
    }
    // The list prints marked and unmarked movements alike, but the sums take the marked ones only:
    // deposits of 300.00 marked and 50.00 unmarked give 300.00.
    rows.push_back({"", "", "", "", "", "Sumas", AmountToText(depositos), AmountToText(retiros), ""});
    ReportPdfFile("conciliacion.pdf", ReportPage::Portrait, m_report.Title(), [&](ReportDocument& report) {
        // Headings, widths and the list after them have nine entries each, one for each cell of a
        // row, the "Sumas" row included; a new column has to be added to all of them.
        PrintReportTable({"Fecha", "Serie", "Tipo", "No", "Beneficiario", "Referencia", "Deposito", "Retiro", "*"},
                         rows, {15, 10, 10, 20, 60, 28, 25, 25, 5}, {0, 0, 0, 0, 0, 0, 2, 2, 1}, 9, report);
    });
}
