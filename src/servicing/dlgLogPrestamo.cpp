// dlgLogPrestamo: the loan's change log on slogprestamo(id), the changed cells marked, and its CSV file.
#include "servicing/dlgLogPrestamo.h"
#include <wx/sizer.h>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"

namespace {

enum
{
    ID_CSV = 2
};

const int kColumns = 47;

const char* const kCaptions[kColumns] = {
    "Fecha Hora", "Serie", "Serie alta", "Fecha alta", "Clave", "Grupo", "Sucursal", "Producto", "Fecha", "Estatus",
    "Solicitud", "No. prestamo", "Ciclo", "Promotor", "Gestor", "Monto", "Reciprocidad", "Finalidad",
    "Condicion de pago", "No. amortizaciones", "Periodo dias", "Destino", "Pagos de gracia", "Meses", "Dias de pago",
    "Quincenal", "Fecha entrega", "Fecha vencimiento", "Fecha primer pago", "Tasa normal", "Tasa moratorio",
    "Calificacion buro", "Calificacion scoring", "Expediente completo", "Garantias", "Avales", "Cliente financiera",
    "Linea financiera", "Disposicion financiera", "Contrato financiera", "Clasificacion", "Renovaciones",
    "Reestructuras", "Ministraciones", "Tipo integrante", "Fondeo", "Observaciones"};

const char* const kCsvHeader =
    "FECHA HORA|SERIE|SERIE ALTA|FECHA ALTA|CLAVE|GRUPO|SUCURSAL|PRODUCTO|FECHA|ESTATUS|SOLICITUD|NO. PRESTAMO|CICLO|"
    "PROMOTOR|GESTOR|MONTO|RECIPROCIDAD|FINALIDAD|CONDICION DE PAGO|AMORTIZACIONES|PERIODO DIAS|DESTINO|PAGOS DE "
    "GRACIA|MESES|DIAS DE PAGO|QUINCENAL|FECHA ENTREGA|FECHA VENCIMIENTO|FECHA PRIMER PAGO|TASA NORMAL|TASA "
    "MORATORIO|CALIFICACION BURO|CALIFICACION SCORING|EXPEDIENTE COMPLETO|GARANTIAS|AVALES|CLIENTE "
    "FINANCIERA|LINEA FINANCIERA|DISPOSICION FINANCIERA|CONTRATO FINANCIERA|CLASIFICACION|RENOVACIONES|"
    "REESTRUCTURAS|MINISTRACIONES|TIPO INTEGRANTE|FONDEO|OBSERVACIONES";

const wxColour kChanged(255, 0, 0);

} // namespace

wxBEGIN_EVENT_TABLE(dlgLogPrestamo, wxDialog)
    EVT_TOOL(ID_CSV, dlgLogPrestamo::OnCSV)
wxEND_EVENT_TABLE()

dlgLogPrestamo::dlgLogPrestamo(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Log prestamo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamoID(static_cast<int32_t>(prestamoID))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, ID_CSV, " CSV", "CSV", "csv");
    m_toolbar->AddSeparator();
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1280, 400));
    m_grid->CreateGrid(0, kColumns, wxGrid::wxGridSelectRows);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (int c = 0; c < kColumns; ++c) {
        m_grid->SetColLabelValue(c, kCaptions[c]);
        m_grid->SetColSize(c, 100);
    }
    top->Add(m_grid, wxSizerFlags(1).Expand());

    LlenaGrid();

    SetSizerAndFit(top);
    CentreOnParent();
}

dlgLogPrestamo::~dlgLogPrestamo() = default;

void dlgLogPrestamo::LlenaGrid()
{
    LogLine("Llena Grid");
    m_renglones.clear();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    std::string failure;
    m_grid->BeginBatch();
    try {
        RunCommand(FormatCommand("select * from slogprestamo(%li);", m_prestamoID), Echo::Bare);
        const int rows = ResultRows();
        m_grid->AppendRows(rows);
        for (int r = 0; r < rows; ++r) {
            ReportRow row;
            row.reserve(kColumns);
            for (int c = 0; c < kColumns; ++c) {
                row.push_back(ResultString(r, c));
                m_grid->SetCellValue(r, c, row.back());
                // Any difference from the row above, a letter's case or a trailing blank too, is a change.
                if (r > 0 && row.back() != m_renglones.back()[c]) m_grid->SetCellBackgroundColour(r, c, kChanged);
            }
            m_renglones.push_back(std::move(row));
        }
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        failure = e.Text();
        m_renglones.clear();
        if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    }
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
    if (!failure.empty()) ShowErrorBox(failure);
}

// ReportCsvFile echoes "Generar Archivo CSV".
void dlgLogPrestamo::OnCSV(wxCommandEvent&)
{
    ReportCsvFile("logprestamo.csv", wxString(kCsvHeader), m_renglones);
}
