// dlgEdoResultadosSuc on redoresultados_suc, composed on the shared report frame in its small-id layout.
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <string>

// Sets up the filter and the statement of a report whose columns are the branches, which is why it
// offers no branch choice. The year, period and thousands controls are stored in inherited members
// for the shared statement code to read. SetStatement then supplies the file names, the call with
// its three numbers and the title, and Finish closes the setup.
dlgEdoResultadosSuc::dlgEdoResultadosSuc(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de estado de resultados por sucursal", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      BranchStatementParts(this, StatementLayout(true, kAyuda, 60910, wxSize(750, 500)))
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
    m_miles = m_report.AddCheckBox(kMiles);

    SetStatement("edoresultados_suc.pdf", "edoresultados_suc.csv", "select * from redoresultados_suc(%i,%i,%i);",
                 "ESTADO DE RESULTADOS POR SUCURSAL");
    m_report.Finish();
}
