// dlgOcupacion: the "Ocupacion" window, which creates an occupation or renames one.
#pragma once
#include "admin/CatalogEditor.h"
#include "model/cOcupacion.h"
#include <wx/dialog.h>

class dlgOcupacion : public wxDialog
{
public:
    // id: the occupation, -1 for a new one.
    dlgOcupacion(wxWindow *parent, int id);

    const cOcupacion &Record() const { return m_ocupacion; }
    wxTextCtrl *Descripcion() const { return m_descripcion; }

private:
    void OnGuardar();

    cOcupacion m_ocupacion;
    CatalogEditor m_editor;
    wxTextCtrl *m_descripcion = nullptr;
};
