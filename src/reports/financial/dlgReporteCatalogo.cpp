// dlgReporteCatalogo on rcatalogo, composed on the shared report frame.
#include "reports/financial/dlgReporteCatalogo.h"
#include <cstdlib>
#include "common/Command.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

namespace {

const int kCuenta = 10004; // both account lists, which have no handler

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.filterColumns = 4;
    layout.refreshId = dlgReporteCatalogo::kActualizar;
    layout.pdfId = dlgReporteCatalogo::kPdf;
    layout.csvId = dlgReporteCatalogo::kCsv;
    layout.accelerators = false; // neither F1 nor F2 here
    layout.focusGrid = false;
    layout.gridSize = wxSize(810, 500);
    layout.UnspacedToolLabels();
    layout.refreshLabel = layout.refreshHelp = "Actualizar";
    return layout;
}

// A bound as the list sends it: the first 40 characters of its text (the database reads the code in them).
std::string Bound(const wxOwnerDrawnComboBox* choice) { return ToLatin1CString(choice->GetValue()).substr(0, 40); }

} // namespace

dlgReporteCatalogo::dlgReporteCatalogo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Catalogo de Cuentas", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("Cuenta Inicial:");
    m_cuentaInicial = m_report.AddAccountChoice(kCuenta, kBuscarInicial, "");
    m_report.AddLabel("     Cuenta Final:");
    m_cuentaFinal = m_report.AddAccountChoice(kCuenta, kBuscarFinal, "");

    // "A": "*" for a postable account (type 1), else a blank.
    ReportColumn afectable{"A", 30, ReportCell::Text, 5};
    afectable.format = [](const char* raw) { return wxString(std::atoi(raw) == 1 ? "*" : " "); };
    m_report.SetColumns({{"Cuenta", 150}, afectable, {"Nombre", 600, ReportCell::Text, 2}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([] { return wxString("Catalogo de Cuentas"); });
    ReportPdfLayout pdf{"catalogo.pdf", ReportPage::Portrait, ReportWriter::TableSubtotals,
                        {"Cuenta", "A", "Nombre"},  {35, 5, 160},
                        {0, 0, 0}};
    pdf.fontSize = 7;
    m_report.SetPdf(pdf);
    m_report.SetCsv("catalogo.csv", "Cuenta|Afectable|Nombre");
    m_report.Finish();
}

std::string dlgReporteCatalogo::Query() const
{
    return FormatCommand("select * from rcatalogo('%s', '%s');", Bound(m_cuentaInicial), Bound(m_cuentaFinal));
}
