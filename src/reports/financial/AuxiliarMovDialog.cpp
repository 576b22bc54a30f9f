// The frame and filter row of the auxiliary movement windows.
#include "reports/financial/AuxiliarMovDialog.h"
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"

namespace {

// Builds the part of a report window that its derived classes share: a frame without accelerators
// or help, and a filter row of branch, two accounts and two dates. The constructor stops after the
// filters and does not call Finish, which leaves room for a derived class to add its own parts.
// RangeCommand then turns the filters into a command.
ReportFrameLayout FrameLayout(bool pdf)
{
    ReportFrameLayout layout;
    layout.accelerators = false;
    layout.helpId = -1;
    if (!pdf)
        layout.pdfId = -1;
    layout.refreshLabel = " Actualizar"; // no F2 here
    layout.gridSize = wxSize(1000, 400);
    return layout;
}

} // namespace

AuxiliarMovDialog::AuxiliarMovDialog(wxWindow* parent, const wxString& title, bool pdf)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, FrameLayout(pdf))
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("Cuenta Inicial:");
    m_cuentaInicial = m_report.AddAccountChoice(10009, kBuscarInicial, "Cuenta Inicial");
    m_report.AddLabel("     Cuenta Final:");
    m_cuentaFinal = m_report.AddAccountChoice(10010, kBuscarFinal, "Cuenta Final");
    m_report.AddLabel("     Fecha Inicial:");
    m_inicial = m_report.AddDatePicker(10013);
    m_report.AddLabel("     Fecha Final:");
    m_final = m_report.AddDatePicker(10014);
}

// The format needs five placeholders in this order: an integer for the branch, then texts for
// first account, last account, first date and last date. The ranges are sent as chosen, without
// putting their ends in order.
std::string AuxiliarMovDialog::RangeCommand(const char* format) const
{
    return FormatCommand(format, m_report.BranchId(), AccountCodeOf(m_cuentaInicial->GetValue()),
                         AccountCodeOf(m_cuentaFinal->GetValue()), ReportDate(m_inicial).TextoSQL,
                         ReportDate(m_final).TextoSQL);
}
