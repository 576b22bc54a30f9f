// dlgRBonificaciones: the bonuses report ("Reporte de bonificaciones"): the interest and late-interest waivers
// granted on loan payments over a period, for a branch or all branches, a range of client keys and a
// collector, with "bonificaciones.pdf" (landscape) and "bonificaciones.csv".
#pragma once
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgRBonificaciones : public wxDialog
{
public:
    enum
    {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdGestor = 10009,
        IdBuscarDesde = 10010,
        IdBuscarHasta = 10011,
        IdFechaInicial = 10012,
        IdFechaFinal = 10013,
        IdAgrupar = 10014,
        IdAyuda = 10015
    };

    explicit dlgRBonificaciones(wxWindow* parent);

    // The collector the report filters by, as sent: the serie, "<TODOS>", or "" while nothing was chosen.
    wxString Gestor() const;

    ReportDialogFrame& Report() { return m_report; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Gestores() const { return m_gestor; }
    wxCheckBox* Agrupar() const { return m_agrupar; }

private:
    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    wxOwnerDrawnComboBox* m_gestor = nullptr;
    wxCheckBox* m_agrupar = nullptr;
    long m_clienteId = 0; // the key searches' client; the report filters by the key texts
};
