// dlgReporteDiario: the "Reporte de Diario" window: the journal lines of a branch (or all) between two dates,
// of one entry type (or all) and one user serie, with "reportediario.pdf" and "reportediario.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgReporteDiario : public wxDialog
{
public:
    explicit dlgReporteDiario(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_report.BranchChoice(); }
    wxDatePickerCtrl* FechaInicial() const { return m_fechaInicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_fechaFinal; }
    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxTextCtrl* Serie() const { return m_serie; }

    static constexpr int kActualizar = 10009;
    static constexpr int kPdf = 10007;
    static constexpr int kCsv = 10008;
    static constexpr int kAyuda = 10012;

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_fechaInicial;
    wxDatePickerCtrl* m_fechaFinal;
    wxOwnerDrawnComboBox* m_tipo;
    wxTextCtrl* m_serie;
};
