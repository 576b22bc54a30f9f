// dlgPideAutorizacion: "Autorizacion", the prompt for a supervisor's one-time authorisation code. It accepts
// a code that exists and has not been used, marks it used at once for the caller's client and reference, and
// hands its id to the caller in gAutorizacionID (0 when no code was accepted).
#pragma once
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cAutorizacion.h"

class dlgPideAutorizacion : public wxDialog
{
public:
    enum { kGuardar = 10005, kAyuda = 10007 };

    // clienteID and referencia are stamped on the code when it is used (a withdrawal sends reference 0).
    dlgPideAutorizacion(wxWindow* parent, long clienteID, long referencia);

    // F10: the code looked up, marked used and the prompt closed; a refusal leaves the prompt open.
    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxTextCtrl* Clave() const { return m_clave; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    long m_clienteID;
    long m_referencia;
    cAutorizacion m_autorizacion;
    wxTextCtrl* m_clave = nullptr;
    wxToolBar* m_toolbar = nullptr;

    wxDECLARE_EVENT_TABLE();
};
