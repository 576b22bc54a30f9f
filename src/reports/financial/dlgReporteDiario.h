// dlgReporteDiario: the "Reporte de Diario" window: the journal lines of a branch (or all) between two dates,
// of one entry type (or all) and one user serie, with "reportediario.pdf" and "reportediario.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgReporteDiario : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgReporteDiario(wxWindow* parent);

    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxTextCtrl* Serie() const { return m_serie; }

    static constexpr int kActualizar = 10009;
    static constexpr int kPdf = 10007;
    static constexpr int kCsv = 10008;
    static constexpr int kAyuda = 10012;

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_tipo;
    wxTextCtrl* m_serie;
};
