// dlgPrestamosFinanciera on rprestamosfinanciera, composed on the shared report frame.
#include "reports/loans/dlgPrestamosFinanciera.h"
#include <tuple>
#include "common/Command.h"
#include "model/Catalogs.h"
#include "reports/loans/LoanReportLayout.h"

// Turns the branch and seven filter controls into one server call and shows the 38 columns it
// returns. The constructor stores the controls in members; Query reads those members at each
// refresh, so it sends the choices of that moment. The column kinds decide how a value is
// formatted, while the file's header is a separate literal, so captions, kinds and header must all
// follow the server's column order.
dlgPrestamosFinanciera::dlgPrestamosFinanciera(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de préstamos para financiera", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      ContractReportParts(this, NoPdfLayout(10016, 263, wxSize(950, 400)))
{
    // std::tie splits the returned pair between the two members, start first; swapping them would
    // send the range reversed.
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(10009, 10010, "    Fecha Final:");
    // m_clienteId goes by address, so the frame works on the window's own member rather than on a
    // copy.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(10011, 10012, &m_clienteId);
    m_report.AddLabel("Promotor:");
    m_promotor = m_report.AddChoice(10013, 200, UserChoiceEntries(true), "Promotores");
    m_report.AddLabel("    Producto:");
    m_producto = m_report.AddChoice(10014, 200, ReportLoanProductEntries(), "Prestamos");
    m_report.AddLabel("    Estatus:");
    m_estatus = m_report.AddChoice(10015, 200, ReportCatalogEntries(CatalogoEstatusPrestamo), "Prestamos");

    // Date puts the day first and Amount adds thousands separators; Text does neither, so DIAS
    // ATRASO stays without separators while TASA is treated as an amount.
    const ReportCell T = ReportCell::Text, D = ReportCell::Date, A = ReportCell::Amount;
    m_report.SetColumns({{"TIPO OPERACION", 100, T},     {"CLIENTE INTERMEDIARIO", 120, T},
                         {"LINEA", 100, T},              {"DISPOSICION", 100, T},
                         {"CLIENTE", 100, T},            {"CONTRATO", 100, T},
                         {"NOMBRE", 200, T},             {"TIPO PERSONA", 80, T},
                         {"SEXO", 50, T},                {"CURP", 150, T},
                         {"RFC", 120, T},                {"ENTIDAD FEDERATIVA", 120, T},
                         {"TIPO DE PRODUCTO", 150, T},   {"FIGURA JURIDICA", 100, T},
                         {"TIPO DE CREDITO", 100, T},    {"PRODUCTO/CULTIVO", 100, T},
                         {"DESTINO", 150, T},            {"TIPO UNIDAD", 80, T},
                         {"UNIDADES A HABILITAR", 100, T}, {"RIEGO O TEMPORAL", 100, T},
                         {"CICLO AGRICOLA", 100, T},     {"FECHA APERTURA", 90, D},
                         {"FECHA VENCIMIENTO", 90, D},   {"MONTO", 100, A},
                         {"MONEDA", 60, T},              {"PERIODICIDAD", 90, T},
                         {"ESTATUS", 80, T},             {"DIAS ATRASO", 70, T},
                         {"CAPITAL VIGENTE", 100, A},    {"INTERES VIGENTE", 100, A},
                         {"CAPITAL VENCIDO", 100, A},    {"INTERESES VENCIDOS", 100, A},
                         {"SALDO", 100, A},              {"FECHA", 90, D},
                         {"TIPO TASA", 70, T},           {"BASE REFERENCIA", 100, T},
                         {"PUNTOS ADICIONALES", 100, A}, {"TASA", 70, A}});
    m_report.SetQuery([this] { return Query(); });
    CsvLayout csv;
    // Thirty-eight names in the grid's order. Nothing ties the two lists together, so a column
    // added to one must be added to the other at the same place.
    csv.header = "TIPO OPERACION|CLIENTE INTERMEDIARIO|LINEA|DISPOSICION|CLIENTE|CONTRATO|NOMBRE|TIPO PERSONA|SEXO|"
                 "CURP|RFC|ENTIDAD FEDERATIVA|TIPO DE PRODUCTO|FIGURA JURIDICA|TIPO DE CREDITO|PRODUCTO/CULTIVO|"
                 "DESTINO|TIPO UNIDAD|UNIDADES A HABILITAR|RIEGO O TEMPORAL|CICLO AGRICOLA|FECHA APERTURA|"
                 "FECHA VENCIMIENTO|MONTO|MONEDA|PERIODICIDAD|ESTATUS|DIAS ATRASO|CAPITAL VIGENTE|INTERES VIGENTE|"
                 "CAPITAL VENCIDO|INTERESES VENCIDOS|SALDO|FECHA|TIPO TASA|BASE REFERENCIA|PUNTOS ADICIONALES|TASA";
    csv.echo = false;
    m_report.SetCsv("prestamosfinanciera.csv", csv);
    m_report.Finish();
}

// The keys as typed; the product and the promoter up to their first blank; the status by its position in
// the list (-1 while none is chosen). The promoter goes last.
std::string dlgPrestamosFinanciera::Query() const
{
    // Eight arguments fill the eight placeholders by position. A product shown as "AUTO
    // Automotriz" is sent as "AUTO", and a text without a blank goes whole. The status goes as a
    // list index, so reordering that list changes what the server is asked for.
    return FormatCommand("select * from rprestamosfinanciera(%i, '%s', '%s', '%s', '%s', '%s', %i, '%s' );",
                         m_report.BranchId(), ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL,
                         m_claveDesde->GetValue(), m_claveHasta->GetValue(), m_producto->GetValue().BeforeFirst(' '),
                         m_estatus->GetSelection(), UserChoiceSerie(m_promotor));
}
