// dlgInhabil: the "Inhabil" window, which creates a non-working day of a branch or changes one: the branch,
// the date and the concept.
#pragma once
#include "model/cInhabil.h"
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgInhabil : public wxDialog
{
public:
    // row: the day's place in CatalogoInhabiles in ascending id (the list's row); -1, or a place no day
    // stands at, opens a new day of the login branch dated today.
    dlgInhabil(wxWindow *parent, int row);

    const cInhabil &Record() const { return m_inhabil; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl *Fecha() const { return m_fecha; }
    wxTextCtrl *Concepto() const { return m_concepto; }

private:
    void BuildLayout();
    void StartNewDay();
    void ShowStoredDay(const cInhabil &dia);

    void OnGuardar(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);
    void OnSucursal(wxCommandEvent &event);
    void OnFecha(wxDateEvent &event);

    cInhabil m_inhabil;
    wxOwnerDrawnComboBox *m_sucursal = nullptr;
    wxDatePickerCtrl *m_fecha = nullptr;
    wxTextCtrl *m_concepto = nullptr;
};
