// dlgMinistracion: "Ministración", one disbursement tranche of the loan being edited, new or stored: its
// amount, date and status, put back into PrestamoMinistraciones on save.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cMinistracion.h"

class cPrestamo;
class wxDateEvent;

class dlgMinistracion : public wxDialog
{
public:
    // key -1 captures a new tranche; k from 1 edits the k-th tranche of PrestamoMinistraciones in key order.
    dlgMinistracion(wxWindow* parent, cPrestamo* prestamo, int key);

    // The handlers of the event table.
    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnFecha(wxDateEvent& event);
    void OnEstatus(wxCommandEvent& event);

    const cMinistracion& Ministracion() const { return m_ministracion; }
    int Key() const { return m_key; }
    wxTextCtrl* Monto() const { return m_monto; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

private:
    cPrestamo* m_prestamo;
    int m_key;
    cMinistracion m_ministracion;
    wxTextCtrl* m_monto = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxOwnerDrawnComboBox* m_estatus = nullptr;

    wxDECLARE_EVENT_TABLE();
};
