// dlgLogPrestamo: the loan's change log on slogprestamo(id), the changed cells marked, and its CSV file.
#include "servicing/dlgLogPrestamo.h"
#include <iterator>
#include "common/Command.h"

namespace {

// Shows the stored states of one loan in a read-and-export window. The constructor hands
// ChangeLogView the captions, the CSV file name and its header, then LlenaGrid sends it the query
// for m_prestamoID, and the export tool passes straight on to its ExportCsv. The dialog itself
// keeps just the loan id; grid, toolbar and rows belong to m_log.
enum
{
    ID_CSV = 2
};

// Sizes kCaptions: one caption too many fails to compile, one too few leaves a null pointer at the
// end.
const int kColumns = 47;

const char* const kCaptions[kColumns] = {
    "Fecha Hora", "Serie", "Serie alta", "Fecha alta", "Clave", "Grupo", "Sucursal", "Producto", "Fecha", "Estatus",
    "Solicitud", "No. prestamo", "Ciclo", "Promotor", "Gestor", "Monto", "Reciprocidad", "Finalidad",
    "Condicion de pago", "No. amortizaciones", "Periodo dias", "Destino", "Pagos de gracia", "Meses", "Dias de pago",
    "Quincenal", "Fecha entrega", "Fecha vencimiento", "Fecha primer pago", "Tasa normal", "Tasa moratorio",
    "Calificacion buro", "Calificacion scoring", "Expediente completo", "Garantias", "Avales", "Cliente financiera",
    "Linea financiera", "Disposicion financiera", "Contrato financiera", "Clasificacion", "Renovaciones",
    "Reestructuras", "Ministraciones", "Tipo integrante", "Fondeo", "Observaciones"};

// The same 47 columns as kCaptions, in the same order and split by bars. The pieces join into one
// string, so the space ending "PAGOS DE " is part of the caption.
const char* const kCsvHeader =
    "FECHA HORA|SERIE|SERIE ALTA|FECHA ALTA|CLAVE|GRUPO|SUCURSAL|PRODUCTO|FECHA|ESTATUS|SOLICITUD|NO. PRESTAMO|CICLO|"
    "PROMOTOR|GESTOR|MONTO|RECIPROCIDAD|FINALIDAD|CONDICION DE PAGO|AMORTIZACIONES|PERIODO DIAS|DESTINO|PAGOS DE "
    "GRACIA|MESES|DIAS DE PAGO|QUINCENAL|FECHA ENTREGA|FECHA VENCIMIENTO|FECHA PRIMER PAGO|TASA NORMAL|TASA "
    "MORATORIO|CALIFICACION BURO|CALIFICACION SCORING|EXPEDIENTE COMPLETO|GARANTIAS|AVALES|CLIENTE "
    "FINANCIERA|LINEA FINANCIERA|DISPOSICION FINANCIERA|CONTRATO FINANCIERA|CLASIFICACION|RENOVACIONES|"
    "REESTRUCTURAS|MINISTRACIONES|TIPO INTEGRANTE|FONDEO|OBSERVACIONES";

} // namespace

wxBEGIN_EVENT_TABLE(dlgLogPrestamo, wxDialog)
    EVT_TOOL(ID_CSV, dlgLogPrestamo::OnCSV)
wxEND_EVENT_TABLE()

dlgLogPrestamo::dlgLogPrestamo(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Log prestamo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamoID(static_cast<int32_t>(prestamoID)),
      m_log(this, {ID_CSV, {std::begin(kCaptions), std::end(kCaptions)}, "logprestamo.csv", kCsvHeader})
{
    LlenaGrid();
    m_log.Finish();
}

dlgLogPrestamo::~dlgLogPrestamo() = default;

// The query names no columns, so a column added or moved in the function must be followed in both
// caption lists.
void dlgLogPrestamo::LlenaGrid() { m_log.Fill(FormatCommand("select * from slogprestamo(%li);", m_prestamoID)); }

void dlgLogPrestamo::OnCSV(wxCommandEvent&) { m_log.ExportCsv(); }
