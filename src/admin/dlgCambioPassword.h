// dlgCambioPassword: the "Cambio de contraseña" window, where the logged-in user changes its own password:
// the current one, checked by opening a connection with it, then the new one and its confirmation, which
// the database checks and sets.
#pragma once
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgCambioPassword : public wxDialog
{
public:
    explicit dlgCambioPassword(wxWindow *parent);

    wxTextCtrl *Actual() const { return m_actual; }
    wxTextCtrl *Nueva() const { return m_nueva; }
    wxTextCtrl *Confirmacion() const { return m_confirmacion; }

private:
    void OnGuardar(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);

    wxTextCtrl *m_actual = nullptr;
    wxTextCtrl *m_nueva = nullptr;
    wxTextCtrl *m_confirmacion = nullptr;
};
