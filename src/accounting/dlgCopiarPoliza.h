// dlgCopiarPoliza: copies a journal entry to a new date under the user's serie; the database draws the new
// entry's period and number.
#pragma once
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgCopiarPoliza : public wxDialog
{
public:
    dlgCopiarPoliza(wxWindow* parent, long polizaID);

    void OnGuardar(wxCommandEvent& event);

    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Serie() const { return m_serie; }

    long PolizaID;

private:
    wxDatePickerCtrl* m_fecha = nullptr;
    wxTextCtrl* m_serie = nullptr;

    wxDECLARE_EVENT_TABLE();
};
