// dlgLogAccesoGrid: the access log of one user ("Log de Accesos al Sistema"), opened from the user list: the
// module checks of a span of days with "logacceso.pdf" and "logacceso.csv".
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/string.h>

class dlgLogAccesoGrid : public wxDialog
{
public:
    // serie: the user whose log is read, fixed for the window's life. Nothing is read until a refresh.
    dlgLogAccesoGrid(wxWindow *parent, const wxString &serie);

    ReportDialogFrame &Report() { return m_report; }
    wxDatePickerCtrl *FechaInicial() const { return m_desde; }
    wxDatePickerCtrl *FechaFinal() const { return m_hasta; }

private:
    wxString m_serie;
    ReportDialogFrame m_report;
    wxDatePickerCtrl *m_desde = nullptr;
    wxDatePickerCtrl *m_hasta = nullptr;
};
