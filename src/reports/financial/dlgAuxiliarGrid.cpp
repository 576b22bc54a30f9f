// dlgAuxiliarGrid on sauxiliar, composed on the shared report frame.
#include "reports/financial/dlgAuxiliarGrid.h"
#include <wx/utils.h>
#include "accounting/dlgPoliza.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include "model/cPermisoModulo.h"
#include "model/cPoliza.h"

namespace {

// The journal entry editor needs the module of the entries window: a report-only user reads the ledger but
// changes no entry from it.
const int kModuloPolizas = 601;

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.refreshId = -1; // loaded once, when the window is built
    layout.accelerators = false;
    layout.helpId = -1;
    layout.gridSize = wxSize(1000, 400);
    return layout;
}

} // namespace

dlgAuxiliarGrid::dlgAuxiliarGrid(wxWindow* parent, const wxString& cuenta, int32_t ejercicio, int32_t periodo,
                                 int32_t sucursalId)
    : wxDialog(parent, wxID_ANY, "Auxiliar", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout()), m_cuenta(cuenta), m_ejercicio(ejercicio), m_periodo(periodo),
      m_sucursalId(sucursalId)
{
    ReportColumn fecha{"Fecha", 100, ReportCell::Date};
    ReportColumn tipo{"T", 35};
    tipo.right = true;
    // The entry id as a whole number, so an empty or odd text shows 0 and opens nothing.
    ReportColumn poliza{"", 0};
    poliza.format = [](const char* raw) { return wxString::Format("%li", static_cast<long>(ReportNumber(raw))); };
    m_report.SetColumns({fecha,
                         {"Serie", 35},
                         tipo,
                         {"No.", 50},
                         {"Concepto", 250},
                         {"Saldo Inicial", 125, ReportCell::Amount},
                         {"Debe", 125, ReportCell::Amount},
                         {"Haber", 125, ReportCell::Amount},
                         {"Saldo Final", 125, ReportCell::Amount},
                         poliza});
    m_report.SetTotals({4, {6, 7}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetPdf({"auxiliar.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Fecha", "Serie", "Tipo", "No", "Concepto", "Saldo Inicial", "Debe", "Haber", "Saldo Final"},
                     {15, 8, 8, 12, 60, 24, 24, 24, 24},
                     {0, 1, 1, 2, 0, 2, 2, 2, 2}});
    CsvLayout csv;
    csv.header = "Fecha|Serie|T|No.|Concepto|Saldo Inicial|Debe|Haber|Saldo Final";
    csv.columns = 9; // the entry id stays in the window
    m_report.SetCsv("auxiliar.csv", csv);
    m_report.Finish();

    // The entry id leads the grid, out of sight: the double click reads it there.
    wxGrid* grid = m_report.Grid();
    grid->SetColMinimalAcceptableWidth(0);
    grid->SetColSize(kColumnaPoliza, 0);
    grid->SetColPos(kColumnaPoliza, 0);
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) { OpenPoliza(event.GetRow(), event.GetCol()); });

    m_report.Fill();
    SetCursor(*wxSTANDARD_CURSOR);
}

std::string dlgAuxiliarGrid::Query() const
{
    return FormatCommand("select * from sauxiliar(%i,%i,'%s',%i);", m_ejercicio, m_periodo, m_cuenta, m_sucursalId);
}

// The report's own date, not the period of its rows.
wxString dlgAuxiliarGrid::Title() const
{
    return wxString::Format("Auxiliar al %s", wxString(DisplayDate(cFecha().Today())));
}

void dlgAuxiliarGrid::OpenPoliza(int row, int col)
{
    wxGrid* grid = m_report.Grid();
    if (row < 0 || row >= grid->GetNumberRows()) return;
    const wxString id = grid->GetCellValue(row, kColumnaPoliza);
    LogDobleClic(grid, row, col, id);
    cPoliza poliza;
    poliza.Clear();
    poliza.PolizaID = ReportNumber(id);
    if (poliza.PolizaID < 1) return; // the sums row and any row without an entry
    if (CheckModuleAccess(gSerie, kModuloPolizas, gPermisoModulo) != 1) {
        ShowErrorBox(wxString::FromUTF8("No tiene acceso a la opción !!!"));
        return;
    }
    try {
        poliza.Load();
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return;
    }
    if (poliza.NotFound) {
        ShowErrorBox(wxString::FromUTF8("No se encontró la póliza"));
        return;
    }
    dlgPoliza editor(this, poliza);
    editor.ShowModal();
}

void LogDobleClic(wxGrid* grid, int row, int col, const wxString& texto)
{
    LogLine(wxString::Format("Buscar auxiliar contable si la cuenta es afectable Row %i   Col %i", row,
                             grid->GetColPos(col))
                .ToStdString());
    LogLine(ToLatin1CString(texto));
}

void AbreAuxiliar(wxWindow* opener, wxGrid* grid, int row, int col, int32_t ejercicio, int32_t periodo,
                  int32_t sucursalId)
{
    if (row < 0 || row >= grid->GetNumberRows()) return;
    const wxString cuenta = grid->GetCellValue(row, 0);
    LogDobleClic(grid, row, col, cuenta);
    dlgAuxiliarGrid* auxiliar;
    {
        wxBusyCursor wait; // the ledger queries while it is built
        auxiliar = new dlgAuxiliarGrid(opener, cuenta, ejercicio, periodo, sucursalId);
    }
    auxiliar->ShowModal();
    auxiliar->Destroy();
}
