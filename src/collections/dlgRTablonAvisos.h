// dlgRTablonAvisos: the notice board report ("Reporte de tablon de avisos"): the notices of a branch or of
// all branches over a period, for a range of client keys and one promoter, with "tablonavisos.pdf" and
// "tablonavisos.csv".
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgRTablonAvisos : public wxDialog
{
public:
    explicit dlgRTablonAvisos(wxWindow* parent);

    // The value the promoter list sends: its text up to the first blank (the serie, "<TODOS>", or '').
    wxString Promotor() const;

    ReportDialogFrame& Report() { return m_report; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Promotores() const { return m_promotor; }

private:
    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    wxOwnerDrawnComboBox* m_promotor = nullptr;
    long m_clienteId = 0; // the key searches' client; the report filters by the key texts
};
