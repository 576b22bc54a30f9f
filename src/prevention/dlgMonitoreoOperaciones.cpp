// dlgMonitoreoOperaciones on smonitoreooperaciones and ualertapld, its table a wxAdvTable on the report frame.
#include "prevention/dlgMonitoreoOperaciones.h"
#include <cstdlib>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"

namespace {
const int kColumns = 7;
const int kMovimiento = 5, kMarca = 6;
// The cell format of each column: text on the left, the amount on the right, the mark a check box.
const int kFormats[kColumns] = {wxADV_TYPE_LEFT, wxADV_TYPE_LEFT,  wxADV_TYPE_LEFT, wxADV_TYPE_LEFT,
                                wxADV_TYPE_RIGHT, wxADV_TYPE_LEFT, wxADV_TYPE_BOOL};

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.refreshId = 10008;
    layout.pdfId = 10005;
    layout.csvId = 10006;
    layout.branchId = 10009;
    layout.helpId = 10012;
    layout.helpTopic = 261;
    return layout;
}
} // namespace

dlgMonitoreoOperaciones::dlgMonitoreoOperaciones(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Monitoreo de operaciones", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout()), m_rowHeader("")
{
    AddBranchAndPeriod(m_report, m_filtros, 10010);

    // The export rows keep the seven texts of each row; the files take the first five.
    m_report.SetColumns({{"Fecha", 100, ReportCell::Date},
                         {"Clave", 200},
                         {"Nombre", 300},
                         {"Tipo de operacion", 150},
                         {"Monto", 150, ReportCell::Amount},
                         {"MovimientoID", 0},
                         {"*", 100}});
    m_report.SetQuery([this] { return PeriodCall("smonitoreooperaciones", m_report, m_filtros); });
    m_report.SetTitle([this] { return PeriodTitle("MONITOREO DE OPERACIONES", m_filtros); });
    m_report.SetPdf({"rmonitoreo.pdf", ReportPage::Portrait, ReportWriter::Table,
                     {"FECHA", "CLAVE", "NOMBRE", "TIPO OPERACION", "MONTO"}, {30, 30, 80, 30, 30}, {0, 0, 0, 0, 2}});
    CsvLayout csv;
    csv.header = "FECHA|CLAVE|NOMBRE|TIPO OPERACION|MONTO";
    csv.columns = 5;
    m_report.SetCsv("rmonitoreo.csv", csv);
    m_report.AddTool(10007, " GUARDAR", "GUARDAR", "guardar", [this] { OnGuardar(); });

    // The table: the mark a check box a click turns, the operation's id out of sight, columns widened by
    // dragging their headers' borders.
    m_table = new wxAdvTable(this, wxID_ANY, wxDefaultPosition, wxSize(1030, 400));
    m_rowHeader.m_horizontalAlign = wxALIGN_LEFT;
    const wxAdvHdrCell columns[kColumns] = {
        wxAdvHdrCell("Fecha", 100, wxALIGN_LEFT),        wxAdvHdrCell("Clave", 200, wxALIGN_LEFT),
        wxAdvHdrCell("Nombre", 300, wxALIGN_LEFT),       wxAdvHdrCell("Tipo de operacion", 150, wxALIGN_LEFT),
        wxAdvHdrCell("Monto", 150, wxALIGN_LEFT),        wxAdvHdrCell("MovimientoID", -1, wxALIGN_LEFT),
        wxAdvHdrCell("*", 100, wxALIGN_CENTRE_HORIZONTAL)};
    m_model = new wxAdvDefaultTableDataModel(1, CountLeafHeaderCells(kColumns, columns));
    m_table->Create(m_model, &m_rowHeader, columns, kColumns, "");
    m_table->SetRowSelectMode();
    m_table->m_colsResizable = true;
    m_report.SetTable(m_table, [this](const ReportRowStore& rows) { ShowRows(rows); });
    m_report.Finish();
    ShowRows(ReportRowStore());
}

void dlgMonitoreoOperaciones::ShowRows(const ReportRowStore& rows)
{
    if (m_table->GetRowCount() > 0) m_table->RemoveRows(0, m_table->GetRowCount());
    // The model holds exactly the rows shown: those of an earlier refresh go with their header cells.
    m_model->m_values.clear();
    m_model->m_types.clear();
    const int n = static_cast<int>(rows.size());
    if (n > 0) {
        m_model->InsertRows(0, n);
        std::vector<wxAdvHdrCell> labels(static_cast<size_t>(n), m_rowHeader);
        m_table->InsertHeaderCells(n, labels.data(), 0, true);
        m_table->RecomputeLayout();
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < kColumns; ++c) {
            m_model->m_values[r][c] = c < static_cast<int>(rows[r].size()) ? rows[r][c] : wxString();
            m_model->m_types[r][c] = kFormats[c];
        }
    m_model->NotifyTableChanged();
}

void dlgMonitoreoOperaciones::OnGuardar()
{
    if (!AskPregunta("Guardar alertas ?")) return;
    const int rows = m_table->GetRowCount();
    if (rows == 0) {
        RollbackTransaction();
        ShowErrorBox(std::string("Seleccione el registro"));
        return;
    }
    // Each row is written and committed by itself: a refused one leaves the rows before it saved.
    const bool saved = RunGuarded([&] {
        for (int r = 0; r < rows; ++r) {
            BeginTransaction();
            const std::string id = ToLatin1CString(m_table->GetCellValue(r, kMovimiento));
            LogLine("Procesando " + id);
            const long movimiento = std::strtol(id.c_str(), nullptr, 10);
            const int marca = ReportNumber(m_table->GetCellValue(r, kMarca));
            RunCommand(FormatCommand("select * from ualertapld(%li, %i);", movimiento, marca), Echo::Bare);
            SetSessionResult(nullptr);
            CommitTransaction();
        }
    });
    if (!saved) return;
    ShowRegistroExitoso();
    FillGrid();
}
