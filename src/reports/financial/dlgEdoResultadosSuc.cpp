// dlgEdoResultadosSuc on redoresultados_suc, composed on the shared report frame in its small-id layout.
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <string>

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = SmallIdReportLayout();
    layout.helpId = dlgEdoResultadosSuc::kAyuda;
    layout.helpTopic = 60910;
    layout.refreshLog = RefreshLog::Before;
    layout.gridSize = wxSize(750, 500);
    return layout;
}

} // namespace

dlgEdoResultadosSuc::dlgEdoResultadosSuc(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de estado de resultados por sucursal", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      BranchStatementParts(this, FrameLayout())
{
    m_report.AddLabel(" ");
    m_report.AddBlank();
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddBlank();
    m_report.AddLabel(wxString::FromUTF8("Período:"), false);
    m_periodo = m_report.AddTextField(5, 6, CurrentMonthText());
    m_report.AddBlank();
    m_report.AddLabel("En Miles:", false);
    m_miles = new wxCheckBox(m_report.FilterParent(), kMiles, wxEmptyString);
    m_report.AddControl(m_miles);

    SetStatement("edoresultados_suc.pdf", "edoresultados_suc.csv", "select * from redoresultados_suc(%i,%i,%i);",
                 "ESTADO DE RESULTADOS POR SUCURSAL");
    m_report.Finish();
}
