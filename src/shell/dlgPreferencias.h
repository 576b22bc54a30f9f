// dlgPreferencias: where the program connects (branch key, database, server, port), saved for the next login.
#pragma once
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgPreferencias : public wxDialog
{
public:
    explicit dlgPreferencias(wxWindow* parent);
    void OnSavePreferences(wxCommandEvent& event);

    wxTextCtrl* SucursalField() const { return m_sucursal; }
    wxTextCtrl* BDField() const { return m_bd; }
    wxTextCtrl* ServidorField() const { return m_servidor; }
    wxTextCtrl* PuertoField() const { return m_puerto; }

private:
    wxTextCtrl* m_sucursal;
    wxTextCtrl* m_bd;
    wxTextCtrl* m_servidor;
    wxTextCtrl* m_puerto;

    wxDECLARE_EVENT_TABLE();
};
