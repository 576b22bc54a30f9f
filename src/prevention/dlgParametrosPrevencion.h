// dlgParametrosPrevencion: the institution's prevention parameters (keys before the supervisor, the
// reporting agent, and the values of the relevant, unusual and worrying operation reports).
#pragma once
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "model/cParametroPLD.h"

class dlgParametrosPrevencion : public wxDialog
{
public:
    explicit dlgParametrosPrevencion(wxWindow* parent);

    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    // The record being edited, a copy of the first catalogue entry.
    const cParametroPLD& Record() const { return m_parametro; }
    // The figures of the operation reports.
    wxTextCtrl* MontoUSD() const { return m_montoUSD; }
    wxTextCtrl* AbonosPeriodo() const { return m_abonosPeriodo; }

    wxTextCtrl* m_claveOrgano;
    wxTextCtrl* m_nombreAgente;
    wxTextCtrl* m_paternoAgente;
    wxTextCtrl* m_maternoAgente;
    wxTextCtrl* m_rfcAgente;
    wxTextCtrl* m_curpAgente;
    wxTextCtrl* m_claveEntidad;
    wxTextCtrl* m_montoUSD;
    wxTextCtrl* m_abonosPeriodo;
    wxCheckBox* m_liquidacion;
    wxCheckBox* m_nivelRiesgo;
    wxCheckBox* m_validarUsuarios;

private:
    void Load();
    // Copies the controls into the record through its setters.
    void ReadControls();

    cParametroPLD m_parametro;

    wxDECLARE_EVENT_TABLE();
};
