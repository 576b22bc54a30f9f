// dlgMonitoreoOperaciones on smonitoreooperaciones and ualertapld, its table a wxAdvTable on the report frame.
#include "prevention/dlgMonitoreoOperaciones.h"
#include <cstdlib>
#include <map>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"

namespace {
const int kMovimiento = 5, kMarca = 6;

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.refreshId = 10008;
    layout.pdfId = 10005;
    layout.csvId = 10006;
    layout.branchId = 10009;
    layout.helpId = 10012;
    layout.helpTopic = 261;
    layout.gridSize = wxSize(1030, 400);
    layout.advTable = true;
    layout.tableColumnsResize = true;
    return layout;
}
} // namespace

dlgMonitoreoOperaciones::dlgMonitoreoOperaciones(wxWindow* parent)
    : PreventionReportDialog(parent, "Monitoreo de operaciones", FrameLayout())
{
    AddBranchAndPeriod(m_report, m_filtros, 10010);

    // The export rows keep the seven texts of each row; the files take the first five. In the table the
    // operation's id is out of sight and the mark a check box a click turns.
    m_report.SetColumns({{"Fecha", 100, ReportCell::Date},
                         {"Clave", 200},
                         {"Nombre", 300},
                         {"Tipo de operacion", 150},
                         {"Monto", 150, ReportCell::Amount},
                         {"MovimientoID", -1},
                         {"*", 100, ReportCell::Check}});
    m_report.SetQuery([this] { return PeriodCall("smonitoreooperaciones", m_report, m_filtros); });
    m_report.SetTitle([this] { return PeriodTitle("MONITOREO DE OPERACIONES", m_filtros); });
    m_report.SetPdf({"rmonitoreo.pdf", ReportPage::Portrait, ReportWriter::Table,
                     {"FECHA", "CLAVE", "NOMBRE", "TIPO OPERACION", "MONTO"}, {30, 30, 80, 30, 30}, {0, 0, 0, 0, 2}});
    CsvLayout csv;
    csv.header = "FECHA|CLAVE|NOMBRE|TIPO OPERACION|MONTO";
    csv.columns = 5;
    m_report.SetCsv("rmonitoreo.csv", csv);
    m_report.AddTool(10007, " GUARDAR", "GUARDAR", "guardar", [this] { OnGuardar(); });

    m_report.Finish();
}

void dlgMonitoreoOperaciones::OnGuardar()
{
    if (!AskPregunta("Guardar alertas ?")) return;
    const int rows = Table()->GetRowCount();
    if (rows == 0) {
        RollbackTransaction();
        ShowErrorBox(std::string("Seleccione el registro"));
        return;
    }
    // Only the marks turned since the refresh are sent: an untouched row would put back the mark loaded then
    // over one another officer stored since. Found by operation id, the table may have been sorted.
    std::map<wxString, int> cargadas;
    for (const auto& fila : m_report.Rows()) cargadas[fila[kMovimiento]] = ReportNumber(fila[kMarca]);
    // Each row is written and committed by itself: a refused one leaves the rows before it saved.
    const bool saved = RunGuarded([&] {
        for (int r = 0; r < rows; ++r) {
            const int marca = ReportNumber(Table()->GetCellValue(r, kMarca));
            const auto cargada = cargadas.find(Table()->GetCellValue(r, kMovimiento));
            if (cargada != cargadas.end() && cargada->second == marca) continue;
            BeginTransaction();
            const std::string id = ToLatin1CString(Table()->GetCellValue(r, kMovimiento));
            LogLine("Procesando " + id);
            const long movimiento = std::strtol(id.c_str(), nullptr, 10);
            RunCommand(FormatCommand("select * from ualertapld(%li, %i);", movimiento, marca), Echo::Bare);
            SetSessionResult(nullptr);
            CommitTransaction();
        }
    });
    if (!saved) return;
    ShowRegistroExitoso();
    FillGrid();
}
