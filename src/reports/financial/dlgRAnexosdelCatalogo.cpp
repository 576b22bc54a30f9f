// dlgRAnexosdelCatalogo on ranexosdelcatalogo, composed on the shared report frame. The branch is kept by the
// branch choice as it is picked, starting on the login branch.
#include "reports/financial/dlgRAnexosdelCatalogo.h"
#include <tuple>
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

namespace {

// Composes a filter of branch, year, period and two accounts, and describes the grid, PDF and CSV
// to the shared frame. Query and Title are handed over as callbacks that read the controls when
// called, so they must use members and not values taken while the window is built.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.accelerators = false;
    layout.branchFromPick = true;
    layout.helpId = -1;
    layout.refreshLabel = " Actualizar"; // no F2 here
    layout.gridSize = wxSize(880, 400);
    return layout;
}

} // namespace

dlgRAnexosdelCatalogo::dlgRAnexosdelCatalogo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Anexos del Catalogo", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    // The frame makes both fields at once; tie stores the pair in the inherited year and period
    // members, year first.
    std::tie(m_ejercicio, m_periodo) = m_report.AddBranchYearPeriod();
    m_report.AddLabel("Cuenta Inicial:");
    m_cuentaInicial = m_report.AddAccountChoice(10009, kBuscarInicial, "Cuenta Inicial", true);
    m_report.AddLabel("     Cuenta Final:");
    m_cuentaFinal = m_report.AddAccountChoice(10010, kBuscarFinal, "Cuenta Final", true);

    // Negative figures keep their '-' and take no colour here.
    ReportColumn mensual{"Mensual", 150};
    // Alignment and format are set before the copy below, so both amount columns share them and
    // differ only in caption.
    mensual.right = true;
    mensual.format = [](const char* raw) { return AmountToText(ParseAmount(raw)); };
    ReportColumn acumulado = mensual;
    acumulado.caption = "Acumulado";
    // The widths add up to 200 + 300 + 50 + 150 + 150 = 850, within the grid's 880.
    m_report.SetColumns({{"Cuenta", 200}, {"Nombre", 300}, {"Tipo", 50}, mensual, acumulado});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The three lists run in parallel, one entry a column, and the widths add up to 200.
    m_report.SetPdf({"anexosdelcatalogo.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Cuenta", "Nombre", "Tipo", "Mensual", "Acumulado"},
                     {50, 75, 25, 25, 25},
                     {0, 0, 0, 2, 2}});
    m_report.SetCsv("anexosdelcatalogo.csv", "Cuenta|Nombre|Tipo|Mensual|Acumulado");
    m_report.Finish();
}

std::string dlgRAnexosdelCatalogo::Query() const
{
    return FormatCommand("select * from ranexosdelcatalogo(%i,'%s','%s',%i,%i);", m_report.BranchId(),
                         AccountCodeOf(m_cuentaInicial->GetValue()), AccountCodeOf(m_cuentaFinal->GetValue()),
                         ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()));
}

wxString dlgRAnexosdelCatalogo::Title() const
{
    // The branch name is joined on after formatting, so a percent sign in it is not read as a
    // format mark. Year 2024 and period 3 give "ANEXOS DEL CATALOGO 2024 PERIODO 3 - " and then
    // the name.
    return wxString::Format("ANEXOS DEL CATALOGO %i PERIODO %i - ", ReportNumber(m_ejercicio->GetValue()),
                            ReportNumber(m_periodo->GetValue())) +
           m_report.BranchChoice()->GetValue();
}
