// The frame and the shared filters of the two payment reports.
#include "common/report/PagosReportDialog.h"
#include <tuple>

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.branchId = PagosReportDialog::IdSucursal;
    layout.refreshId = PagosReportDialog::IdActualizar;
    layout.pdfId = PagosReportDialog::IdPdf;
    layout.csvId = PagosReportDialog::IdCsv;
    layout.helpId = PagosReportDialog::IdAyuda;
    layout.helpTopic = 842;
    layout.gridSize = wxSize(1200, 400);
    // A month of a busy branch runs to tens of thousands of payments.
    layout.rowsFromResult = true;
    layout.UnspacedToolLabels();
    return layout;
}

} // namespace

PagosReportDialog::PagosReportDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(IdFechaInicial, IdFechaFinal);
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(IdBuscarDesde, IdBuscarHasta, &m_clienteId);
    m_report.AddLabel("Gestor:");
    m_gestor = m_report.AddChoice(IdGestor, 250, UserChoiceEntries(true), "Promotor");
    m_report.AddLabel("     Agrupar:", false);
    m_agrupar = m_report.AddCheckBox(IdAgrupar);
}
