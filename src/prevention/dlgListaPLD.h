// dlgListaPLD: one person of the watch lists ("Lista PLD Persona"): the list type and the six texts, stored
// in capitals.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cListaPLD.h"

class dlgListaPLD : public wxDialog
{
public:
    // listaPLDId -1 opens an empty new person; any other loads that entry.
    dlgListaPLD(wxWindow* parent, int listaPLDId);

    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    const cListaPLD& Record() const { return m_persona; }
    wxOwnerDrawnComboBox* TipoLista() const { return m_tipo; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* RFC() const { return m_rfc; }
    wxTextCtrl* Alias() const { return m_alias; }
    wxTextCtrl* Direccion() const { return m_direccion; }

private:
    void FillTipos();
    void Load(int listaPLDId);
    // The controls into the record through its setters, texts in capitals.
    void TakeRecord();

    cListaPLD m_persona;
    wxOwnerDrawnComboBox* m_tipo;
    wxTextCtrl* m_nombre;
    wxTextCtrl* m_paterno;
    wxTextCtrl* m_materno;
    wxTextCtrl* m_rfc;
    wxTextCtrl* m_alias;
    wxTextCtrl* m_direccion;

    wxDECLARE_EVENT_TABLE();
};
