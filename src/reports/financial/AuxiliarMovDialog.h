// AuxiliarMovDialog: what the two auxiliary movement windows (dlgReporteAuxiliarMov and its audit listing
// dlgReporteAuxiliarMovAudi) are alike in: the report frame without keys or help, and the filter row of the
// branch, a range of accounts, each with its search, and a range of dates. Each window keeps its own class,
// columns, function and files.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>

class AuxiliarMovDialog : public wxDialog, public PeriodReportParts
{
public:
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }

    // The tools of the two account searches.
    static constexpr int kBuscarInicial = 10011;
    static constexpr int kBuscarFinal = 10012;

protected:
    // pdf: whether the toolbar has the PDF tool.
    AuxiliarMovDialog(wxWindow* parent, const wxString& title, bool pdf);

    // The report's command: format takes the branch id (0 for all), the two account codes and the two dates.
    std::string RangeCommand(const char* format) const;

    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
};
