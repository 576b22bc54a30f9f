// dlgReporteAuxiliarMovAudi on rauxiliarmovaudi, composed on the shared report frame.
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.accelerators = false;
    layout.helpId = -1;
    layout.pdfId = -1;
    layout.refreshLabel = " Actualizar"; // no F2 here
    layout.gridSize = wxSize(1000, 400);
    return layout;
}

} // namespace

dlgReporteAuxiliarMovAudi::dlgReporteAuxiliarMovAudi(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Auxiliar de Movimientos para Auditoria", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("Cuenta Inicial:");
    m_cuentaInicial = m_report.AddAccountChoice(10009, kBuscarInicial, "Cuenta Inicial");
    m_report.AddLabel("     Cuenta Final:");
    m_cuentaFinal = m_report.AddAccountChoice(10010, kBuscarFinal, "Cuenta Final");
    m_report.AddLabel("     Fecha Inicial:");
    m_fechaInicial = m_report.AddDatePicker(10013);
    m_report.AddLabel("     Fecha Final:");
    m_fechaFinal = m_report.AddDatePicker(10014);

    m_report.SetColumns({{"Cuenta", 100},
                         {"Fecha", 100, ReportCell::Date},
                         {"Serie", 100},
                         {"Tipo", 100},
                         {"Numero", 100},
                         {"Referencia", 150},
                         {"Concepto", 150},
                         {"Sucursal", 100},
                         {"Debe", 100, ReportCell::Amount},
                         {"Haber", 100, ReportCell::Amount}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetCsv("auxiliarmovimientos.csv", "CUENTA|FECHA|SERIE|TIPO|NUMERO|REFERENCIA|CONCEPTO|SUCURSAL|DEBE|HABER");
    m_report.Finish();
}

std::string dlgReporteAuxiliarMovAudi::Query() const
{
    return FormatCommand("select * from rauxiliarmovaudi(%i,'%s','%s','%s','%s');", m_report.BranchId(),
                         AccountCodeOf(m_cuentaInicial->GetValue()), AccountCodeOf(m_cuentaFinal->GetValue()),
                         ReportDate(m_fechaInicial).TextoSQL, ReportDate(m_fechaFinal).TextoSQL);
}
