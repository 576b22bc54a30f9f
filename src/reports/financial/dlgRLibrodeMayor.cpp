// dlgRLibrodeMayor on rlibrodemayor, composed on the shared report frame. The branch follows the picks in its
// choice, starting on the login branch; the rows stay in the refresh's result.
#include "reports/financial/dlgRLibrodeMayor.h"
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"

namespace {

// Describes a report over a range of periods and a range of accounts to the shared frame. The
// constructor adds the filters, then the columns, the two callbacks and the PDF and CSV layouts,
// and ends with Finish. Query and Title read the same year and period fields when called, so a new
// filter has to be considered in both.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.branchId = 10005;
    layout.refreshId = dlgRLibrodeMayor::kActualizar;
    layout.pdfId = dlgRLibrodeMayor::kPdf;
    layout.csvId = dlgRLibrodeMayor::kCsv;
    layout.accelerators = false; // neither F1 nor F2 here
    layout.focusGrid = false;
    layout.branchFromPick = true;
    layout.fillLogText = "Llena Grid ";
    // The columns take 300 + 3 × 150 + 2 × 170 = 1090 of this 1120.
    layout.gridSize = wxSize(1120, 500);
    layout.rowsFromResult = true;
    layout.UnspacedToolLabels();
    // Follows UnspacedToolLabels so that its own text is the one that remains.
    layout.refreshLabel = layout.refreshHelp = "Actualizar";
    return layout;
}

} // namespace

dlgRLibrodeMayor::dlgRLibrodeMayor(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Libro de mayor", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      ReportWindowParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice(-1);
    for (int i = 0; i < 4; ++i) m_report.AddBlank();
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("     Periodo Inicial:", false);
    // Both period fields are made the same way, so the window opens with the range's two ends
    // alike.
    m_periodoInicial = m_report.AddPeriodField();
    m_report.AddLabel("     Periodo Final:", false);
    m_periodoFinal = m_report.AddPeriodField();
    m_report.AddLabel("Cuenta Inicial:");
    // Each account choice takes two ids of its own, one for the list and one for its search, so
    // the two ends of the range can be told apart.
    m_cuentaInicial = m_report.AddAccountChoice(kCuentaInicial, kBuscarInicial, "Cuenta Inicial", true, true);
    m_report.AddLabel("     Cuenta Final:");
    m_cuentaFinal = m_report.AddAccountChoice(kCuentaFinal, kBuscarFinal, "Cuenta Final", true, true);

    // The amounts come formatted from the database and show as they come.
    m_report.SetColumns({{"Cuenta", 300},
                         RightTextColumn("Cargos", 1, 150),
                         RightTextColumn("Abonos", 2, 150),
                         RightTextColumn("Saldo", 3, 150),
                         RightTextColumn("Cargos Acumulados", 4, 170),
                         RightTextColumn("Abonos Acumulados", 5, 170)});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Titles, widths and the last list are matched by position, so a column added to one needs an
    // entry in the others. The widths add up to 75 + 5 × 25 = 200.
    m_report.SetPdf({"librodemayor.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Cuenta", "Cargos", "Abonos", "Saldo", "Cargos Acumulados", "Abonos Acumulados"},
                     {75, 25, 25, 25, 25, 25},
                     {0, 2, 2, 2, 2, 2}});
    CsvLayout csv;
    csv.header = "Cuenta|Cargos|Abonos|Saldo|Cargos Acumulados|Abonos Acumulados";
    csv.echo = false;
    m_report.SetCsv("librodemayor.csv", csv);
    m_report.Finish();
}

std::string dlgRLibrodeMayor::Query() const
{
    // The arguments follow the function's order, not the window's: the accounts come before the
    // year and periods, though their choices stand after them. The codes are cut out of the
    // choices' text by AccountCodeOf.
    return FormatCommand("select * from rlibrodemayor(%i,'%s','%s',%i,%i,%i);", m_report.BranchId(),
                         AccountCodeOf(m_cuentaInicial->GetValue()), AccountCodeOf(m_cuentaFinal->GetValue()),
                         ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodoInicial->GetValue()),
                         ReportNumber(m_periodoFinal->GetValue()));
}

wxString dlgRLibrodeMayor::Title() const
{
    // With year 2024 and periods 1 and 3 this gives "LIBRO DE MAYOR EJERCICIO 2024 DEL PERIODO 1
    // AL  3 - ". The branch name is added outside Format, so a percent sign in it stays plain
    // text.
    return wxString::Format("LIBRO DE MAYOR EJERCICIO %i DEL PERIODO %i AL  %i - ", ReportNumber(m_ejercicio->GetValue()),
                            ReportNumber(m_periodoInicial->GetValue()), ReportNumber(m_periodoFinal->GetValue())) +
           m_report.BranchChoice()->GetValue();
}
