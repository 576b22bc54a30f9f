// dlgMunicipio: the "Municipio" window, which creates a municipality of a state or renames one, in the shared
// catalogue or (" Solo en BD local") the local one.
#pragma once
#include "admin/CatalogEditor.h"
#include "model/cMunicipio.h"
#include <wx/dialog.h>

class dlgMunicipio : public wxDialog
{
public:
    // id: the municipality, -1 for a new one; estadoId: the state the list shows.
    dlgMunicipio(wxWindow *parent, int id, int32_t estadoId);

    const cMunicipio &Record() const { return m_municipio; }
    wxTextCtrl *Nombre() const { return m_nombre; }
    wxCheckBox *SoloLocal() const { return m_editor.LocalCheck(); }

private:
    void OnGuardar();

    cMunicipio m_municipio;
    CatalogEditor m_editor;
    wxTextCtrl *m_nombre = nullptr;
};
