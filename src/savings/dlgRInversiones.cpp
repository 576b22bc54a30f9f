// dlgRInversiones on rinversiones, composed on the shared report frame.
#include "savings/dlgRInversiones.h"
#include <tuple>
#include "common/Command.h"
#include "common/Text.h"
#include "model/Catalogs.h"

namespace {

// A free function, since the constructor passes the layout to its ContractReportParts base before
// any member of this class can be used.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = 10016;
    layout.helpTopic = 263;
    layout.refreshKey = false;
    layout.gridSize = wxSize(1160, 400);
    layout.refreshLabel = "Actualizar";
    layout.pdfLabel = "PDF";
    layout.csvLabel = "CSV";
    return layout;
}

// "<TODOS>" and the description of every contract status in ascending id.
wxArrayString EstatusEntries()
{
    wxArrayString entries;
    // This entry must stay first: Query() sends the list position, so it goes as 0 and the status
    // with the lowest id as 1.
    entries.Add(kTodos);
    for (const auto& [id, estatus] : CatalogoEstatusContrato) entries.Add(FromLatin1(estatus.Descripcion));
    return entries;
}

} // namespace

// wxDialog is the first base, so the window exists when ContractReportParts receives it. The body
// then adds the filters in the order they are shown, describes the columns and outputs, and ends
// with Finish().
dlgRInversiones::dlgRInversiones(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de Inversiones", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      ContractReportParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("     Fecha Inicial:");
    m_inicial = m_report.AddDatePicker(10012);
    m_report.AddLabel("    Fecha Final:");
    m_final = m_report.AddDatePicker(10013);
    // One call makes both key fields; it also takes the address of m_clienteId, a member, which
    // lives as long as the window.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(10014, 10015, &m_clienteId);
    m_report.AddLabel("Promotor:");
    m_promotor = m_report.AddChoice(10009, 300, UserChoiceEntries(true), "Promotores");
    m_report.AddLabel("    Producto:");
    m_producto = m_report.AddChoice(10010, 300, ReportSavingsProductEntries(2), "Prestamos");
    m_report.AddLabel("    Estatus:");
    m_estatus = m_report.AddChoice(10011, 200, EstatusEntries(), "Prestamos");

    // The number after each kind is the column of the rinversiones result, not the place on
    // screen: the promoter is shown first but read from column 8, and the key is shown second but
    // read from column 0.
    m_report.SetColumns({{"Promotor", 130, ReportCell::Text, 8},
                         {"Clave", 100, ReportCell::Text, 0},
                         {"Nombre", 250, ReportCell::Text, 1},
                         {"Contrato", 100, ReportCell::Text, 2},
                         {"TP", 50, ReportCell::Text, 3},
                         {"Inicio", 100, ReportCell::Date, 4},
                         {"Vencimiento", 100, ReportCell::Date, 5},
                         {"Monto", 100, ReportCell::Amount, 6},
                         {"Tasa", 100, ReportCell::Text, 7, true, true, nullptr, true},
                         {"Estatus", 100, ReportCell::Text, 9}});
    // The query and title are passed as functions so that they read the filters when called, not
    // the values they have now.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Headings, widths and alignments are parallel lists of ten, in the shown order of
    // SetColumns(); a new column needs an entry in each and in the CSV header below.
    m_report.SetPdf({"inversiones.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"PROMOTOR", "CLAVE", "NOMBRE", "CONTRATO", "TP", "INICIO", "VENCIMIENTO", "MONTO", "TASA",
                      "ESTATUS"},
                     {20, 20, 50, 15, 10, 15, 15, 15, 15, 25},
                     {0, 0, 0, 0, 0, 0, 0, 2, 2, 0}});
    CsvLayout csv;
    csv.header = "PROMOTOR|CLAVE|NOMBRE|CONTRATO|TP|INICIO|VENCIMIENTO|MONTO|TASA|ESTATUS";
    csv.echo = false; // this report's file says nothing to the echo
    m_report.SetCsv("inversiones.csv", csv);
    m_report.Finish();
}

// The status goes as its position in its list (-1 while nothing is chosen), the promoter last.
std::string dlgRInversiones::Query() const
{
    // The arguments must follow the placeholders one by one. BeforeFirst(' ') cuts a list entry to
    // its leading code, so "A1 Plazo fijo" sends A1; an entry without a blank goes whole, and an
    // empty one goes as ''.
    return FormatCommand("select * from rinversiones(%i, '%s', '%s', '%s', '%s', '%s', %i, '%s' );",
                         m_report.BranchId(), ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL,
                         m_claveDesde->GetValue(), m_claveHasta->GetValue(), m_producto->GetValue().BeforeFirst(' '),
                         m_estatus->GetSelection(), m_promotor->GetValue().BeforeFirst(' '));
}

wxString dlgRInversiones::Title() const
{
    return DateRangeTitle("INVERSIONES DEL  ");
}
