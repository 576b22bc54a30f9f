// dlgClientePLD: the risk profile of one client ("Conoce a tu cliente"): the client, found by key or by the
// client search, and the level of the risk catalogue.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cClientePLD.h"

class dlgClientePLD : public wxDialog
{
public:
    // clientePLDId -1 opens a new profile; any other edits that profile, its client fixed.
    dlgClientePLD(wxWindow* parent, int clientePLDId);

    void OnGuardar(wxCommandEvent& event);
    void OnBuscarCliente(wxCommandEvent& event);
    void OnNivelRiesgo(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    const cClientePLD& Record() const { return m_perfil; }
    long ClienteID() const { return m_clienteId; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxOwnerDrawnComboBox* NivelRiesgo() const { return m_nivel; }

private:
    void LoadProfile(int clientePLDId);

    cClientePLD m_perfil;
    long m_clienteId = 0; // the chosen client, 0 for none
    wxTextCtrl* m_clave;
    wxTextCtrl* m_nombre;
    wxOwnerDrawnComboBox* m_nivel;

    wxDECLARE_EVENT_TABLE();
};
