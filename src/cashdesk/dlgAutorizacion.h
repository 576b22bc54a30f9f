// dlgAutorizacion: "Autorizacion", a new one-time authorisation code: today's date, the bonuses on ordinary
// and late interest and the reason; the database makes the code up and the window shows it once.
#pragma once
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cAutorizacion.h"

class dlgAutorizacion : public wxDialog
{
public:
    enum { kGuardar = 10005, kCampo = 10006, kFecha = 10008, kAyuda = 10009 };

    explicit dlgAutorizacion(wxWindow* parent);

    // F10: the record from the fields, "Registrar ?", the insert, and the code the database made shown in a
    // box titled "Autorización"; a refusal leaves the window open with what was typed.
    void OnGuardar(wxCommandEvent& event);
    void OnFecha(wxDateEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Normal() const { return m_normal; }
    wxTextCtrl* Moratorio() const { return m_moratorio; }
    wxTextCtrl* Motivo() const { return m_motivo; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const cAutorizacion& Autorizacion() const { return m_autorizacion; }

private:
    cAutorizacion m_autorizacion;
    wxToolBar* m_toolbar = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxTextCtrl* m_normal = nullptr;
    wxTextCtrl* m_moratorio = nullptr;
    wxTextCtrl* m_motivo = nullptr;

    wxDECLARE_EVENT_TABLE();
};
