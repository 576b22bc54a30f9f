// dlgAsignacionGestores: the collector assignment window ("Asignacion de gestores"): the loans in force of a
// branch, a collector and a range of client keys, ticked by the user and moved to a new collector, all of one
// save in one transaction.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgAsignacionGestores : public wxDialog
{
public:
    enum
    {
        IdGuardar = 10005,
        IdActualizar = 10006,
        IdSucursal = 10007,
        IdBuscarDesde = 10008,
        IdBuscarHasta = 10009,
        IdAyuda = 10010,
        IdGestor = 10011,
        IdNuevoGestor = 10012
    };
    // The table's columns: the hidden loan id and the move mark.
    enum
    {
        ColPrestamoID = 0,
        ColMarca = 10
    };

    explicit dlgAsignacionGestores(wxWindow* parent);

    // " F10-Guardar": every ticked loan to the new collector, then the table filled again.
    void Guardar();
    // The collector the list filters by, as sent: the serie, "<TODOS>", or "" while nothing was chosen.
    wxString Gestor() const;
    // The new collector's serie; "" while nothing was chosen.
    wxString NuevoGestor() const;

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Gestores() const { return m_gestor; }
    wxOwnerDrawnComboBox* NuevosGestores() const { return m_nuevoGestor; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }

private:
    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_gestor = nullptr;
    wxOwnerDrawnComboBox* m_nuevoGestor = nullptr;
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    long m_clienteId = 0; // the key searches' client; the list filters by the key texts
};
