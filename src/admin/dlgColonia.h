// dlgColonia: the "Colonia" window, which creates a neighbourhood of a municipality or changes one (its name
// and postal code), in the shared catalogue or (" Solo en BD local") the local one.
#pragma once
#include "admin/CatalogEditor.h"
#include "model/cColonia.h"
#include <wx/dialog.h>

class dlgColonia : public wxDialog
{
public:
    // id: the neighbourhood, -1 for a new one; municipioId: the municipality the list shows.
    dlgColonia(wxWindow *parent, int id, int32_t municipioId);

    const cColonia &Record() const { return m_colonia; }
    wxTextCtrl *CodigoPostal() const { return m_codigoPostal; }
    wxTextCtrl *Nombre() const { return m_nombre; }
    wxCheckBox *SoloLocal() const { return m_editor.LocalCheck(); }

private:
    void OnGuardar();

    cColonia m_colonia;
    CatalogEditor m_editor;
    wxTextCtrl *m_codigoPostal = nullptr;
    wxTextCtrl *m_nombre = nullptr;
};
