// dlgRRiesgoComun on rriesgocomun, composed on the shared report frame.
#include "reports/loans/dlgRRiesgoComun.h"
#include <tuple>
#include "common/Command.h"
#include "common/Text.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

const int kInicialId = 10009, kFinalId = 10010, kHelpId = 10011;

} // namespace

dlgRRiesgoComun::dlgRRiesgoComun(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de riesgo comun", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, HelpReportLayout(kHelpId, 261, wxSize(680, 400)))
{
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(kInicialId, kFinalId, "     Fecha Final:");

    // The three texts go to the grid and the files as the database returns them.
    m_report.SetColumns({{"Clave", 150}, {"Nombre", 350}, {"Monto", 150}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Widths that keep a long name off the amount beside it.
    m_report.SetPdf({"rriesgocomun.pdf", ReportPage::Landscape, ReportWriter::TableL, {"CLAVE", "NOMBRE", "MONTO"},
                     {30, 130, 30}, {0, 0, 0}});
    m_report.SetCsv("rriesgocomun.csv", SilentCsv("CLAVE|NOMBRE|MONTO"));
    m_report.Finish();
}

std::string dlgRRiesgoComun::Query() const
{
    return FormatCommand("select * from rriesgocomun(%i,'%s', '%s');", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL);
}

wxString dlgRRiesgoComun::Title() const
{
    return DateRangeTitle("REPORTE DE RIESGO COMUN DEL ");
}
