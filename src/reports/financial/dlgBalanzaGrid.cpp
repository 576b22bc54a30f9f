// dlgBalanzaGrid on sbalanza (by period or by dates), composed on the shared report frame.
#include "reports/financial/dlgBalanzaGrid.h"
#include <tuple>
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgAuxiliarGrid.h"

namespace {

// Loads the trial balance for a ledger period or a range of dates, adds the sums and signatures,
// and opens an account's ledger on a double click. A refresh first keeps the year and month it is
// made for, then sends the query, and AddTail completes the rows once they are loaded. The "Por
// Fechas" box decides the query, the title and the month kept. Stored rows and grid columns are
// numbered differently, because one stored text is hidden from the grid.
const int kPorFechas = 10010;
const wxColour kAfectable(255, 255, 200);
const wxColour kApagado(237, 236, 235);

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = -1; // F2 only
    layout.gridSize = wxSize(900, 420);
    return layout;
}

// The marker the store keeps in front of a name: "*" for a postable account.
bool Afectable(const ReportRow& row) { return row.size() > 1 && row[1].StartsWith("*"); }

} // namespace

dlgBalanzaGrid::dlgBalanzaGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Balanza de Comprobación"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    std::tie(m_ejercicio, m_periodo) = m_report.AddBranchYearPeriod();
    m_report.AddLabel("Fecha Inicial:");
    m_fechaInicial = m_report.AddDatePicker(10011);
    m_report.AddLabel("     Fecha Final:");
    m_fechaFinal = m_report.AddDatePicker(10012);
    m_porFechas = new wxCheckBox(m_report.FilterParent(), kPorFechas, " Por Fechas");
    m_report.AddControl(m_porFechas);
    m_report.AddBlank();
    // The dates start disabled to match the unticked box; ToggleFechas swaps them with the year
    // and period.
    m_fechaInicial->Disable();
    m_fechaFinal->Disable();
    m_porFechas->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ToggleFechas(); });

    // The store keeps the six exported texts (the name with its marker) and then the name alone, which the
    // grid shows second.
    ReportColumn conMarca{"", 0};
    // Kept in the stored row but out of the grid, so from here on a grid column's number is one
    // less than its stored index.
    conMarca.inGrid = false;
    // A "1" in result field 2 puts "*" before the name, anything else a space: "1" and "Caja" give
    // "*Caja". Afectable relies on that first character.
    conMarca.rowFormat = [](const PGresult* result, int row) {
        return wxString(std::string(ResultValue(row, 2, result)) == "1" ? "*" : " ") +
               FromLatin1(ResultValue(row, 3, result));
    };
    ReportColumn nombre{"Nombre", 300};
    nombre.source = 3;
    // The last number of each amount is its field in the query result, not its place in the stored
    // row: "Debe" is field 5 but stored text 3, and "Haber" is field 6 but stored text 4.
    m_report.SetColumns({{"Cuenta", 110},
                         conMarca,
                         {"Saldo Inicial", 120, ReportCell::Amount, 4},
                         {"Debe", 120, ReportCell::Amount, 5},
                         {"Haber", 120, ReportCell::Amount, 6},
                         {"Saldo Final", 120, ReportCell::Amount, 7},
                         nombre});
    // The month is kept on each refresh, so a double click opens the ledger for the rows loaded
    // even if the year or period fields are edited afterwards.
    m_report.SetQuery([this] {
        KeepLedgerMonth();
        return Query();
    });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetAfterFill([this] { AddTail(); });
    m_report.SetPdf({"balanza.pdf",
                     ReportPage::Portrait,
                     ReportWriter::TrialBalance,
                     {"Cuenta", "Nombre", "Saldo Inicial", "Cargos", "Abonos", "Saldo Final"},
                     {25, 79, 24, 24, 24, 24},
                     {0, 0, 2, 2, 2, 2}});
    CsvLayout csv;
    csv.header = "Cuenta|Nombre|Saldo Inicial|Cargos|Abonos|Saldo Final";
    // Leaves out the seventh stored text, the bare name, because the second already carries the
    // name with its marker.
    csv.columns = 6;
    m_report.SetCsv("balanza.csv", csv);
    m_report.Finish();

    wxGrid* grid = m_report.Grid();
    // Moves the column on screen only. Cells are still addressed by their original number, so the
    // account code stays in column 0.
    grid->SetColPos(kColumnaNombre, 1);
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) { OpenAuxiliar(event.GetRow(), event.GetCol()); });

    m_report.Fill();
}

std::string dlgBalanzaGrid::Query() const
{
    // The casts give the arguments the date type, so PostgreSQL picks the form of sbalanza that
    // takes dates over the one that takes two integers.
    if (m_porFechas->GetValue())
        return FormatCommand("select * from sbalanza(cast('%s' as date),cast('%s' as date),'0','99999',0,%i);",
                             DisplayDate(ReportDate(m_fechaInicial)), DisplayDate(ReportDate(m_fechaFinal)),
                             m_report.BranchId());
    // Branch 2 for March 2024 sends sbalanza(2024,3,'0','99999',0,2).
    return FormatCommand("select * from sbalanza(%i,%i,'0','99999',0,%i);", ReportNumber(m_ejercicio->GetValue()),
                         ReportNumber(m_periodo->GetValue()), m_report.BranchId());
}

wxString dlgBalanzaGrid::Title() const
{
    if (m_porFechas->GetValue())
        return wxString::FromUTF8("Balanza de Comprobación del ") + DisplayDate(ReportDate(m_fechaInicial)) + " al " +
               DisplayDate(ReportDate(m_fechaFinal)) + " - " + Sucursal()->GetValue();
    return wxString::FromUTF8("Balanza de Comprobación Ejercicio ") + m_ejercicio->GetValue() + "  Periodo " +
           m_periodo->GetValue() + " - " + Sucursal()->GetValue();
}

// After the accounts: the sums of the postable accounts (in the grid too), then the signature block of the
// branch's manager and accountant (head office for all branches), its names row always there.
void dlgBalanzaGrid::AddTail()
{
    const ReportRowStore& rows = m_report.Rows();
    wxGrid* grid = m_report.Grid();
    double cargos = 0, abonos = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows without the marker are neither summed nor coloured.
        if (!Afectable(rows[r])) continue;
        cargos += ParseAmount(rows[r][3]).Valor;
        abonos += ParseAmount(rows[r][4]).Valor;
        // The stored row number serves as the grid row here because the tail has not been appended
        // yet.
        for (int c = 0; c < grid->GetNumberCols(); ++c) grid->SetCellBackgroundColour(static_cast<int>(r), c, kAfectable);
    }
    const int32_t firma = m_report.BranchId() > 0 ? m_report.BranchId() : 1;
    wxString gerente, contador;
    // A branch that isn't in the catalogue leaves both names empty.
    const auto sucursal = CatalogoSucursales.find(firma);
    if (sucursal != CatalogoSucursales.end()) {
        gerente = FromLatin1(sucursal->second.Gerente).Strip(wxString::trailing);
        contador = FromLatin1(sucursal->second.Contador).Strip(wxString::trailing);
    }
    const wxString sumas = kSumasCaption;
    // Taken before the append, as rows refers to the live store and will grow: after 120 accounts
    // the sums row is 120.
    const size_t sumasRow = rows.size();
    // Each row has seven texts, like the stored accounts. The sums caption appears twice, at index
    // 1 for the PDF and CSV and at index 6 for the grid's name column.
    m_report.AppendRows({{"", sumas, "", AmountToText(RoundAmount(cargos)), AmountToText(RoundAmount(abonos)), "", sumas},
                         {"", "", "", "", "", "", ""},
                         {"", wxString(' ', 20) + "GERENTE", "", "CONTADOR", "", "", ""},
                         {"", "", "", "", "", "", ""},
                         {"", wxString('_', 44), "", wxString('_', 23), wxString('_', 23), "", ""},
                         {"", gerente, "", contador, "", "", ""}},
                        1);
    grid->SetCellAlignment(static_cast<int>(sumasRow), kColumnaNombre, wxALIGN_RIGHT, wxALIGN_CENTRE);
}

void dlgBalanzaGrid::ToggleFechas()
{
    LogLine("Por fechas");
    // The box already holds its new state when its event arrives.
    const bool fechas = m_porFechas->GetValue();
    m_fechaInicial->Enable(fechas);
    m_fechaFinal->Enable(fechas);
    for (wxTextCtrl* field : {m_ejercicio, m_periodo}) {
        field->Enable(!fechas);
        field->SetBackgroundColour(fechas ? kApagado : *wxWHITE);
        // A new background colour is not painted by itself, so the field is asked to redraw.
        field->Refresh();
    }
}

void dlgBalanzaGrid::KeepLedgerMonth()
{
    // Runs first so that the final date's month, when the box is ticked, replaces what it kept: a
    // range ending on 15 March 2024 keeps 2024 and 3.
    KeepRefreshMonth();
    // By dates, the ledger of the final date's month.
    if (m_porFechas->GetValue()) {
        const cFecha final = ReportDate(m_fechaFinal);
        m_refreshEjercicio = final.Anio;
        m_refreshPeriodo = final.Mes;
    }
}

// Passes the year and month kept by the last refresh instead of reading the fields: rows loaded
// for period 3 open the ledger of period 3 even if the field now says 4.
void dlgBalanzaGrid::OpenAuxiliar(int row, int col)
{
    AbreAuxiliar(this, m_report.Grid(), row, col, m_refreshEjercicio, m_refreshPeriodo, m_report.BranchId());
}
